/*
 * Text helpers for the typewriter effect: one splits a line into words, the other writes a fading
 * word's opening tag.
 */
#include "story/typewriter.h"

namespace Quillfen::Story::Typewriter {

std::vector<std::string> Words(std::string_view text) {
    // Starting with one word means empty text yields a single empty word, not an empty list.
    std::vector<std::string> words(1);
    for (char c : text) {
        if (c == ' ') words.emplace_back();
        else words.back() += c;
    }
    return words;
}

void AppendAlphaTag(std::string& out, float timer, float length) {
    // Halfway through a fade gives 128, written as 80.
    int alpha = static_cast<int>(timer * 256 / length);
    alpha = alpha < 0 ? 0 : alpha > 255 ? 255 : alpha;  // the loops keep timer below length; rounding may not
    static constexpr char kHex[] = "0123456789ABCDEF";
    out += "<alpha=#";
    out += kHex[alpha >> 4];
    out += kHex[alpha & 15];
    out += '>';
}

}  // namespace Quillfen::Story::Typewriter
