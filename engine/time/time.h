#pragma once
// Frame timing as components read it through World::time().
#include <cstdint>

namespace Engine {

class Time {
public:
    static constexpr float kStepSeconds = 0.02f;     ///< Physics step length in seconds.

    /// Scaled seconds of the current frame; inside OnPhysicsStep the fixed step (already game time).
    float frameSeconds() const { return inFixedStep ? kStepSeconds : frameDelta; }
    float realFrameSeconds() const { return unscaledFrameDelta; }
    float stepSeconds() const { return kStepSeconds; }
    /// Scaled game seconds since the first frame (start of the current frame).
    double time() const { return gameTime; }
    /// Unscaled seconds since the first frame.
    double realElapsed() const { return unscaledGameTime; }
    /// Wall-clock seconds since the program started (advances within a frame too).
    double wallSeconds() const;
    /// Frames begun so far; the first frame is 1.
    std::int64_t framesBegun() const { return frames; }
    bool inPhysicsStep() const { return inFixedStep; }

    float gameSpeed = 1.0f;          ///< Multiplies frame time; 0 pauses game time.
    float longestFrame = 1.0f / 3.0f;      ///< Frame time cap in seconds.
    int aimedFrameRate = -1;         ///< Frames per second the window backend aims for; -1 for the display's rate.
    bool keepScreenAwake = false;    ///< Keep the screen awake (honoured by the window backend).

private:
    friend class World;
    float frameDelta = 0;
    float unscaledFrameDelta = 0;
    double gameTime = 0;
    double unscaledGameTime = 0;
    double fixedTime = 0;            ///< Game time the physics steps have reached.
    std::int64_t frames = 0;
    bool inFixedStep = false;
};

}  // namespace Engine
