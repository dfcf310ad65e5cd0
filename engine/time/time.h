#pragma once
// Frame timing as components read it through World::time().
#include <cstdint>

namespace Engine {

class Time {
public:
    static constexpr float kFixedDeltaTime = 0.02f;  ///< Physics step length in seconds.

    /// Scaled seconds of the current frame; inside FixedUpdate the fixed step (already game time).
    float deltaTime() const { return inFixedStep ? kFixedDeltaTime : frameDelta; }
    float unscaledDeltaTime() const { return unscaledFrameDelta; }
    float fixedDeltaTime() const { return kFixedDeltaTime; }
    /// Scaled game seconds since the first frame (start of the current frame).
    double time() const { return gameTime; }
    /// Unscaled seconds since the first frame.
    double unscaledTime() const { return unscaledGameTime; }
    /// Wall-clock seconds since the program started (advances within a frame too).
    double realtimeSinceStartup() const;
    /// Frames begun so far; the first frame is 1.
    std::int64_t frameCount() const { return frames; }
    bool inFixedTimeStep() const { return inFixedStep; }

    float timeScale = 1.0f;          ///< Multiplies frame time; 0 pauses game time.
    float maximumDeltaTime = 1.0f / 3.0f;  ///< Frame time cap in seconds.
    int targetFrameRate = -1;        ///< Frames per second the window backend aims for; -1 for the display's rate.
    bool neverSleep = false;         ///< Keep the screen awake (honoured by the window backend).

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
