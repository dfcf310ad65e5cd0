/*
 * Holds one frame of player input in fixed-size storage. BeginFrame drops the previous frame's
 * events and has to run before the setters, which then add to the new frame. Held keys, the
 * pointer position and the pointer capture carry over.
 */
#include "engine/input/input_state.h"

#include <algorithm>
#include <cstring>

namespace Engine {

void InputState::BeginFrame() {
    down.reset();
    up.reset();
    textBytes = 0;
    wheel = {0, 0};
    anyDown = false;
    // Compacts in place: kept never passes i, so a surviving touch only overwrites a slot already
    // read.
    int kept = 0;
    for (int i = 0; i < numTouches; ++i) {
        Touch t = touches[static_cast<std::size_t>(i)];
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {0, 0};
        touches[static_cast<std::size_t>(kept++)] = t;
    }
    numTouches = kept;
}

void InputState::SetTouch(const Touch& touch) {
    if (touch.phase == TouchPhase::Began) anyDown = true;
    for (int i = 0; i < numTouches; ++i) {
        if (touches[static_cast<std::size_t>(i)].fingerId == touch.fingerId) {
            touches[static_cast<std::size_t>(i)] = touch;
            return;
        }
    }
    if (numTouches == kMaxTouches) return;
    touches[static_cast<std::size_t>(numTouches++)] = touch;
}

void InputState::SetKey(Key k, bool pressed) {
    const auto i = static_cast<std::size_t>(k);
    // Only a change of state makes an edge, so repeated presses of a held key give no second down.
    if (pressed && !held[i]) {
        down[i] = true;
        anyDown = true;
    } else if (!pressed && held[i]) {
        up[i] = true;
    }
    held[i] = pressed;
}

void InputState::AddText(std::string_view utf8) {
    // With 62 bytes stored, a 3-byte character starts with n = 2 and backs up to 0.
    std::size_t n = std::min(utf8.size(), static_cast<std::size_t>(kMaxTextBytes) - textBytes);
    // Cut between characters, never inside one.
    if (n < utf8.size())
        while (n > 0 && (static_cast<unsigned char>(utf8[n]) & 0xC0) == 0x80) --n;
    std::memcpy(text.data() + textBytes, utf8.data(), n);
    textBytes += n;
}

}  // namespace Engine
