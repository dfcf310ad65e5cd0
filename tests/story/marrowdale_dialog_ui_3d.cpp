// The 3D presenter on the real dialogue runtime, its bubbles in a canvas, stepped with a recorded frame time.
#include "story/marrowdale_dialog_ui_3d.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "story/typewriter.h"
#include "tests/story/bubble_fixture.h"

using StoryTest::BubbleStage;
using Quillfen::Story::MarrowdaleDialogUI3D;
namespace Typewriter = Quillfen::Story::Typewriter;

namespace {

// Searching backwards from position 0 can only match at position 0, so this is a prefix test that
// does not scan the rest of the text.
bool Starts(const std::string& text, const std::string& begin) { return text.rfind(begin, 0) == 0; }

/// Frames until the bubble of `who` (the mother's by default) starts typing `word`.
int UntilTyping(BubbleStage& stage, const std::string& word, int limit = 2000, StoryTest::BubbleParts* who = nullptr) {
    // The zero-alpha tag must be the very first thing in the text with `word` right behind it. A
    // finished line, which has no tag in front, does not match even when it begins with the same
    // word.
    const StoryTest::BubbleParts& bubble = who ? *who : stage.mother;
    return stage.FramesUntil([&] { return Starts(bubble.text->text, "<alpha=#00>" + word); }, limit);
}

// Counts frames by adding `dt` to a float as a running timer does, since dividing could come out
// one frame off from the summed rounding. 0.05 s at 0.02 s a frame gives 3: the timer reads 0,
// 0.02 and 0.04 before it passes the end. Zero seconds give 0 frames; `dt` must be above zero or
// the loop would not end.
int PhaseFrames(float seconds, float dt) {
    int frames = 0;
    for (float timer = 0; timer < seconds; timer += dt) ++frames;
    return frames;
}

/// Frames "The light is going fast" takes to type.
int FiveWordFrames(float dt) {
    // One first word, one second word and three further steps make the five words. Each phase is
    // rounded up to whole frames by itself, so the sum can exceed the rounded total: three steps
    // of 0.05 s at 0.02 s are 9 frames, while 0.15 s in one go would be 8.
    return PhaseFrames(Typewriter::kFirstWordFade, dt) + PhaseFrames(Typewriter::kSecondWordFade, dt) +
           3 * PhaseFrames(Typewriter::kWordStep, dt);
}

}  // namespace

TEST(MarrowdaleDialogUI3D, ALineWaitsForATapOnItsBubble) {
    BubbleStage stage("title: Start_M\n---\nline.five\nline.one\n===\n");
    stage.Play("Start_M");
    EXPECT_TRUE(stage.bubbles->switchedOn());
    stage.FramesUntil([&] { return stage.mother.text->text == "The light is going fast\n"; });
    // Two seconds of idle frames, to show that a fully typed line does not move on by itself.
    for (int i = 0; i < 100; ++i) stage.Frame();
    EXPECT_EQ(stage.mother.text->text, "The light is going fast\n");
    EXPECT_TRUE(stage.mother.line->switchedOn());
    stage.Tap(stage.mother);
    // The tap hides the bubble at once; no frame is stepped between the tap and this check.
    EXPECT_FALSE(stage.mother.line->switchedOn());
    EXPECT_LE(UntilTyping(stage, "Hello", 2), 1);
    EXPECT_TRUE(stage.mother.line->switchedOn());
}

