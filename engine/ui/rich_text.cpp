/*
 * Splits markup into plain text and styled runs in one pass. ParseRichText looks for bracketed
 * bodies, Recognise classifies each one, and Append flushes the text before a recognised tag in
 * the style that was in force until then. Colour tags save the whole current style on a stack held
 * in the output, so its buffer is reused between calls. Bodies that are not recognised simply stay
 * part of the pending text.
 */
#include "engine/ui/rich_text.h"

namespace Engine::UI {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

/// Two hexadecimal digits as 0..1, or a negative number when they are not.
float HexByte(std::string_view two) {
    // The view must hold two characters; Recognise checks the total length first. "80" gives 8 *
    // 16 + 0 = 128, or about 0.502.
    const int hi = HexDigit(two[0]), lo = HexDigit(two[1]);
    if (hi < 0 || lo < 0) return -1;
    return static_cast<float>(hi * 16 + lo) / 255.0f;
}

enum class TagKind { None, Break, EndColor, Color, Alpha };

struct Tag {
    TagKind kind = TagKind::None;
    Color color;     ///< Color: the new colour.
    float alpha = 1; ///< Color and Alpha: the new opacity.
};

/// What the text between '<' and '>' means; None when it is no tag.
Tag Recognise(std::string_view body) {
    constexpr std::string_view colorTag = "color=#", alphaTag = "alpha=#";
    Tag tag;
    if (body == "br") {
        tag.kind = TagKind::Break;
    } else if (body == "/color") {
        tag.kind = TagKind::EndColor;
    } else if (body.starts_with(colorTag)) {
        const std::string_view hex = body.substr(colorTag.size());
        if (hex.size() != 6 && hex.size() != 8) return {};
        // Opacity starts at 1, so six digits leave the text opaque and eight overwrite it.
        float channel[4] = {0, 0, 0, 1};
        for (std::size_t i = 0; i < hex.size(); i += 2)
            if ((channel[i / 2] = HexByte(hex.substr(i, 2))) < 0) return {};
        tag.kind = TagKind::Color;
        tag.color = {channel[0], channel[1], channel[2], 1};
        tag.alpha = channel[3];
    } else if (body.starts_with(alphaTag)) {
        const std::string_view hex = body.substr(alphaTag.size());
        if (hex.size() != 2 || (tag.alpha = HexByte(hex)) < 0) return {};
        tag.kind = TagKind::Alpha;
    }
    return tag;
}

void Append(RichText& out, std::string_view piece, const TextRun& style) {
    if (piece.empty()) return;
    const auto begin = static_cast<std::uint32_t>(out.text.size());
    const auto length = static_cast<std::uint32_t>(piece.size());
    out.text.append(piece);
    // Runs are contiguous, so an equal style just lengthens the last one: "a", a break tag and "b"
    // end as a single run of 3 bytes.
    if (!out.runs.empty() && out.runs.back().color == style.color && out.runs.back().alpha == style.alpha) {
        out.runs.back().length += length;
        return;
    }
    out.runs.push_back({begin, length, style.color, style.alpha});
}

}  // namespace

void ParseRichText(std::string_view markup, Color base, RichText& out) {
    out.text.clear();
    out.runs.clear();
    out.styleStack.clear();
    const TextRun baseStyle{0, 0, {base.r, base.g, base.b, 1}, base.a};
    TextRun style = baseStyle;
    std::size_t plainFrom = 0;  // start of the text not yet appended
    for (std::size_t i = markup.find('<'); i != std::string_view::npos; i = markup.find('<', i + 1)) {
        const std::size_t close = markup.find('>', i + 1);
        // With no '>' left, no later '<' can form a tag either, so the rest is plain text.
        if (close == std::string_view::npos) break;
        const Tag tag = Recognise(markup.substr(i + 1, close - i - 1));
        // plainFrom stays put, which keeps the text, and the search resumes at the next '<' even
        // inside the rejected body. A stray '<' therefore cannot hide a real tag after it.
        if (tag.kind == TagKind::None) continue;
        Append(out, markup.substr(plainFrom, i - plainFrom), style);
        switch (tag.kind) {
            case TagKind::Break: Append(out, "\n", style); break;
            case TagKind::EndColor:
                // With no <color> open it ends an <alpha>: back to the base style.
                if (out.styleStack.empty()) {
                    style = baseStyle;
                } else {
                    style = out.styleStack.back();
                    out.styleStack.pop_back();
                }
                break;
            case TagKind::Color:
                // Saves colour and opacity together, so closing the tag also undoes opacity
                // changes made inside it.
                out.styleStack.push_back(style);
                style.color = tag.color;
                style.alpha = tag.alpha;
                break;
            case TagKind::Alpha: style.alpha = tag.alpha; break;
            case TagKind::None: break;
        }
        i = close;
        plainFrom = close + 1;
    }
    Append(out, markup.substr(plainFrom), style);
}

}  // namespace Engine::UI
