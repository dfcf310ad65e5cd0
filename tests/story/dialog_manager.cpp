// The speech-bubble layout over a canvas, a camera and the real world loop.
#include "story/dialog_manager.h"

#include <gtest/gtest.h>

#include "engine/core/alloc_counter.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/font.h"
#include "tests/story/bubble_fixture.h"

using Quillfen::Story::Dialog;
using Quillfen::Story::DialogManager;
using Quillfen::Story::DialogSource;
using Quillfen::Story::DialogType;
using StoryTest::BubbleStage;
using StoryTest::BubbleParts;

namespace {

Engine::Vector3 At(Engine::GameObject* object) { return object->placement().position(); }

// Needs an object with a LayoutBox, as the fixture's Child gives each box it makes; the reference
// lets a test resize the box in place.
Engine::UI::LayoutBox& RectOf(Engine::GameObject* object) { return *object->FindComponent<Engine::UI::LayoutBox>(); }

/// Runs a line through the layout to its end.
void Say(BubbleStage& stage, DialogSource who, const std::string& text) {
    // A spoken line is a routine that types over several frames, so it has to be started and then
    // stepped. A choice takes effect within the Display call itself, which is why the tests call
    // that without StartRoutine.
    Engine::RoutineHandle typing = stage.layout->StartRoutine(
        stage.layout->Display(Dialog(DialogType::Speech, {text}, who), Quillfen::Story::NextCallback([](bool) {})));
    // FramesUntil stops after 2000 frames by default, which is 40 s at the stage's 0.02 s a frame.
    stage.FramesUntil([&] { return !typing.IsRunning(); });
}

}  // namespace

TEST(DialogManager, PinsEachLineToItsSpeakerAndLeavesAChoiceWhereItIs) {
    BubbleStage stage;
    stage.bubbles->SetActive(true);
    Say(stage, DialogSource::Mother, "Hello");
    Say(stage, DialogSource::Kid, "I am hungry");
    const Engine::Vector3 mother = stage.camera->ToScreen(stage.mother.speaker->placement().position());
    const Engine::Vector3 kid = stage.camera->ToScreen(stage.kid.speaker->placement().position());
    // One more frame after both lines are typed, so that both bubbles have been laid out from the
    // speakers' present places.
    stage.Frame();
    EXPECT_NEAR(At(stage.mother.line).x, mother.x, 1e-3);
    EXPECT_NEAR(At(stage.mother.line).y, mother.y, 1e-3);
    EXPECT_NEAR(At(stage.kid.line).x, kid.x, 1e-3);
    // the other's bubble, with no speaker, is not positioned at all
    stage.other.bubble->CurrentType = DialogType::Speech;
    // The type is set to speech first, so that the missing speaker, and not the bubble's type, is
    // what keeps the line at (7, 8).
    stage.other.bubble->Target = nullptr;
    stage.other.line->placement().SetPosition({7, 8, 0});
    // the mother's choices stay where they were while her speaker walks off
    stage.layout->Display(Dialog(DialogType::Choice, {"Help her", "Walk on", ""}, DialogSource::Mother),
                          Quillfen::Story::OptionCallback([](int) {}));
    stage.mother.choices->placement().SetPosition({400, 300, 0});
    stage.mother.speaker->placement().SetPosition({-2, 1, 10});
    stage.Frame();
    // Her speaker has moved to (-2, 1, 10), which would have moved a pinned bubble; the choice
    // container must not follow.
    EXPECT_EQ(At(stage.mother.choices), Engine::Vector3(400, 300, 0));
    EXPECT_EQ(At(stage.other.line), Engine::Vector3(7, 8, 0));
}

