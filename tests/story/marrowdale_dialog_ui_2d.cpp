// The 2D presenter on the real dialogue runtime, stepped with a recorded frame time.
#include "story/marrowdale_dialog_ui_2d.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <regex>

#include <gtest/gtest.h>

#include "tests/story/encounter_fixture.h"

using StoryTest::EncounterStage;
using Quillfen::Story::MarrowdaleDialogUI2D;

namespace {

/// Frames a phase of `seconds` lasts when each frame adds `dt` after it is shown.
int PhaseFrames(float seconds, float dt) {
    int frames = 0;
    // Adds up the frame time step by step instead of dividing, so rounding falls as it would in a
    // running timer. For example, 0.391 seconds at 0.02 a frame gives 20 frames.
    for (float timer = 0; timer < seconds; timer += dt) ++frames;
    return frames;
}

/// Everything the mother's box shows, frame by frame, from the start of a line until it is plain.
std::vector<std::string> Typed(EncounterStage& stage, const std::string& plain) {
    // The first entry is the text before any frame is stepped, so entry i is what shows after i
    // frames. The cap of 500 ends the loop if the plain text never comes.
    std::vector<std::string> shown{stage.MomText()};
    while (stage.MomText() != plain && shown.size() < 500) {
        stage.Frame();
        shown.push_back(stage.MomText());
    }
    return shown;
}

/// The same for a line followed by "line.second", up to the frame before that line starts to fade in.
std::vector<std::string> TypedUntilTheNextLine(EncounterStage& stage) {
    std::vector<std::string> shown{stage.MomText()};
    // `rfind` with position 0 tests only the start of the text. A fully transparent "One" there is
    // the first sight of "line.second".
    while (stage.MomText().rfind("<alpha=#00>One", 0) != 0 && shown.size() < 500) {
        stage.Frame();
        shown.push_back(stage.MomText());
    }
    // The last entry already belongs to the next line; without it the list ends with the finished
    // first line.
    shown.pop_back();
    return shown;
}

// Captures the alpha, which must be exactly two upper-case hex digits. A one-digit value would not
// match, and the count of fading frames would then come out short.
const std::regex kFading("<alpha=#([0-9A-F]{2})>[^<]*</color>");

}  // namespace

TEST(MarrowdaleDialogUI2D, TypesEachWordForItsTimeAtEveryFrameTime) {
    struct Case {
        const char* key;
        const char* plain;
        float dt;
    } cases[] = {{"line.one", "Hello", 0.02f}, {"line.two", "Hello there", 0.02f},
                 {"line.five", "The light is going fast", 0.02f}, {"line.five", "The light is going fast", 1 / 60.0f},
                 {"line.one", "Hello", 1 / 30.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.plain) + " at " + std::to_string(c.dt));
        // The second line follows at once, so its first appearance marks the frame in which the
        // first line's typing ended.
        EncounterStage stage(std::string("title: Start_M\n---\n") + c.key + "\nline.second\n===\n");
        stage.dt = c.dt;
        stage.Play("Start_M");
        const std::vector<std::string> shown = TypedUntilTheNextLine(stage);
        // Spaces plus one: "The light is going fast" has four spaces and five words.
        const int words = static_cast<int>(std::count(c.plain, c.plain + std::strlen(c.plain), ' ')) + 1;
        // The first two words have fades of their own and each later word adds one step. With
        // phases of 0.391, 0.2465 and 0.17 seconds at 0.02 a frame, five words take 20 + 13 + 3 *
        // 9 = 60 frames.
        int expected = PhaseFrames(MarrowdaleDialogUI2D::kFirstWordFade, c.dt);
        if (words > 1) expected += PhaseFrames(MarrowdaleDialogUI2D::kSecondWordFade, c.dt);
        if (words > 2) expected += (words - 2) * PhaseFrames(MarrowdaleDialogUI2D::kWordStep, c.dt);
        // the typewriter ends `expected` frames after the line started, showing the line plain
        ASSERT_EQ(static_cast<int>(shown.size()) - 1, expected);
        EXPECT_EQ(shown.back(), c.plain);
        // A line of one or two words must still be fading in the frame before its end. A longer
        // one already shows its last word whole for a step, so there only an empty text is ruled
        // out.
        EXPECT_NE(shown[shown.size() - 2], words > 2 ? "" : c.plain);
        EXPECT_EQ(shown.front(), std::string("<alpha=#00>") + (words > 1 ? std::string(c.plain).substr(0, std::string(c.plain).find(' ')) : c.plain) + "</color>");
        int fadingFrames = 0, last = -1;
        bool secondPhase = false;
        for (std::size_t i = 0; i + 1 < shown.size(); ++i) {
            std::smatch m;
            if (!std::regex_search(shown[i], m, kFading)) continue;
            ++fadingFrames;
            const int alpha = std::stoi(m[1].str(), nullptr, 16);
            // Text that opens with the tag is still fading its first word; otherwise the first
            // word is plain and the second one fades.
            const bool second = shown[i][0] != '<';
            // The second fade starts again from 00, so the rising check has to start afresh with
            // it.
            if (second != secondPhase) last = -1;
            secondPhase = second;
            EXPECT_GT(alpha, last) << shown[i];  // each fade rises from 00 and stays two digits
            last = alpha;
        }
        // Each frame of both fades must have carried a tag, and no frame of the whole-word steps
        // may have one.
        EXPECT_EQ(fadingFrames, PhaseFrames(MarrowdaleDialogUI2D::kFirstWordFade, c.dt) +
                                    (words > 1 ? PhaseFrames(MarrowdaleDialogUI2D::kSecondWordFade, c.dt) : 0));
        if (words == 5) {
            // The exact phases add up to 1.1475 seconds, while 60 frames of 0.02 last 1.2. Each of
            // the five phases can overshoot by less than one frame, hence the upper bound; the
            // small slack below covers float rounding.
            const float seconds = static_cast<float>(expected) * c.dt;
            // each of the five phases rounds up to whole frames
            EXPECT_GE(seconds, 0.391f + 0.2465f + 3 * 0.17f - 1e-5f);
            EXPECT_LT(seconds, 0.391f + 0.2465f + 3 * 0.17f + 5 * c.dt);
        }
    }
}