TEST(MarrowdaleDialogUI3D, ATapWhileTypingHidesTheBubbleAndConfirmsWhenTheTypingEnds) {
    BubbleStage stage("title: Start_M\n---\nline.five\nline.one\n===\n");
    stage.Play("Start_M");
    // Only a few frames, so the tap lands while the line is still being typed.
    for (int i = 0; i < 3; ++i) stage.Frame();
    stage.Tap(stage.mother);
    EXPECT_FALSE(stage.mother.line->switchedOn());
    // The early tap is kept in this flag until the typing ends, and that is what confirms the line
    // later.
    EXPECT_TRUE(stage.ui->ContinueKeyDown);
    // the line goes on typing unseen; the next one starts with no further tap once it is done
    const int frames = 3 + UntilTyping(stage, "Hello");
    // The lower bound shows that the tap did not cut the typing short; the upper one leaves a
    // single frame for the change to the next line.
    EXPECT_GE(frames, FiveWordFrames(stage.dt));
    EXPECT_LE(frames, FiveWordFrames(stage.dt) + 1);
    // The flag is used up by the line it confirmed. If it stayed set, the next line would be
    // confirmed without a tap.
    EXPECT_FALSE(stage.ui->ContinueKeyDown);
}

TEST(MarrowdaleDialogUI3D, ItsOwnWaitPausesOnceAfterTheFirstConfirmedLine) {
    BubbleStage stage("title: Start_M\n---\nline.one\nline.three\nline.five\n===\n");
    stage.ui->Wait = 1.5f;
    stage.Play("Start_M");
    stage.FramesUntil([&] { return stage.mother.text->text == "Hello\n"; });
    stage.Tap(stage.mother);
    const int first = UntilTyping(stage, "Bread");
    EXPECT_NEAR(first, 75, 1);  // 1.5 s at 0.02 s a frame
    // The pause is cleared once it has been served, which is why the second confirmed line below
    // is followed by the next within one frame.
    EXPECT_EQ(stage.ui->Wait, 0);
    stage.FramesUntil([&] { return stage.mother.text->text == "Bread for you\n"; });
    stage.Tap(stage.mother);
    EXPECT_LE(UntilTyping(stage, "The"), 1);
}

TEST(MarrowdaleDialogUI3D, TheScriptsWaitDoesNotPauseItAndStaysOwed) {
    BubbleStage stage("title: Start_M\n---\nline.one\n<<wait 2>>\nline.three\n===\n");
    stage.Play("Start_M");
    stage.FramesUntil([&] { return stage.mother.text->text == "Hello\n"; });
    stage.Tap(stage.mother);
    // The script's two seconds would be about 100 frames here, so a start within one frame shows
    // that the presenter does not look at them.
    EXPECT_LE(UntilTyping(stage, "Bread"), 1);
    // The command puts its seconds on the dialogue runner, not on the presenter's own `Wait`, and
    // nothing in this scene counts them down.
    EXPECT_FLOAT_EQ(stage.scene.runner->Wait, 2);
}

