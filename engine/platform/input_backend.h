#pragma once
// Turns SDL events into the engine's per-frame InputState: touch fingers
// become touches (ids from 0, lowest free first); without a touch screen the
// left mouse button is finger 0; keys, typed text, the wheel and the mouse
// position pass through. Screen positions are drawable pixels, origin
// bottom-left. A press and release within one frame is reported as Began in
// that frame and Ended in the next, so no tap is lost.
#include <array>
#include <cstdint>

#include "engine/input/input_state.h"
#include "engine/math/math.h"

union SDL_Event;

namespace Engine::Platform {

class InputBackend {
public:
    /// Starts a frame (after InputState::BeginFrame): the fingers' phases age.
    void BeginFrame();
    /// One event; `windowWidth/Height` are the window's size in SDL's units and
    /// `drawableWidth/Height` its size in pixels.
    void Handle(const SDL_Event& event, InputState& input, int windowWidth, int windowHeight, int drawableWidth,
                int drawableHeight);
    /// Writes the fingers into `input` after the frame's events.
    void EndFrame(InputState& input);

    /// Maps an SDL scancode to the engine's key (Key::None for keys it does not know).
    static Key KeyFromScancode(int scancode);

private:
    struct Finger {
        bool down = false;           ///< Slot in use.
        bool mouse = false;          ///< The mouse's left button rather than a touch.
        std::int64_t sdlId = 0;      ///< SDL's finger id.
        Vector2 position{0, 0};      ///< Latest position.
        Vector2 frameStart{0, 0};    ///< Position when the frame began.
        TouchPhase phase = TouchPhase::Began;  ///< Phase to report this frame.
        bool releaseNextFrame = false;  ///< Released in the frame it was pressed.
    };
    Finger* Find(bool mouse, std::int64_t sdlId);
    Finger* Press(bool mouse, std::int64_t sdlId, Vector2 position, InputState& input);
    void Move(Finger* finger, Vector2 position);
    void Release(Finger* finger, Vector2 position);

    std::array<Finger, InputState::kMaxTouches> fingers{};
};

}  // namespace Engine::Platform