TEST(MarrowdaleDialogUI2D, FiveWordsShowTheFirstFadingThenBothThenWholeWords) {
    EncounterStage stage("title: Start_M\n---\nline.five\n===\n");
    stage.Play("Start_M");
    const std::vector<std::string> shown = Typed(stage, "The light is going fast");
    const int first = PhaseFrames(MarrowdaleDialogUI2D::kFirstWordFade, stage.dt);
    const int second = PhaseFrames(MarrowdaleDialogUI2D::kSecondWordFade, stage.dt);
    const int step = PhaseFrames(MarrowdaleDialogUI2D::kWordStep, stage.dt);
    // Entry first - 1 is the last frame of the first fade, and entry `first` opens the second. At
    // 0.02 a frame the checks fall on entries 19, 20, 33, 42 and 51.
    EXPECT_EQ(shown[static_cast<std::size_t>(first - 1)].substr(0, 8), "<alpha=#");
    EXPECT_EQ(shown[static_cast<std::size_t>(first)], "The <alpha=#00>light</color>");
    EXPECT_EQ(shown[static_cast<std::size_t>(first + second)], "The light is");
    EXPECT_EQ(shown[static_cast<std::size_t>(first + second + step)], "The light is going");
    EXPECT_EQ(shown[static_cast<std::size_t>(first + second + 2 * step)], "The light is going fast");
    // A fade just short of its end already gives FF, and a small value is padded to two digits, 06
    // and not 6.
    EXPECT_EQ(MarrowdaleDialogUI2D::AlphaTag(0.3909f, 0.391f), "<alpha=#FF>");
    EXPECT_EQ(MarrowdaleDialogUI2D::AlphaTag(0.01f, 0.391f), "<alpha=#06>");
}

TEST(MarrowdaleDialogUI2D, ATapShowsTheWholeLineInTheFrameItComes) {
    const std::string plain = "The light is going fast";
    // frames after the start at which the tap comes: the very first, in each phase
    for (int tapFrame : {0, 5, 22, 36, 45}) {
        // At 0.02 a frame, 5 falls in the first fade, 22 in the second, 36 while "The light is"
        // shows and 45 while "The light is going" shows. From frame 51 on the line is plain
        // anyway, so a later tap would prove nothing.
        SCOPED_TRACE(tapFrame);
        EncounterStage stage("title: Start_M\n---\nline.five\n===\n");
        if (tapFrame == 0) {
            stage.scene.world->input().BeginFrame();
            stage.scene.world->input().MarkAnyDown();  // the line starts in a frame with a tap
            stage.Play("Start_M");
        } else {
            stage.Play("Start_M");
            // Steps one frame fewer than `tapFrame`, so the tap comes in exactly that frame.
            for (int i = 1; i < tapFrame; ++i) stage.Frame();
            ASSERT_NE(stage.MomText(), plain);
            stage.Frame(true);
        }
        EXPECT_EQ(stage.MomText(), plain);
        // One more frame shows that the typing does not go on and overwrite the full line.
        stage.Frame();
        EXPECT_EQ(stage.MomText(), plain);
    }
}

