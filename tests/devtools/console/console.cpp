/*
 * Feeds the developer console frames of input and reads back its lines, its input text and the
 * quads it draws on a DebugOverlay. The fixture's typing helpers go through Frame, which prepares
 * one frame of keys and text and hands it to TickUpdate, where toggling, editing, history and
 * command entry happen; TickLateUpdate moves the slide and draws. The commands added in SetUp log
 * to `calls`, which shows what ran and with which arguments. Line numbers start at height - 1 = 35
 * and keep counting up, while only the last numLines() lines are held.
 */
#include "devtools/console/console.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "devtools/overlay/debug_overlay.h"
#include "engine/input/input_state.h"

namespace {

using Engine::Key;

/// A 120 by 36 console on an overlay that is never uploaded, with a keyboard.
class ConsoleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Init takes the console's size from the overlay, so the size has to be set before it.
        overlay.width = 120;
        overlay.height = 36;
        console.Init(&overlay);
        console.AddCommand("quit", [this](const std::vector<std::string>& args) { calls.push_back("quit " + Join(args)); },
                           "Quit game");
        console.AddCommand("showstats", [this](const std::vector<std::string>&) { calls.push_back("showstats"); },
                           "Show or hide stats");
    }

    // The commas show where the console split the arguments, which a join with spaces would hide.
    static std::string Join(const std::vector<std::string>& words) {
        std::string s;
        for (const auto& w : words) s += (s.empty() ? "" : ",") + w;
        return s;
    }

    /// One frame in which `keys` go down (and come up again in the next frame) and `text` is typed.
    void Frame(std::initializer_list<Key> keys, std::string_view text = {}) {
        // Two input frames are begun: the first releases every key, the second presses the wanted
        // ones. Without the release, a key used in two calls in a row would count as held and not
        // as pressed again.
        input.BeginFrame();
        for (int k = 1; k < static_cast<int>(Key::Count); ++k) input.SetKey(static_cast<Key>(k), false);
        input.BeginFrame();
        for (Key k : keys) input.SetKey(k, true);
        input.AddText(text);
        console.TickUpdate(input);
    }
    void Open() { Frame({Key::F12}); }
    void Type(std::string_view text) {
        // The character comes from the text, not from the key, so Key::A can stand for any letter.
        // One frame per character mimics slow typing.
        for (char c : text) Frame({Key::A}, std::string_view(&c, 1));
    }
    void Enter(std::string_view text) {
        // Return arrives both as a key and as the text "\r", and the command must still run only
        // once.
        Type(text);
        Frame({Key::Return}, "\r");
    }
    /// The text lines written since the start (the console starts at line height - 1).
    std::vector<std::string> Output() const {
        std::vector<std::string> lines;
        // The last line counts only once something stands in it, so output ending in a line break
        // does not add an empty entry.
        for (int line = console.height() - 1; line < console.lastLine() || (line == console.lastLine() && console.lastColumn() > 0); ++line)
            lines.push_back(console.LineText(line));
        return lines;
    }

    DebugOverlay overlay;
    Console console;
    Engine::InputState input;
    std::vector<std::string> calls;
};

// A cell holds its colour in the upper 24 bits and the character code in the lowest 8.
std::uint32_t Rgb(std::uint32_t cell) { return cell >> 8; }

TEST_F(ConsoleTest, TakesTheOverlaySizeAndHoldsTheRingOfLines) {
    EXPECT_EQ(console.width(), 120);
    EXPECT_EQ(console.height(), 36);
    EXPECT_EQ(console.numLines(), 16666);
    EXPECT_EQ(console.lastLine(), 35);
    EXPECT_EQ(console.lastVisibleLine(), 35);
}