TEST(MarrowdaleDialogUI3D, OptionSetsGoToTheMothersBubble) {
    struct Case {
        const char* name;
        const char* options;  ///< The set, each option's body a line naming it.
        std::vector<std::string> buttons;  ///< Texts on the mother's buttons; none when nothing is shown.
        // Zero-based place in the set: 2 in the case "three" is opt.c, whose body is line.five, so
        // the next line starts with "The". -1 marks the case where no pick is made.
        int pick;
        const char* after;  ///< The word the line after the pick starts with.
        bool warned;
    } cases[] = {
        {"two of three", "-> opt.a\n    line.one\n-> opt.b\n    line.three\n", {"Help her", "Share bread", ""}, 1,
         "Bread", false},
        {"three", "-> opt.a\n    line.one\n-> opt.b\n    line.three\n-> opt.c\n    line.five\n",
         {"Help her", "Share bread", "Walk on"}, 2, "The", false},
        {"next", "-> opt.next\n    line.one\n-> opt.a\n    line.three\n", {}, -1, "Hello", false},
        {"four", "-> opt.a\n    line.one\n-> opt.b\n    line.three\n-> opt.c\n    line.five\n-> opt.next\n    line.kid\n",
         {"Help her", "Share bread", "Walk on"}, 0, "Hello", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so a warning from one set cannot count for the next, and made
        // before the stage so that it also hears the stage being set up.
        Engine::CapturingLogSink log;
        // the kid speaks first: she is the one answered, and the set is still the mother's
        BubbleStage stage(std::string("title: Start_K\n---\nline.kid\n") + c.options + "===\n");
        stage.Play("Start_K");
        stage.FramesUntil([&] { return stage.kid.text->text == "I am hungry\n"; });
        stage.Tap(stage.kid);
        stage.Frame();
        // A set that begins with opt.next is answered by itself: no buttons appear and the body of
        // that first option plays, hence "Hello" from line.one.
        if (c.buttons.empty()) {
            EXPECT_FALSE(stage.mother.choices->switchedOn());
        } else {
            ASSERT_TRUE(stage.mother.choices->switchedOn());
            EXPECT_FALSE(stage.kid.choices->switchedOn());
            // Every button is compared, the spare one too: with two options the third must read
            // "". With four options the first three fill the buttons and the fourth appears on
            // none.
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(stage.mother.options[i]->entity()->FindComponentBelow<Engine::UI::Text>(true)->text,
                          c.buttons[static_cast<std::size_t>(i)]);
            for (int i = 0; i < 10; ++i) stage.Frame();  // waits for the pick
            // The callback that takes the answer is held for as long as the set is open; the pick
            // must clear it, so that one set cannot be answered twice.
            EXPECT_TRUE(stage.ui->setSelectedOption.has_value());
            stage.layout->ConfirmChoice(c.pick);
            EXPECT_FALSE(stage.mother.choices->switchedOn());
            EXPECT_FALSE(stage.ui->setSelectedOption.has_value());
        }
        EXPECT_LE(UntilTyping(stage, c.after, 3, &stage.kid), 2);  // the node is hers
        // Compared with the expected flag rather than only checked for true, so the sets that fit
        // the buttons must also stay free of the warning.
        EXPECT_EQ(log.Contains(Engine::LogLevel::Warning, MarrowdaleDialogUI3D::kMoreOptionsWarning), c.warned);
    }
    EXPECT_STREQ(MarrowdaleDialogUI3D::kMoreOptionsWarning,
                 "There are more options to present than there arebuttons to present them in. This will cause problems.");
}

TEST(MarrowdaleDialogUI3D, ALineThatReadsNextGoesOnWithoutATap) {
    BubbleStage stage("title: Start_M\n---\nline.next\nline.one\n===\n");
    stage.Play("Start_M");
    // No tap is given at all; a line that had to be typed and confirmed first would not let
    // "Hello" start within one frame.
    EXPECT_LE(UntilTyping(stage, "Hello", 3), 1);
}

TEST(MarrowdaleDialogUI3D, TheEndHidesEveryBubbleAndTheOverlay) {
    // The jump moves the talk to a node whose lines appear in the kid's bubble, so two different
    // bubbles have been used by the time the dialogue ends.
    BubbleStage stage("title: Start_M\n---\nline.one\n<<jump Kid_K>>\n===\ntitle: Kid_K\n---\nline.kid\n===\n");
    stage.Play("Start_M");
    stage.FramesUntil([&] { return stage.mother.text->text == "Hello\n"; });
    stage.Tap(stage.mother);
    stage.FramesUntil([&] { return stage.kid.text->text == "I am hungry\n"; });
    // Switched on by hand so that the end has bubbles to hide besides the speaker's. Without this
    // the checks on the mother's and the other bubble would pass even if the end hid only the
    // kid's.
    stage.mother.line->SetActive(true);
    stage.other.line->SetActive(true);
    stage.Tap(stage.kid);
    stage.FramesUntil([&] { return !stage.scene.player->IsRunning(); }, 5);
    EXPECT_FALSE(stage.scene.player->IsRunning());
    EXPECT_FALSE(stage.mother.line->switchedOn());
    EXPECT_FALSE(stage.kid.line->switchedOn());
    EXPECT_FALSE(stage.other.line->switchedOn());
    EXPECT_FALSE(stage.bubbles->switchedOn());
}
