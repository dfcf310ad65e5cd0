// A line's translated text with its placeholders filled: what each kind of
// value and pattern gives, and no allocation while a dialogue fills its lines.
#include "story/line_text.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/alloc_counter.h"
#include "engine/core/game_object.h"
#include "tests/engine/dialogue/dialogue_fixture.h"

using namespace Engine;
using namespace Engine::Dialogue;

namespace {

// The returned length, not a terminator, marks the end of the text. `room` sets the buffer size,
// so a small value tests the cut-off.
std::string Filled(std::string_view translated, const std::vector<LineValue>& values, std::size_t room = 256) {
    std::vector<char> out(room);
    const int n = Quillfen::Story::FillLineText(out, translated, values);
    return std::string(out.data(), static_cast<std::size_t>(n));
}

struct FillCase {
    const char* translated;
    std::vector<LineValue> values;
    std::string shown;
};

TEST(StoryLineText, FillsEachPlaceholderFromTheLinesValues) {
    // Whole numbers show no decimals and others show two, so 3 gives "3" and 2.5 gives "2.50"; a
    // pattern after the colon replaces that, so 7 with 00 gives "07". Doubled braces become one,
    // which makes "{n}}}" with n = 1 read "1}". A placeholder without a value, with a comma width
    // or without its closing brace stays as written.
    const std::vector<FillCase> cases = {
        {"There are {count} apples left.", {{"count", Value(3.0f)}}, "There are 3 apples left."},
        {"{who} has {count} of them", {{"count", Value(-2.0f)}, {"who", Value("Odo")}}, "Odo has -2 of them"},
        {"{w} kg", {{"w", Value(2.5f)}}, "2.50 kg"},
        {"{w:#.#} kg", {{"w", Value(2.25f)}}, "2.2 kg"},
        {"day {d:00}", {{"d", Value(7.0f)}}, "day 07"},
        {"{ok} and {nothing}", {{"ok", Value(true)}, {"nothing", Value()}}, "true and null"},
        {"{{braces}} stay, {n}}}", {{"n", Value(1.0f)}}, "{braces} stay, 1}"},
        {"no {value} given", {}, "no {value} given"},
        {"a {n,5} width is no name", {{"n", Value(1.0f)}}, "a {n,5} width is no name"},
        {"unclosed {n", {{"n", Value(1.0f)}}, "unclosed {n"},
        {"the same {n} twice: {n}", {{"n", Value(4.0f)}}, "the same 4 twice: 4"},
    };
    for (const FillCase& c : cases) EXPECT_EQ(Filled(c.translated, c.values), c.shown) << c.translated;
    EXPECT_EQ(Filled("{who} came", {{"who", Value("Odo")}}, 5), "Odo c") << "cut off at the end of the buffer";
}

/// Fills every line with one translated text, as a presenter does.
class FillingPresenter : public Presenter {
public:
    // A fixed member buffer, so storing the filled text needs no heap memory of its own.
    char text[256] = {};
    int length = 0;
    long lines = 0;
    Routine DialogStarted() override { co_return; }
    // Ends without waiting for a frame, which lets many lines run within one world step.
    Routine RunLine(LineView line) override {
        ++lines;
        length = Quillfen::Story::FillLineText(text, "{who} counts {n:000}, even: {even}, {w:#.##} kg", line.Values);
        co_return;
    }
    Routine RunOptions(OptionSetView, OptionChooser chooser) override {
        // Picks at once; neither option has a body, so the script goes straight on to its jump.
        chooser(0);
        co_return;
    }
    Routine RunCommand(CommandView) override { co_return; }
    Routine NodeComplete(std::string_view) override { co_return; }
    Routine DialogComplete() override { co_return; }
};

TEST(StoryLineText, ADialogueFillingItsLinesAllocatesNothing) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "routine frames are not recycled under AddressSanitizer";
#endif
    // The node jumps back to itself for ever and raises `$i` after each line, so every pass fills
    // the placeholders with new values.
    DialogueTest::Stage stage("<<declare $i = 0>>\ntitle: Loop_O\n---\n"
                              "line {n = $i, who = \"Odo\", even = $i % 2 == 0, w = $i / 4}\n<<set $i to $i + 1>>\n"
                              "-> a\n-> b\n<<jump Loop_O>>\n===\n");
    auto& filling = stage.world->CreateGameObject("Filling").AddComponent<FillingPresenter>();
    stage.player->Play(filling, "Loop_O");
    for (int i = 0; i < 3; ++i) stage.world->Step(0.02f);  // warm up: first visits, routine frames
    const long before = filling.lines;
    AllocationCounter counter;
    for (int i = 0; i < 10; ++i) stage.world->Step(0.02f);
    EXPECT_EQ(counter.Count(), 0u);
    // Guards the zero above: a stalled loop would also allocate nothing. Over 2000 lines in ten
    // steps means more than 200 a step on average.
    EXPECT_GT(filling.lines - before, 2000) << "the loop kept running";
    // `$i` was already raised after the last line was shown, so that line used a value one lower.
    const float shown = stage.store->GetValue("$i").AsNumber() - 1;
    char expected[256];
    // Builds the same text through printf formats. For a value of 10 it is "Odo counts 010, even:
    // true, 2.50 kg".
    const int n = std::snprintf(expected, sizeof expected, "Odo counts %03d, even: %s, %.2f kg", static_cast<int>(shown),
                                static_cast<int>(shown) % 2 == 0 ? "true" : "false", shown / 4);
    EXPECT_EQ(std::string(filling.text, static_cast<std::size_t>(filling.length)), std::string(expected, static_cast<std::size_t>(n)));
}

}  // namespace