TEST_F(ConsoleTest, MarkupColoursWhatFollowsWithinOneWrite) {
    // A caret and three hex digits set the colour and are not printed. Each digit is doubled, so
    // F00 becomes FF0000 and, further down, 8A4 becomes 88AA44. "red" takes cells 0 to 2, "white"
    // 3 to 7, and the next write starts at 8.
    console.Write("^F00red^FFFwhite");
    console.Write("grey^F0");
    const int line = console.lastLine();
    EXPECT_EQ(console.LineText(line), "redwhitegrey^F0");
    EXPECT_EQ(Rgb(console.Cell(line, 0)), 0xFF0000u);
    EXPECT_EQ(Rgb(console.Cell(line, 2)), 0xFF0000u);
    EXPECT_EQ(Rgb(console.Cell(line, 3)), 0xFFFFFFu);
    EXPECT_EQ(Rgb(console.Cell(line, 8)), 0xBBBBBBu);   // each write starts grey
    EXPECT_EQ(Rgb(console.Cell(line, 12)), 0xBBBBBBu);  // a '^' among the last three characters is text
    EXPECT_EQ(console.Cell(line, 0) & 0xFF, static_cast<std::uint32_t>('r'));

    console.Write("\n^8A4x^ZZZy\n");
    EXPECT_EQ(Rgb(console.Cell(line + 1, 0)), 0x88AA44u);
    EXPECT_EQ(console.LineText(line + 1), "x^ZZZy");  // not hex digits: printed as it stands
}

TEST_F(ConsoleTest, LongLinesWrapAtTheWidth) {
    // 130 characters fill one line of 120 and put 10 on the next. The line break then moves to
    // column 0 of a third line, which is still empty.
    console.Write("{0}\n", std::string(130, 'x'));
    EXPECT_EQ(Output(), (std::vector<std::string>{std::string(120, 'x'), std::string(10, 'x')}));
    EXPECT_EQ(console.lastColumn(), 0);
}

TEST_F(ConsoleTest, RingOverwritesTheOldestLinesAndScrollingStaysWithinWhatIsHeld) {
    const int written = console.numLines() + 100;
    for (int i = 0; i < written; ++i) console.Write("line {0}\n", i);
    const int newest = console.lastLine();
    EXPECT_EQ(newest, 35 + written);
    EXPECT_EQ(console.lastVisibleLine(), newest);  // the view followed

    // The newest full line and the oldest still held; a reused row holds only its new text.
    EXPECT_EQ(console.LineText(newest - 1), "line " + std::to_string(written - 1));
    const int oldestHeld = newest - console.numLines() + 1;
    EXPECT_EQ(console.LineText(oldestHeld), "line " + std::to_string(oldestHeld - 35));
    console.Write("ab");
    EXPECT_EQ(console.LineText(newest), "ab");

    console.Scroll(-1000000);
    EXPECT_EQ(console.lastVisibleLine(), newest - console.numLines() + console.height());
    console.Scroll(1000000);
    EXPECT_EQ(console.lastVisibleLine(), newest);
}

TEST_F(ConsoleTest, ScrollingWithFewLinesStopsAtTheFirstPage) {
    for (int i = 0; i < 5; ++i) console.Write("x\n");
    console.Scroll(-3);
    EXPECT_EQ(console.lastVisibleLine(), 37);
    console.Scroll(-100);
    EXPECT_EQ(console.lastVisibleLine(), 35);
    console.Write("y\n");  // a scrolled-back view stays where it is
    EXPECT_EQ(console.lastVisibleLine(), 35);
}

TEST_F(ConsoleTest, WheelScrollsOnlyWhileOpen) {
    for (int i = 0; i < 100; ++i) console.Write("x\n");
    const int newest = console.lastLine();
    input.BeginFrame();
    // A negative wheel value scrolls back, and its fraction is dropped: -2.7 moves the view by two
    // lines, and only while the console is open.
    input.AddWheel({0, -2.7f});
    console.TickUpdate(input);
    EXPECT_EQ(console.lastVisibleLine(), newest);
    Open();
    input.BeginFrame();
    input.AddWheel({0, -2.7f});
    console.TickUpdate(input);
    EXPECT_EQ(console.lastVisibleLine(), newest - 2);
}

TEST_F(ConsoleTest, CommandsRunCaseInsensitivelyAndEchoAsTyped) {
    Open();
    // The lookup ignores case, but the echo keeps it. The double space yields no empty argument
    // and is echoed as a single space.
    Enter("QUIT now  please");
    // The echo must print the braces as plain text. Used as a format, "{0}" would ask for an
    // argument that is not there.
    Enter("dance {0}");
    Enter("   ");
    EXPECT_EQ(calls, (std::vector<std::string>{"quit now,please"}));
    EXPECT_EQ(Output(), (std::vector<std::string>{">QUIT now please", ">dance {0}", "Unknown command: dance"}));
}

TEST_F(ConsoleTest, HelpListsCommandsInRegistrationOrder) {
    console.ExecuteCommand("help");
    EXPECT_EQ(Output(), (std::vector<std::string>{">help", "  help            Show available commands",
                                                  "  quit            Quit game",
                                                  "  showstats       Show or hide stats"}));
}

