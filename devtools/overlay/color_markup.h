#pragma once
// Colour markup shared by the console and the overlay: '^' and three hex
// digits (red, green, blue), each digit d giving the channel d * 17.
#include <cstdint>
#include <string_view>

struct MarkupColor {
    std::uint8_t r, g, b;  ///< Channels 0..255.
};

/// True when text[i] starts markup: a '^' with at least three characters after
/// it, all hex digits; the colour goes to `out`. Anything else is plain text.
inline bool ReadColorMarkup(std::string_view text, std::size_t i, MarkupColor& out) {
    if (text[i] != '^' || i + 3 >= text.size()) return false;
    std::uint8_t channel[3];
    for (int k = 0; k < 3; ++k) {
        const char c = text[i + 1 + static_cast<std::size_t>(k)];
        int d;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else return false;
        channel[k] = static_cast<std::uint8_t>(d * 17);
    }
    out = {channel[0], channel[1], channel[2]};
    return true;
}