TEST(MarrowdaleDialogUI2D, TwoLinesOfOneSpeakerEachStartFromAnEmptyBuilder) {
    EncounterStage stage("title: Start_M\n---\nline.first\nline.second\n===\n");
    stage.Play("Start_M");
    // Lets the first line finish, so everything collected below comes after it.
    Typed(stage, "Alpha beta gamma delta");
    std::vector<std::string> second;
    for (int i = 0; i < 200 && stage.MomText() != "One two three"; ++i) {
        stage.Frame();
        second.push_back(stage.MomText());
    }
    ASSERT_EQ(second.back(), "One two three");
    bool sawThird = false;
    for (const std::string& shown : second) {
        // Frames without "One" may still show the first line, so they are skipped. From then on a
        // leftover "Alpha" or "gamma" would mean that the first line's words were still in the
        // builder.
        if (shown.find("One") == std::string::npos) continue;
        EXPECT_EQ(shown.find("gamma"), std::string::npos) << shown;
        EXPECT_EQ(shown.find("Alpha"), std::string::npos) << shown;
        sawThird = sawThird || shown == "One two three";
    }
    EXPECT_TRUE(sawThird);
}

TEST(MarrowdaleDialogUI2D, ABlankLineShowsNothing) {
    EncounterStage stage("title: Start_M\n---\nline.one\n===\n");
    // The line goes straight to RunLine instead of through a script, so the overlay, runner and
    // node name that playing would set are filled in by hand.
    stage.overlay->SetActive(true);
    stage.ui->Runner = stage.scene.runner;
    stage.ui->CurrentNodeName = "Start_M";
    // A marker text: if it survives, the blank line neither cleared the box nor wrote to it. The
    // routine must also end within one frame, without waiting for a tap.
    stage.MomText() = "kept";
    Engine::RoutineHandle h = stage.ui->StartRoutine(stage.ui->RunLine({"   ", "Start_M"}));
    stage.Frame();
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(stage.MomText(), "kept");
}

TEST(MarrowdaleDialogUI2D, AnOptionSetOfOneIsATapOnTheSpeakersBox) {
    EncounterStage stage(
        "title: Start_O\n---\nline.one\n-> opt.only\n    line.second\n===\n");
    stage.Play("Start_O");
    // `selectedOption` holds a value while the presenter waits for a choice, so it marks the
    // moment a click can count.
    stage.FramesUntil([&] { return stage.ui->selectedOption.has_value(); });
    ASSERT_TRUE(stage.ui->selectedOption.has_value());
    // The node is Start_O, so the third box is the speaker's and the only one of the two checked
    // that takes clicks. The option buttons stay hidden.
    EXPECT_TRUE(stage.boxes[2]->interactable);
    EXPECT_FALSE(stage.boxes[0]->interactable);
    EXPECT_FALSE(stage.container->switchedOn());
    EncounterStage::Click(*stage.boxes[2]);
    EXPECT_EQ(stage.Count("OptionClicked"), 1);
    // The click is handled in the handler itself, so the chooser is already gone before another
    // frame is stepped.
    EXPECT_FALSE(stage.ui->selectedOption.has_value());
    stage.FramesUntil([&] { return stage.OtherText() == "One two three"; });
    EXPECT_EQ(stage.OtherText(), "One two three");  // option 0's line
    EXPECT_TRUE(stage.boxes[2]->entity()->switchedOn());      // a set of one keeps the boxes
}