TEST_F(ConsoleTest, ACommandIsRegisteredOnce) {
    console.AddCommand("quit", [this](const std::vector<std::string>&) { calls.push_back("second"); }, "again");
    console.ExecuteCommand("quit");
    // The first registration stays in force and the second is reported as a console line. The
    // space after "quit" comes from the logging lambda, since there are no arguments to join.
    EXPECT_EQ(calls, (std::vector<std::string>{"quit "}));
    EXPECT_EQ(Output()[0], "Cannot add command quit twice");
}

TEST_F(ConsoleTest, TabCompletesTheCommonPrefixOrListsTheCandidates) {
    Open();
    // Only one command starts with "s", so it is completed in full with a space after it, which
    // puts the cursor at 9 + 1 = 10.
    Type("s");
    Frame({Key::Tab});
    EXPECT_EQ(console.input(), "showstats ");
    EXPECT_EQ(console.cursor(), 10);

    Frame({Key::Home});
    Frame({Key::End});
    for (int i = 0; i < 10; ++i) Frame({Key::Backspace});
    EXPECT_EQ(console.input(), "");
    // On empty input every command is a candidate and they share no first letter, so they are
    // listed and the input stays empty.
    Frame({Key::Tab});
    EXPECT_EQ(console.input(), "");
    EXPECT_EQ(Output(), (std::vector<std::string>{" help", " quit", " showstats"}));

    // Matching ignores case, and completion only appends: the typed "Q" is kept and gives "Quit ".
    Type("Q");
    Frame({Key::Tab});
    EXPECT_EQ(console.input(), "Quit ");
    Type("x");
    Frame({Key::Tab});  // nothing starts with "Quit x"
    EXPECT_EQ(console.input(), "Quit x");
}

TEST_F(ConsoleTest, CursorEditing) {
    Open();
    Type("held");
    // Two steps left from position 4 put the cursor at 2, so the "l" goes in after "he" and gives
    // "helld".
    Frame({Key::Left});
    Frame({Key::Left});
    Type("l");
    EXPECT_EQ(console.input(), "helld");
    Frame({Key::LeftControl, Key::A});
    EXPECT_EQ(console.cursor(), 0);
    Frame({Key::Left});  // already at the start
    EXPECT_EQ(console.cursor(), 0);
    Type("s");
    Frame({Key::LeftControl, Key::E});
    EXPECT_EQ(console.cursor(), 6);
    Frame({}, "\b");
    EXPECT_EQ(console.input(), "shell");
    Frame({Key::Backspace});  // a backend that reports it only as a key
    EXPECT_EQ(console.input(), "shel");
    Frame({}, "\xC3\xA9\xE2\x82\xAC!");  // é is kept as its Latin-1 code, € has no cell
    EXPECT_EQ(console.input(), "shel\xE9!");
}

TEST_F(ConsoleTest, InputHoldsAtMost512Characters) {
    Open();
    // The 513th character is dropped and what was already typed is kept.
    for (int i = 0; i < 513; ++i) Frame({Key::A}, "a");
    EXPECT_EQ(console.input().size(), 512u);
}

TEST_F(ConsoleTest, ClosedConsoleIgnoresTypingAndF12Toggles) {
    Type("abc");
    EXPECT_EQ(console.input(), "");
    EXPECT_FALSE(console.isOpen());
    Open();
    EXPECT_TRUE(console.isOpen());
    Frame({Key::F12});
    EXPECT_FALSE(console.isOpen());
}

TEST_F(ConsoleTest, ACommandEnteredInTheFrameThatClosesTheConsoleStillRuns) {
    Open();
    Type("quit no");
    // Closing takes effect after the frame's text and Return are handled, so "w" still completes
    // "quit no" before the command runs. Opening works the other way round: it comes before the
    // text, so that frame's typing is accepted.
    Frame({Key::W, Key::Return, Key::F12}, "w\n");  // one slow frame: the last letter, Return and F12
    EXPECT_FALSE(console.isOpen());
    EXPECT_EQ(calls, (std::vector<std::string>{"quit now"}));
    Frame({Key::F12}, "x");  // opening: what the frame typed goes in
    EXPECT_TRUE(console.isOpen());
    EXPECT_EQ(console.input(), "x");
}

