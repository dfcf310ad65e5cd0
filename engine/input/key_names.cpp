/*
 * Translates between keys and their names through one table, which both directions share, so a
 * recorded name reads back as the same key.
 */
#include "engine/input/key_names.h"

#include <array>

namespace Engine {

namespace {
// Entries follow the order of Key, since the enum value is the index: a key added there needs its
// name at the same place here.
constexpr std::array<std::string_view, static_cast<std::size_t>(Key::Count)> kNames = {
    "None", "Return", "Escape", "Backspace", "Tab", "Space", "Delete",
    "Up", "Down", "Left", "Right", "PageUp", "PageDown", "Home", "End",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "LeftShift", "RightShift", "LeftControl", "RightControl",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V",
    "W", "X", "Y", "Z",
    "Digit0", "Digit1", "Digit2", "Digit3", "Digit4", "Digit5", "Digit6", "Digit7", "Digit8", "Digit9",
};
}  // namespace

std::string_view KeyName(Key key) {
    const auto i = static_cast<std::size_t>(key);
    return i < kNames.size() ? kNames[i] : "None";
}

Key KeyFromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<Key>(i);
    return Key::None;
}

}  // namespace Engine