TEST(MarrowdaleDialogUI2D, AChoiceOfThreeFillsTheButtonsAndHandsBackTheIndexPressed) {
    EncounterStage stage(
        "title: Start_O\n---\nline.one\n-> opt.a\n    <<set $chosen to 0>>\n-> opt.b\n    <<set $chosen to 1>>\n"
        "-> opt.c\n    <<set $chosen to 2>>\n===\n");
    stage.Play("Start_O");
    stage.FramesUntil([&] { return stage.ui->selectedOption.has_value(); });
    ASSERT_TRUE(stage.container->switchedOn());
    EXPECT_EQ(stage.ui->optionButtons[0]->text, "Help him");
    EXPECT_EQ(stage.ui->optionButtons[1]->text, "Share bread");
    EXPECT_EQ(stage.ui->optionButtons[2]->text, "Walk on");
    // With the option buttons on show, no speech box may take the tap, or a choice could be made
    // without a button.
    for (Engine::UI::Button* box : stage.boxes) EXPECT_FALSE(box->interactable);
    EncounterStage::Click(*stage.options[1]);
    // The limit is five frames, so the buttons must disappear promptly and not only before the
    // default limit runs out.
    stage.FramesUntil([&] { return !stage.container->switchedOn(); }, 5);
    EXPECT_FALSE(stage.container->switchedOn());
    EXPECT_FALSE(stage.boxes[2]->entity()->switchedOn());      // a choice of three clears the boxes
    // Each option stores its own index, so 1 shows that the second button handed back its own
    // place in the set.
    EXPECT_EQ(stage.scene.storage->GetValue("$chosen").AsNumber(), 1);
    EXPECT_EQ(stage.Count("OptionClicked"), 1);
}

TEST(MarrowdaleDialogUI2D, AWaitBeforeALineDelaysOnlyThatLine) {
    EncounterStage stage("title: Start_M\n---\n<<wait 2>>\nline.one\nline.second\n===\n");
    stage.Play("Start_M");
    // Two seconds at 0.02 a frame are about 100 frames; the tolerance allows one frame either way.
    const int before = stage.FramesUntil([&] { return !stage.MomText().empty(); });
    EXPECT_NEAR(static_cast<float>(before) * stage.dt, 2.0f, 1.5f * stage.dt);
    // The presenter sets the wait back to 0 once it is spent; otherwise the second line would be
    // held up too.
    EXPECT_EQ(stage.scene.runner->Wait, 0);
    stage.FramesUntil([&] { return stage.MomText() == "Hello"; });
    const int gap = stage.FramesUntil([&] { return stage.MomText().find("One") != std::string::npos; });
    EXPECT_LE(gap, 2);  // the line after starts at once
}

TEST(MarrowdaleDialogUI2D, TheEndWaitsForATapThenFadesOutAndInAndRaisesTheEndLast) {
    // The two fades get different lengths, 1 and 0.5 seconds, so the timings below would show it
    // if they were swapped.
    EncounterStage stage("title: Start_M\n---\nline.one\n===\n", "Start_M", 1, 0.5f);
    stage.Play("Start_M");
    stage.FramesUntil([&] { return stage.MomText() == "Hello"; });
    // Six seconds without a tap: nothing may close, fade or raise the end by itself.
    for (int i = 0; i < 300; ++i) stage.Frame();
    EXPECT_TRUE(stage.overlay->switchedOn());
    EXPECT_TRUE(stage.scene.player->IsRunning());
    EXPECT_EQ(stage.Count("End"), 0);
    EXPECT_EQ(stage.Alpha(), 0);
    // The tap raises the click and hides the box in the same frame. The fade starts only after the
    // pause measured next.
    stage.Frame(true);
    EXPECT_EQ(stage.Count("OptionClicked"), 1);
    EXPECT_FALSE(stage.boxes[0]->entity()->switchedOn());
    const int pause = stage.FramesUntil([&] { return stage.Count("EncounterStopping") == 1; });
    EXPECT_NEAR(static_cast<float>(pause) * stage.dt, MarrowdaleDialogUI2D::kEndPause, 1.5f * stage.dt);
    // The overlay goes off only when the screen is fully black, so the player never sees it
    // vanish; alpha must be 1 at that moment.
    const int out = stage.FramesUntil([&] { return !stage.overlay->switchedOn(); });
    EXPECT_NEAR(static_cast<float>(out) * stage.dt, 1.0f, 1.5f * stage.dt);
    EXPECT_EQ(stage.Alpha(), 1);
    // The end is raised when the picture is clear again, after about 25 frames, and must be the
    // last event recorded.
    const int back = stage.FramesUntil([&] { return stage.Count("End") == 1; });
    EXPECT_NEAR(static_cast<float>(back) * stage.dt, 0.5f, 1.5f * stage.dt);
    EXPECT_EQ(stage.Alpha(), 0);
    EXPECT_EQ(stage.raised.back(), "End");
    // The check that the player has stopped comes one frame after the end event, not in the same
    // frame.
    stage.Frame();
    EXPECT_FALSE(stage.scene.player->IsRunning());
}