TEST_F(ConsoleTest, HistoryGoesBackAtMost999EntriesAndRestoresTheInput) {
    Open();
    Enter("first");
    Enter("second");
    // Unsent input must survive a trip through the history: the first Up sets it aside, and Down
    // past the newest entry brings it back.
    Type("draft");
    Frame({Key::Up});
    EXPECT_EQ(console.input(), "second");
    Frame({Key::Up});
    EXPECT_EQ(console.input(), "first");
    Frame({Key::Up});  // nothing older
    EXPECT_EQ(console.input(), "first");
    Frame({Key::Down});
    Frame({Key::Down});
    EXPECT_EQ(console.input(), "draft");
    Frame({Key::Down});
    EXPECT_EQ(console.input(), "draft");

    for (int i = 0; i < 1200; ++i) {
        Frame({}, "c" + std::to_string(i));
        Frame({Key::Return});
    }
    // The first Up gives c1199 and the n-th gives c(1200 - n). The walk stops after 999 steps at
    // c201, so the thousandth press changes nothing.
    for (int i = 0; i < 1000; ++i) Frame({Key::Up});
    EXPECT_EQ(console.input(), "c" + std::to_string(1200 - 999));
}

TEST_F(ConsoleTest, SlidesDownAndDrawsTextInputAndCursor) {
    console.Write("^F00hi\n");
    Open();
    Type("ab");
    // The slide runs at five per second: 0.1 s opens half, the next 0.5 s is capped at 1, and 0.05
    // s of closing later takes off a quarter.
    console.TickLateUpdate(0.1f);
    EXPECT_FLOAT_EQ(console.foldout(), 0.5f);
    console.TickLateUpdate(0.5f);
    EXPECT_FLOAT_EQ(console.foldout(), 1.0f);

    // The second frame's quads: background, the output line, the input and the cursor.
    std::vector<QuadInstanceData> frame(overlay.quads().end() - 6, overlay.quads().end());
    ASSERT_EQ(frame.size(), 6u);
    EXPECT_FLOAT_EQ(frame[0].size[0], 120);
    EXPECT_FLOAT_EQ(frame[0].size[1], 36);
    EXPECT_FLOAT_EQ(frame[0].color[3], 0.9f);
    // "hi" on the bottom text row (34), in red; the empty line after it is not shown.
    EXPECT_FLOAT_EQ(frame[1].positionAndUV[1], 34);
    EXPECT_FLOAT_EQ(frame[1].color[0], 1);
    EXPECT_FLOAT_EQ(frame[1].color[1], 0);
    EXPECT_FLOAT_EQ(frame[2].positionAndUV[0], 1);
    // "ab" and the cursor on the input row (35).
    EXPECT_FLOAT_EQ(frame[3].positionAndUV[1], 35);
    EXPECT_FLOAT_EQ(frame[3].color[1], 1.0f);
    EXPECT_FLOAT_EQ(frame[5].positionAndUV[0], 2);
    EXPECT_FLOAT_EQ(frame[5].color[3], 0.5f);

    Frame({Key::F12});
    console.TickLateUpdate(0.05f);
    EXPECT_FLOAT_EQ(console.foldout(), 0.75f);
    EXPECT_FLOAT_EQ(overlay.quads().end()[-6].positionAndUV[1], -9);  // a quarter of 36 rows up
}

TEST_F(ConsoleTest, LongInputScrollsToKeepTheCursorVisible) {
    Open();
    // With 130 characters typed and the cursor kept in the last column, 119, the view starts at
    // character 130 - 119 = 11.
    for (int i = 0; i < 130; ++i) Frame({Key::A}, std::string(1, static_cast<char>('a' + i % 26)));
    console.TickLateUpdate(1.0f);
    const auto quads = overlay.quads();
    const QuadInstanceData& cursor = quads.back();
    EXPECT_FLOAT_EQ(cursor.positionAndUV[0], 119);
    // 119 characters from number 11 ('l', atlas cell 76 = column 16, row 2) on, then the cursor.
    const QuadInstanceData& firstShown = quads[quads.size() - 120];
    EXPECT_FLOAT_EQ(firstShown.positionAndUV[0], 0);
    EXPECT_FLOAT_EQ(firstShown.positionAndUV[2], 16);
    EXPECT_FLOAT_EQ(firstShown.positionAndUV[3], 2);
}

}  // namespace
