#pragma once
// The typewriter rhythm both presenters share: a line is split into words at
// every single blank, the first word fades in over kFirstWordFade seconds, the
// second fades in behind it over kSecondWordFade, and every further word
// appears whole kWordStep after the one before. A fading word is written
// "<alpha=#XX>word</color>", XX two upper-case hexadecimal digits (00 first).
#include <string>
#include <string_view>
#include <vector>

namespace Quillfen::Story::Typewriter {

inline constexpr float kFirstWordFade = 0.391f;   ///< Seconds the first word takes to fade in.
inline constexpr float kSecondWordFade = 0.2465f; ///< Seconds the second word takes to fade in.
inline constexpr float kWordStep = 0.17f;         ///< Seconds between further words.

/// `text` split at every single blank; two blanks in a row give an empty word.
std::vector<std::string> Words(std::string_view text);

/// Appends "<alpha=#XX>" for `timer` seconds into a fade of `length` seconds
/// (XX the integer part of timer × 256 ÷ length, kept within 00..FF).
void AppendAlphaTag(std::string& out, float timer, float length);

}  // namespace Quillfen::Story::Typewriter
