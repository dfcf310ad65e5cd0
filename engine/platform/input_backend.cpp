/*
 * Turns SDL events into the keys, text, wheel and touches of an InputState, with the left mouse
 * button treated as one more finger. Each finger holds a slot from its press until its end has
 * been reported for a frame. In each frame BeginFrame must first age the slots, then Handle
 * applies the events, and EndFrame writes the slots out as touches.
 */
#include "engine/platform/input_backend.h"

#include <SDL2/SDL.h>

namespace Engine::Platform {

void InputBackend::BeginFrame() {
    for (Finger& f : fingers) {
        if (!f.down) continue;
        // The end was reported in the frame before, so the slot can be freed now.
        if (f.phase == TouchPhase::Ended || f.phase == TouchPhase::Canceled) {
            f = {};
            continue;
        }
        f.frameStart = f.position;
        // A tap that starts and stops within one frame is spread over two: Began in the first,
        // Ended in the second, and the slot is free in the third.
        f.phase = f.releaseNextFrame ? TouchPhase::Ended : TouchPhase::Stationary;
        f.releaseNextFrame = false;
    }
}

// A finger already set to Ended is passed over, so a new press with the same id in that frame
// takes a slot of its own. The mouse has one finger at most, so its id is not compared.
InputBackend::Finger* InputBackend::Find(bool mouse, std::int64_t sdlId) {
    for (Finger& f : fingers)
        if (f.down && f.mouse == mouse && (mouse || f.sdlId == sdlId) && f.phase != TouchPhase::Ended) return &f;
    return nullptr;
}

// Takes the lowest free slot. When none is free the press is dropped, and its later moves and
// release find no finger and do nothing.
InputBackend::Finger* InputBackend::Press(bool mouse, std::int64_t sdlId, Vector2 position, InputState& input) {
    input.MarkAnyDown();
    for (Finger& f : fingers)
        if (!f.down) {
            f = {};
            f.down = true;
            f.mouse = mouse;
            f.sdlId = sdlId;
            f.position = f.frameStart = position;
            f.phase = TouchPhase::Began;
            return &f;
        }
    return nullptr;  // more fingers than the input state keeps
}

void InputBackend::Move(Finger* f, Vector2 position) {
    if (!f) return;
    f->position = position;
    // Began stays Began when the finger moves in its first frame, so the press is not lost; the
    // movement still shows in the delta.
    if (f->phase == TouchPhase::Stationary) f->phase = TouchPhase::Moved;
}

void InputBackend::Release(Finger* f, Vector2 position) {
    if (!f) return;
    f->position = position;
    if (f->phase == TouchPhase::Began) f->releaseNextFrame = true;
    else f->phase = TouchPhase::Ended;
}

namespace {

/// The keyboard's events: keys held and the text typed, editing keys included.
void HandleKeys(const SDL_Event& e, InputState& input) {
    switch (e.type) {
        case SDL_KEYDOWN:
            // Editing keys join the typed text where they were pressed (and as often,
            // auto-repeat included), so a frame that holds "ab", Backspace, "c" reads "ab\bc".
            if (e.key.keysym.scancode == SDL_SCANCODE_BACKSPACE) input.AddText("\b");
            else if (e.key.keysym.scancode == SDL_SCANCODE_RETURN || e.key.keysym.scancode == SDL_SCANCODE_KP_ENTER)
                input.AddText("\n");
            // Auto-repeat stops here: it repeats the editing text above but does not press the key
            // again.
            if (e.key.repeat) break;
            if (Key k = InputBackend::KeyFromScancode(e.key.keysym.scancode); k != Key::None) input.SetKey(k, true);
            input.MarkAnyDown();
            break;
        case SDL_KEYUP:
            if (Key k = InputBackend::KeyFromScancode(e.key.keysym.scancode); k != Key::None) input.SetKey(k, false);
            break;
        case SDL_TEXTINPUT:
            input.AddText(e.text.text);
            break;
        default:
            break;
    }
}

}  // namespace

void InputBackend::Handle(const SDL_Event& e, InputState& input, int windowWidth, int windowHeight, int drawableWidth,
                          int drawableHeight) {
    // Mouse events come in window units with y down, while positions are drawable pixels with y
    // up. With a 1280x720 window and a 2560x1440 drawable, (100, 20) becomes (200, 1400). A window
    // size of 0 gives scale 1 instead of a division by zero.
    const float sx = windowWidth > 0 ? static_cast<float>(drawableWidth) / static_cast<float>(windowWidth) : 1;
    const float sy = windowHeight > 0 ? static_cast<float>(drawableHeight) / static_cast<float>(windowHeight) : 1;
    auto mousePoint = [&](int x, int y) {
        return Vector2(static_cast<float>(x) * sx, static_cast<float>(drawableHeight) - static_cast<float>(y) * sy);
    };
    // SDL gives touches as fractions of the window, so no window scale is needed: (0.25, 0.25) on
    // 2560x1440 becomes (640, 1080).
    auto touchPoint = [&](float x, float y) {
        return Vector2(x * static_cast<float>(drawableWidth), (1 - y) * static_cast<float>(drawableHeight));
    };
    switch (e.type) {
        case SDL_FINGERDOWN:
            Press(false, e.tfinger.fingerId, touchPoint(e.tfinger.x, e.tfinger.y), input);
            break;
        case SDL_FINGERMOTION:
            Move(Find(false, e.tfinger.fingerId), touchPoint(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERUP:
            Release(Find(false, e.tfinger.fingerId), touchPoint(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID) break;  // SDL's copy of a touch
            // Every mouse button counts as a press of something, but only the left one becomes a
            // finger.
            input.MarkAnyDown();
            if (e.button.button == SDL_BUTTON_LEFT && !Find(true, 0))
                Press(true, 0, mousePoint(e.button.x, e.button.y), input);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            Release(Find(true, 0), mousePoint(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            input.SetMousePosition(mousePoint(e.motion.x, e.motion.y));
            Move(Find(true, 0), mousePoint(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEWHEEL: {
            // A flipped wheel reports opposite signs, which this turns back.
            float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            input.AddWheel(Vector2(static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)) * flip);
            break;
        }
        default:
            HandleKeys(e, input);
            break;
    }
}

void InputBackend::EndFrame(InputState& input) {
    // Fingers in id order: the slot index is the finger id.
    for (std::size_t i = 0; i < fingers.size(); ++i) {
        const Finger& f = fingers[i];
        if (!f.down) continue;
        Touch t;
        t.fingerId = static_cast<int>(i);
        t.position = f.position;
        // Measured from the frame's start, so several motions add up: from (10, 10) through (14,
        // 10) to (20, 10) gives (10, 0).
        t.deltaPosition = f.position - f.frameStart;
        t.phase = f.phase;
        input.SetTouch(t);
    }
}

// Kept whole: a mapping table of scancodes to keys, one case a line, reads best in
// one place; its complexity is the count of its cases, not of its decisions.
Key InputBackend::KeyFromScancode(int scancode) {
    // The offset works only while Key lists the letters in a row from A, as SDL does; the same
    // holds for the digits 1 to 9 and the function keys below.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (scancode - SDL_SCANCODE_A));
    // SDL counts the digit row from 1 to 9, then 0.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
        return static_cast<Key>(static_cast<int>(Key::Digit1) + (scancode - SDL_SCANCODE_1));
    if (scancode == SDL_SCANCODE_0) return Key::Digit0;
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (scancode - SDL_SCANCODE_F1));
    switch (scancode) {
        case SDL_SCANCODE_RETURN: case SDL_SCANCODE_KP_ENTER: return Key::Return;
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK: return Key::Escape;  // a phone's Back button
        case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
        case SDL_SCANCODE_TAB: return Key::Tab;
        case SDL_SCANCODE_SPACE: return Key::Space;
        case SDL_SCANCODE_DELETE: return Key::Delete;
        case SDL_SCANCODE_UP: return Key::Up;
        case SDL_SCANCODE_DOWN: return Key::Down;
        case SDL_SCANCODE_LEFT: return Key::Left;
        case SDL_SCANCODE_RIGHT: return Key::Right;
        case SDL_SCANCODE_PAGEUP: return Key::PageUp;
        case SDL_SCANCODE_PAGEDOWN: return Key::PageDown;
        case SDL_SCANCODE_HOME: return Key::Home;
        case SDL_SCANCODE_END: return Key::End;
        case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT: return Key::RightShift;
        case SDL_SCANCODE_LCTRL: return Key::LeftControl;
        case SDL_SCANCODE_RCTRL: return Key::RightControl;
        // HandleKeys sets no key for this value, though the press still counts as something
        // pressed.
        default: return Key::None;
    }
}

}  // namespace Engine::Platform
