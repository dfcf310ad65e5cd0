// Rich-text markup: a table of inputs and the runs they give.
#include "engine/ui/rich_text.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using namespace Engine;
using Engine::UI::ParseRichText;
using Engine::UI::RichText;

namespace {

// Compares the runs that ParseRichText produces with expected lists of text, colour and opacity.
// Parse turns the parser's result into StyledRun values that own their text, and checks on the way
// that the runs put together give the whole parsed text. The tests then compare complete vectors,
// so a missing, extra or unmerged run fails as surely as a wrong colour. Opacity is held apart
// from the colour, whose own alpha is expected to be 1.
struct StyledRun {
    std::string text;
    Color color;
    float alpha;
    friend bool operator==(const StyledRun&, const StyledRun&) = default;
    // GoogleTest finds this operator and prints readable runs when two vectors differ.
    friend std::ostream& operator<<(std::ostream& os, const StyledRun& r) {
        return os << "{\"" << r.text << "\", (" << r.color.r << ", " << r.color.g << ", " << r.color.b << "), " << r.alpha << "}";
    }
};

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
// Runs are compared with exact float equality, so this has to round as the parser does: 0x80 gives
// 128 / 255, about 0.502.
constexpr float Hex(int v) { return static_cast<float>(v) / 255.0f; }

struct Case {
    const char* name;
    std::string markup;
    std::vector<StyledRun> runs;
};

std::vector<StyledRun> Parse(const std::string& markup, Color base = kWhite) {
    RichText parsed;
    ParseRichText(markup, base, parsed);
    std::vector<StyledRun> runs;
    std::string joined;
    for (const auto& r : parsed.runs) {
        // The text is copied into a string of its own because parsed is destroyed on return.
        runs.push_back({std::string(parsed.RunText(r)), r.color, r.alpha});
        joined += parsed.RunText(r);
    }
    // Tags must be gone from the text while no other character is lost: "a</color>b" has to leave
    // "ab". The check doesn't stop the test, so the caller still compares the runs.
    EXPECT_EQ(joined, parsed.text) << "runs cover the text";
    return runs;
}

TEST(UIRichText, MarkupBecomesRuns) {
    // An alpha tag opens no level of its own: in "<color=#FF0000>a<alpha=#40>b</color>c" a single
    // </color> ends both the red and the alpha.
    const std::vector<Case> cases = {
        {"plain text", "Mother and child", {{"Mother and child", kWhite, 1}}},
        {"empty", "", {}},
        {"alpha until </color>", "Half <alpha=#80>faded</color> word",
         {{"Half ", kWhite, 1}, {"faded", kWhite, Hex(0x80)}, {" word", kWhite, 1}}},
        {"typewriter first word", "<alpha=#00>Hello</color>", {{"Hello", kWhite, 0}}},
        {"typewriter second word at full alpha merges", "Hello <alpha=#FF>there</color>", {{"Hello there", kWhite, 1}}},
        {"lower-case hexadecimal", "<alpha=#7f>x", {{"x", kWhite, Hex(0x7F)}}},
        {"colour", "<color=#FF0000>red</color> white", {{"red", kRed, 1}, {" white", kWhite, 1}}},
        {"colour with its own alpha", "<color=#00FF0040>g", {{"g", kGreen, Hex(0x40)}}},
        {"nested colours end in order", "<color=#FF0000>r<color=#00FF00>g</color>r</color>w",
         {{"r", kRed, 1}, {"g", kGreen, 1}, {"r", kRed, 1}, {"w", kWhite, 1}}},
        {"alpha inside a colour ends with it", "<color=#FF0000>a<alpha=#40>b</color>c",
         {{"a", kRed, 1}, {"b", kRed, Hex(0x40)}, {"c", kWhite, 1}}},
        {"a colour keeps no earlier alpha", "<alpha=#40>a<color=#FF0000>b</color>c",
         {{"a", kWhite, Hex(0x40)}, {"b", kRed, 1}, {"c", kWhite, Hex(0x40)}}},
        {"</color> with nothing open is dropped", "a</color>b", {{"ab", kWhite, 1}}},
        {"line break character stays", "one\ntwo", {{"one\ntwo", kWhite, 1}}},
        {"<br> is a line break", "one<br>two", {{"one\ntwo", kWhite, 1}}},
        {"Danish letters pass through", "Æbler <alpha=#80>og</color> ørred på å",
         {{"Æbler ", kWhite, 1}, {"og", kWhite, Hex(0x80)}, {" ørred på å", kWhite, 1}}},
        {"a lone '<' is text", "a < b > c", {{"a < b > c", kWhite, 1}}},
        {"unknown tags are text", "<b>bold</b>", {{"<b>bold</b>", kWhite, 1}}},
        {"bad alpha digits are text", "<alpha=#GG>x", {{"<alpha=#GG>x", kWhite, 1}}},
        {"one alpha digit is text", "<alpha=#8>x", {{"<alpha=#8>x", kWhite, 1}}},
        {"named colours are text", "<color=red>x", {{"<color=red>x", kWhite, 1}}},
        {"an unclosed tag is text", "x<alpha=#80", {{"x<alpha=#80", kWhite, 1}}},
        {"a tag after a stray '<'", "1<2 <alpha=#00>gone", {{"1<2 ", kWhite, 1}, {"gone", kWhite, 0}}},
    };
    for (const Case& c : cases) EXPECT_EQ(Parse(c.markup), c.runs) << c.name << ": " << c.markup;
}

TEST(UIRichText, TextStartsInTheBaseColourAndOpacity) {
    // The base alpha of 0.5 moves into the run's opacity. An alpha tag replaces it and doesn't
    // multiply it, so #FF gives 1, and </color> brings 0.5 back even though no colour was opened.
    const Color base{0.2f, 0.4f, 0.6f, 0.5f};
    const Color rgb{0.2f, 0.4f, 0.6f, 1};
    EXPECT_EQ(Parse("a<alpha=#FF>b</color>c", base),
              (std::vector<StyledRun>{{"a", rgb, 0.5f}, {"b", rgb, 1}, {"c", rgb, 0.5f}}));
}

}  // namespace
