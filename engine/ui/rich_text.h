#pragma once
// Rich-text markup of text widgets, parsed into plain text and styled runs.
//
//   <color=#RRGGBB>     colours the text that follows (opaque); #RRGGBBAA also sets the opacity
//   <alpha=#AA>         sets the opacity of the text that follows (two hexadecimal digits)
//   </color>            ends the latest <color> (and any <alpha> since): back to the style before
//                       it, or to the widget's own style when no <color> is open
//   <br>                a line break, as is a "\n" character
//
// Anything else that looks like a tag (a misspelt name, a bad colour) is kept as
// text, so a stray '<' in a line is shown as written. Parsing allocates only
// while the caller's buffers grow.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/math.h"

namespace Engine::UI {

/// A stretch of plain text with one style.
struct TextRun {
    std::uint32_t begin = 0;   ///< First byte in RichText::text.
    std::uint32_t length = 0;  ///< Bytes in the run (never 0).
    Color color;               ///< Red, green and blue of the run (a is 1).
    float alpha = 1;           ///< Opacity of the run, 0..1.
};

/// Markup turned into plain text and its runs, in order, covering the text.
struct RichText {
    std::string text;           ///< The text without its tags (UTF-8, line breaks as '\n').
    std::vector<TextRun> runs;  ///< Adjacent runs differ in style.
    std::vector<TextRun> styleStack;  ///< Scratch: the styles <color> tags have saved.

    std::string_view RunText(const TextRun& run) const { return std::string_view(text).substr(run.begin, run.length); }
};

/// Parses `markup` into `out` (its buffers are reused). Text starts in `base`'s
/// colour with `base.a` as its opacity.
void ParseRichText(std::string_view markup, Color base, RichText& out);

}  // namespace Engine::UI