// The line is 300 x 100 with its pivot at the bottom middle. With a margin of 16 on a 1280 x 720
// screen its position can thus lie between 166 and 1114 across and between 16 and 604 up.
TEST(DialogManager, KeepsAPinnedBubbleOnScreenAtAnEdgeAndBehindTheCamera) {
    struct Case {
        const char* name;
        Engine::Vector3 speaker;
    } cases[] = {{"right edge", {9.5f, 0, 10}}, {"left edge", {-9.5f, 0, 10}}, {"top", {0, 4, 10}},
                 {"behind, to the right", {3, 0, -10}}, {"behind, to the left", {-3, 0, -10}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BubbleStage stage;
        stage.layout->ScreenMargin = 16;
        stage.bubbles->SetActive(true);
        stage.mother.speaker->placement().SetPosition(c.speaker);
        Say(stage, DialogSource::Mother, "Hello");
        stage.Frame();
        // Corner 0 is the lower left and corner 2 the upper right, so these two are enough to
        // bound the whole box.
        const auto corners = RectOf(stage.mother.line).WorldCorners();
        EXPECT_GE(corners[0].x, 16 - 1e-3);
        EXPECT_GE(corners[0].y, 16 - 1e-3);
        EXPECT_LE(corners[2].x, 1280 - 16 + 1e-3);
        EXPECT_LE(corners[2].y, 720 - 16 + 1e-3);
        const Engine::Vector3 seen = stage.camera->ToScreen(c.speaker);
        if (seen.z < 0) {
            // behind the camera it waits at the bottom, on the side the speaker is to be found
            EXPECT_NEAR(corners[0].y, 16, 1e-3);
            // Dividing by a negative depth mirrors x, so a plain projection would put the bubble
            // on the wrong side. A speaker at x 3 behind the camera must have its bubble in the
            // right half, at 640 or beyond.
            EXPECT_EQ(At(stage.mother.line).x < 640, c.speaker.x < 0);
        }
    }
}

// Boxes that merely touch do not overlap. Both lines are 300 x 100, so an offset of 299 across
// leaves one unit in common and 300 leaves none; downwards 99.5 still overlaps by half a unit.
TEST(DialogManager, RectOverlapTakesOpenIntervals) {
    struct Case {
        Engine::Vector2 at;
        bool overlaps;
    } cases[] = {{{0, 0}, true},     {{299, 0}, true},   {{300, 0}, false}, {{-300, 0}, false},
                 {{0, 100}, false},  {{0, -99.5f}, true}, {{300, 100}, false}, {{600, 0}, false}};
    for (const Case& c : cases) {
        BubbleStage stage;
        stage.bubbles->SetActive(true);
        stage.mother.line->SetActive(true);
        stage.kid.line->SetActive(true);
        // No frame is stepped after this, so the layout cannot pin the lines elsewhere before they
        // are compared.
        stage.mother.line->placement().SetPosition({500, 300, 0});
        stage.kid.line->placement().SetPosition({500 + c.at.x, 300 + c.at.y, 0});
        EXPECT_EQ(DialogManager::RectOverlap(RectOf(stage.kid.line), RectOf(stage.mother.line)), c.overlaps)
            << c.at.x << ", " << c.at.y;
        // The same pair the other way round: the answer must not depend on which box is passed
        // first.
        EXPECT_EQ(DialogManager::RectOverlap(RectOf(stage.mother.line), RectOf(stage.kid.line)), c.overlaps);
    }
}

TEST(DialogManager, TheKidsBubbleGivesWayOnceToTheMothersButtons) {
    // The mother's choices are 200 wide and 300 tall (pivot at the bottom middle); her buttons stand
    // 400 wide from the container's left edge; the kid's line is 300 x 100, pivot at the bottom middle.
    struct Case {
        const char* name;
        Engine::Vector2 kid, mother;
        Engine::Vector2 expected;
    } cases[] = {
        // horizontal 300 − 100 = 200 is 100 away, vertical 120 − 150 = −30 is 130 away: sideways
        {"to the left", {100, 100}, {300, 120}, {200, 100}},
        // horizontal 200 is 100 away, vertical 160 − 150 = 10 is 90 away: down
        {"down", {100, 100}, {300, 160}, {100, 10}},
        // equal x counts as the right side: 300 + 100 = 400 is 100 away; vertical 200 − 150 = 50 is 100 away: a tie goes vertical
        {"tie", {300, 150}, {300, 200}, {300, 50}},
        // equal y counts as above: 300 + 150 = 450 is 300 away, horizontal 200 is 50 away
        {"above", {250, 300}, {300, 300}, {200, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BubbleStage stage;
        stage.bubbles->SetActive(true);
        // Narrower than the fixture's 400, so the container's width differs from that of its
        // buttons. The distances come from the container: half of 200 x 300 gives the 100 and 150
        // used in the cases.
        RectOf(stage.mother.choices).sizeOffset = {200, 300};
        // Display is bypassed here, so the type and the visible container of both bubbles are set
        // by hand to match a shown choice and a shown line.
        stage.mother.bubble->CurrentType = DialogType::Choice;
        stage.mother.choices->SetActive(true);
        stage.kid.bubble->CurrentType = DialogType::Speech;
        stage.kid.line->SetActive(true);
        stage.mother.choices->placement().SetPosition({c.mother.x, c.mother.y, 0});
        stage.kid.line->placement().SetPosition({c.kid.x, c.kid.y, 0});
        // Called directly rather than through Frame, which would first pin the kid's line to her
        // speaker and overwrite the position under test.
        stage.layout->AvoidOther(*stage.kid.bubble, *stage.mother.bubble);
        EXPECT_EQ(At(stage.kid.line), Engine::Vector3(c.expected.x, c.expected.y, 0));
    }
}

TEST(DialogManager, AvoidanceNeedsBothContainersAndAnActiveOverlappingButton) {
    struct Case {
        const char* name;
        bool kidShown, choicesShown;
        int hiddenButtons;  ///< How many of the mother's buttons, from the last, are switched off.
        bool moves;
    } cases[] = {{"all there", true, true, 0, true},   {"kid hidden", false, true, 0, false},
                 {"choices hidden", true, false, 0, false}, {"overlapped button off", true, true, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BubbleStage stage;
        stage.bubbles->SetActive(true);
        RectOf(stage.mother.choices).sizeOffset = {200, 300};
        stage.mother.bubble->CurrentType = DialogType::Choice;
        stage.mother.choices->SetActive(c.choicesShown);
        stage.kid.bubble->CurrentType = DialogType::Speech;
        stage.kid.line->SetActive(c.kidShown);
        // Counts from the last option, which the fixture places lowest, so hiding one removes the
        // very button the kid's line lies on.
        for (int i = 0; i < c.hiddenButtons; ++i) stage.mother.options[2 - i]->entity()->SetActive(false);
        // The container's left edge is at 200, so the lowest button covers x 200 to 600 and y 120
        // to 200. The kid's line covers x -50 to 250 and y 100 to 200 and meets it; the next
        // button starts at 220, above the line.
        stage.mother.choices->placement().SetPosition({300, 120, 0});
        stage.kid.line->placement().SetPosition({100, 100, 0});  // overlaps only the lowest button
        stage.layout->AvoidOther(*stage.kid.bubble, *stage.mother.bubble);
        EXPECT_EQ(At(stage.kid.line) != Engine::Vector3(100, 100, 0), c.moves);
    }
}

// Each frame has to start again from the speaker's place before giving way. If it started from the
// last moved position, the line would drift further with every frame.
TEST(DialogManager, MovesDoNotAddUpOverFrames) {
    BubbleStage stage;
    stage.bubbles->SetActive(true);
    // the kid stands where her bubble lies over the mother's choices
    stage.kid.speaker->placement().SetPosition({0, -0.5f, 10});
    Say(stage, DialogSource::Kid, "I am hungry");
    stage.layout->Display(Dialog(DialogType::Choice, {"Help her", "Share bread", "Walk on"}, DialogSource::Mother),
                          Quillfen::Story::OptionCallback([](int) {}));
    const Engine::Vector3 pinned = stage.camera->ToScreen(stage.kid.speaker->placement().position());
    // Measured from the pinned point, the lowest button then covers -100 to 300 across and 50 to
    // 130 up, while the kid's line covers -150 to 150 and 0 to 100, so the two overlap.
    stage.mother.choices->placement().SetPosition({pinned.x + 100, pinned.y + 50, 0});
    stage.Frame();
    const Engine::Vector3 first = At(stage.kid.line);
    // Makes sure the line did give way; without a move, the comparison after five more frames
    // would hold for no reason.
    ASSERT_NE(first, Engine::Vector3(pinned.x, pinned.y, 0));
    for (int i = 0; i < 5; ++i) stage.Frame();
    EXPECT_EQ(At(stage.kid.line), first);
}

TEST(DialogManager, TheKidsLineIsHiddenAfterTheMothersNextLineAndEmptiedBeforeTheOneAfter) {
    BubbleStage stage;
    stage.bubbles->SetActive(true);
    Say(stage, DialogSource::Mother, "Hello");
    // A mother's line leaves this flag set, and the line after it clears it again. While it is
    // set, the next line to be shown empties the kid's old text first.
    EXPECT_TRUE(stage.layout->deleteOld);
    Say(stage, DialogSource::Kid, "I am hungry");
    EXPECT_FALSE(stage.layout->deleteOld);
    EXPECT_TRUE(stage.kid.line->switchedOn());
    // her line stays beside the mother's choice, shown again if it was tapped away
    stage.kid.line->SetActive(false);
    // Starts at -1 because 0 is a valid option index, so an unanswered choice can be told from the
    // first option.
    int chosen = -1;
    stage.layout->Display(Dialog(DialogType::Choice, {"Help her", "Share bread", "Walk on"}, DialogSource::Mother),
                          Quillfen::Story::OptionCallback([&](int i) { chosen = i; }));
    EXPECT_TRUE(stage.kid.line->switchedOn());
    EXPECT_FALSE(stage.kid.bubble->Next);
    EXPECT_TRUE(stage.mother.choices->switchedOn());
    // Confirming passes the index to the callback and hides the mother's choices together with the
    // kid's line kept beside them.
    stage.layout->ConfirmChoice(1);
    EXPECT_EQ(chosen, 1);
    EXPECT_FALSE(stage.kid.line->switchedOn());
    EXPECT_FALSE(stage.mother.choices->switchedOn());
    // Switched on again by hand, since the choice just hid it; the next check then shows that the
    // mother's line hides it by itself.
    stage.kid.line->SetActive(true);
    Say(stage, DialogSource::Mother, "Bread for you");
    EXPECT_FALSE(stage.kid.line->switchedOn());
    // Hiding and emptying are separate steps: the text, with the line break added to a shown line,
    // survives the mother's line and goes when the following line begins.
    EXPECT_EQ(stage.kid.text->text, "I am hungry\n");
    Say(stage, DialogSource::Other, "Hello");
    EXPECT_EQ(stage.kid.text->text, "");
    EXPECT_FALSE(stage.layout->deleteOld);
}

// A first option reading Next is answered at once with index 0, whether the mother or the other is
// the source. A real option from the kid is dropped: nothing is shown and the callback is not
// called, so chosen stays -1.
TEST(DialogManager, AnOptionSetNextOrNotTheMothersShowsNothing) {
    struct Case {
        std::vector<std::string> options;
        DialogSource source;
        int chosen;
    } cases[] = {{{"Next", "", ""}, DialogSource::Mother, 0}, {{"Help her", "", ""}, DialogSource::Kid, -1},
                 {{"Next", "", ""}, DialogSource::Other, 0}};
    for (const Case& c : cases) {
        BubbleStage stage;
        stage.bubbles->SetActive(true);
        int chosen = -1;
        stage.layout->Display(Dialog(DialogType::Choice, c.options, c.source),
                              Quillfen::Story::OptionCallback([&](int i) { chosen = i; }));
        EXPECT_EQ(chosen, c.chosen);
        EXPECT_FALSE(stage.mother.choices->switchedOn());
        EXPECT_FALSE(stage.kid.choices->switchedOn());
        EXPECT_FALSE(stage.other.choices->switchedOn());
    }
}

// The calls switch the button component and not its object: the fixture leaves the mother's line
// inactive, and enabled() still follows them.
TEST(DialogManager, SpeechBubbleButtonsAreSwitchedOnAndOff) {
    BubbleStage stage;
    auto* button = stage.mother.line->FindComponent<Engine::UI::Button>();
    stage.layout->StopSpeechBubble(button);
    EXPECT_FALSE(button->enabled());
    stage.layout->DisplaySpeechBubble(button);
    EXPECT_TRUE(button->enabled());
}

TEST(DialogManager, LaysBubblesOutWithoutAllocatingOnceTheLinesAreShown) {
    BubbleStage stage;
    stage.bubbles->SetActive(true);
    stage.kid.speaker->placement().SetPosition({0, -0.5f, 10});
    Say(stage, DialogSource::Mother, "The light is going fast and the road is long");
    Say(stage, DialogSource::Kid, "I am hungry");
    stage.layout->Display(Dialog(DialogType::Choice, {"Help her", "Share bread", "Walk on"}, DialogSource::Mother),
                          Quillfen::Story::OptionCallback([](int) {}));
    const Engine::Vector3 pinned = stage.camera->ToScreen(stage.kid.speaker->placement().position());
    stage.mother.choices->placement().SetPosition({pinned.x + 100, pinned.y + 50, 0});
    const std::shared_ptr<Engine::UI::Font> font = Engine::UI::Font::LoadFile(QF_SOURCE_DIR "/content/fonts/DejaVuSans.ttf");
    ASSERT_TRUE(font);
    // Both texts share one real font, so that Layout has glyphs to measure and its own memory use
    // is covered by the count.
    for (Engine::UI::Text* t : {stage.mother.text, stage.kid.text}) t->font = font;
    const auto laidOut = [&] {
        stage.Frame();
        // Frame only steps the world and its input, so the canvas and text layout are run by hand
        // to take in a whole displayed frame.
        stage.canvas->UpdateLayout();
        for (Engine::UI::Text* t : {stage.mother.text, stage.kid.text}) t->Layout(stage.canvas->scale());
    };
    // The first rounds may allocate while buffers grow to their working size; the counter is made
    // after them and so sees the steady state alone.
    for (int i = 0; i < 3; ++i) laidOut();
    Engine::AllocationCounter counter;
    for (int i = 0; i < 200; ++i) {
        // the speakers walk, so the bubbles move and the kid's gives way every frame
        stage.mother.speaker->placement().Translate({0.001f, 0, 0});
        laidOut();
    }
    EXPECT_EQ(counter.Count(), 0u);
}
