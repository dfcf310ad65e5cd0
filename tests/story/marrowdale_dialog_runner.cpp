// The game's script functions, played through scripts on the real runtime,
// and the visited-node record through the save store.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "story/dialog_functions.h"
#include "tests/story/story_fixture.h"

using namespace Engine;
using namespace Quillfen::Story;
using QuillfenTest::Slot;
using DialogueScene = StoryTest::Scene;

namespace {

std::string Node(const std::string& body) { return "title: A_O\n---\n" + body + "\n===\n"; }

struct AddCase {
    const char* statement;
    // What the bag must hold afterwards, as pairs of item and count.
    std::vector<Slot> slots;
};

TEST(StoryDialogRunner, InventoryAddTruncatesItsCount) {
    // Both arguments lose their fraction: a count of 2.9 adds 2, and item 1.7 is item 1. A count
    // of zero or less leaves the bag empty without an error. The last row shows that the call form
    // with parentheses and a comma does the same as the plain one.
    const std::vector<AddCase> cases = {
        {"<<inventory_add 0 2.9>>", {{0, 2}}},
        {"<<inventory_add 0 0>>", {}},
        {"<<inventory_add 0 -1>>", {}},
        {"<<inventory_add 1.7 1>>", {{1, 1}}},
        {"<<inventory_add(6, 3)>>", {{6, 3}}},
    };
    for (const AddCase& c : cases) {
        DialogueScene scene(Node(c.statement));
        scene.Play("A_O");
        EXPECT_EQ(scene.bag.Slots(), c.slots) << c.statement;
    }
}

TEST(StoryDialogRunner, InventoryAddOfAHugeCountStopsAtTheBagsLimit) {
    // This count still fits in an int, whose top is 2147483647, so it is the bag and not the
    // conversion that stops at 3.
    DialogueScene scene(Node("<<inventory_add 0 2000000000>>"));
    scene.Play("A_O");
    EXPECT_EQ(scene.bag.Slots(), (std::vector<Slot>{{0, 3}})) << "a full stack refuses the rest";
}

TEST(StoryDialogRunner, InventoryCountAndRemoveFollowTheFirstSlotOfTheItem) {
    DialogueScene scene(Node("<<set $three to inventory_count(0)>>\n<<set $none to inventory_count(5)>>\n"
                     "<<inventory_remove 0>>\n<<inventory_remove 5>>\n<<set $after to inventory_count(0)>>"));
    // Item 5 is not in the bag: its count is 0 and removing it changes nothing. Removing item 0
    // takes one piece from its stack, 3 to 2, and leaves the slot of item 2 alone.
    scene.bag.Fill({{0, 3}, {2, 1}});
    scene.Play("A_O");
    EXPECT_EQ(scene.storage->GetValue("$three").AsNumber(), 3);
    EXPECT_EQ(scene.storage->GetValue("$none").AsNumber(), 0);
    EXPECT_EQ(scene.storage->GetValue("$after").AsNumber(), 2);
    EXPECT_EQ(scene.bag.Slots(), (std::vector<Slot>{{0, 2}, {2, 1}}));
}

TEST(StoryDialogRunner, InventoryIsFullComparesUsedSlotsWithTheLimit) {
    struct FullCase {
        std::vector<Slot> slots;
        const char* argument;
        bool full;
    };
    // Three used slots are full in this scene and two are not. The argument varies between number,
    // text and truth value to show that it has no effect on the answer.
    const std::vector<FullCase> cases = {
        {{{0, 1}, {1, 1}, {2, 1}}, "0", true},
        {{{0, 1}, {1, 1}, {2, 1}}, "\"anything\"", true},
        {{{0, 1}, {1, 1}}, "0", false},
        {{{0, 1}, {1, 1}}, "true", false},
    };
    for (const FullCase& c : cases) {
        // The argument is pasted in as script source, which is why the text case carries its own
        // quotes.
        DialogueScene scene(Node(std::string("<<set $full to inventory_is_full(") + c.argument + ")>>"));
        scene.bag.Fill(c.slots);
        scene.Play("A_O");
        EXPECT_EQ(scene.storage->GetValue("$full").AsBool(), c.full) << c.argument << " with " << c.slots.size() << " slots";
    }
}

TEST(StoryDialogRunner, WaitsAddUp) {
    DialogueScene scene(Node("<<wait 1.5>>\n<<wait 0.5>>\nline"));
    scene.Play("A_O");
    // Each wait adds to the runner's total, 1.5 + 0.5 = 2. The scene's presenter does not use it
    // up, so the sum can be read after the dialogue. Both numbers are exact in binary, so a plain
    // comparison holds.
    EXPECT_EQ(scene.runner->Wait, 2.0f);
}

TEST(StoryDialogRunner, SpeechMapsTheEmotionWordWhateverItsCase) {
    struct SpeechCase {
        const char* emotion;
        const char* call;
        bool error;
    };
    // The word is matched without regard to case and passed on in its standard spelling. An
    // unknown word still makes the call, as Neutral, and logs an error that quotes it as the
    // script wrote it; the real "Neutral" row must log none.
    const std::vector<SpeechCase> cases = {
        {"PLAYFUL", "kid Playful 2.5", false},
        {"Aggressive", "kid Aggressive 2.5", false},
        {"analytical", "kid Analytical 2.5", false},
        {"Neutral", "kid Neutral 2.5", false},
        {"Grumpy", "kid Neutral 2.5", true},
    };
    for (const SpeechCase& c : cases) {
        // A new sink for each case, made before the scene, so an error logged by one case cannot
        // count for another.
        CapturingLogSink log;
        DialogueScene scene(Node(std::string("<<speech \"kid\" \"") + c.emotion + "\" 2.5>>"));
        scene.Play("A_O");
        EXPECT_EQ(scene.speech->calls, std::vector<std::string>{c.call}) << c.emotion;
        EXPECT_EQ(log.Contains(LogLevel::Error, std::string("Unknown emotion ") + c.emotion + " (did you misspell it?)"), c.error)
            << c.emotion;
    }
}

TEST(StoryDialogRunner, FunctionsCalledAfterTheRunnerIsGoneDoNothing) {
    DialogueScene scene(Node("<<inventory_add 0 1>>\n<<event \"FarmerWaves\">>\nline"));
    // The script was compiled while the runner existed, and it plays after the runner is destroyed
    // and a frame has passed. The add and the event must then have no effect, yet the dialogue
    // still has to reach its end.
    scene.world->Destroy(*scene.runner);
    scene.world->Step(0.02f);
    scene.Play("A_O");
    EXPECT_TRUE(scene.bag.Slots().empty());
    EXPECT_TRUE(scene.raised.empty());
    EXPECT_EQ(scene.presenter->journal.back(), "DialogComplete");
}

TEST(StoryDialogRunner, TakesTheSpeechSoundsOntoItsObject) {
    DialogueScene scene;
    EXPECT_EQ(scene.speech->SoundObject.Get(), scene.holder);
}

TEST(StoryDialogRunner, EventRaisesTheFirstEventOfThatNameOrReportsTheName) {
    CapturingLogSink log;
    DialogueScene scene(Node("<<event \"FarmerLeaves\">>\n<<event \"FarmerSings\">>\n<<event \"Farmer\" + \"Waves\">>"));
    scene.Play("A_O");
    // The unknown name in the middle does not stop the script, since the event after it is still
    // raised. That last name is joined from two texts before the call, so the lookup works on the
    // finished value.
    EXPECT_EQ(scene.raised, (std::vector<std::string>{"FarmerLeaves#1", "FarmerWaves#0"}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Dialog is requesting unknown event: FarmerSings"));
}

TEST(StoryDialogRunner, ScriptsAreCheckedAgainstTheGameFunctions) {
    DialogueScene scene;
    // Compiles against the library of a live scene, so the checks use the functions and variables
    // the runner registered there. The last statement reads or sets eight of the reserved values
    // as numbers, and the absence of an error for it is part of the test.
    const auto result = DialogueTest::CompileText(
        Node("<<inventory_add 3>>\n<<set $x to event(\"a\")>>\n<<wait \"long\">>\n<<set $kid_morale to \"low\">>\n"
             "<<set $playful to $playful + $aggressive + $analytical + $player_health + $player_stamina + $player_morale + $kid_health + $kid_stamina>>"),
        &scene.player->Library());
    EXPECT_EQ(DialogueTest::Texts(result),
              (std::vector<std::string>{
                  "t.dialogue:3:3: error: wrong argument count: 'inventory_add' takes 2 arguments, given 1 [D304]",
                  "t.dialogue:4:13: error: function 'event' returns nothing, so it cannot be used in an expression; call it as a statement: <<event ...>> [D305]",
                  "t.dialogue:5:3: error: type mismatch: argument 1 of 'wait' must be a number, not a text [D401]",
                  "t.dialogue:6:22: error: type mismatch: '$kid_morale' is declared as a number (declared by the game), so it cannot be set to a text [D401]"}))
        << "the nine reserved values are declared by the runner as numbers";
}

TEST(StoryDialogRunner, TruncatesNumbersTowardZeroWithinTheIntRange) {
    EXPECT_EQ(TruncatedInt(2.9f), 2);
    EXPECT_EQ(TruncatedInt(-2.9f), -2);
    // Converting NaN or an out-of-range float to int is undefined in C++, so these cases need an
    // answer of their own: 0 for NaN and the nearest int limit for the others.
    EXPECT_EQ(TruncatedInt(std::nanf("")), 0);
    EXPECT_EQ(TruncatedInt(1e20f), 2147483647);
    // Written as a subtraction because 2147483648 does not fit in an int literal before the minus
    // is applied.
    EXPECT_EQ(TruncatedInt(-1e20f), -2147483647 - 1);
}

// Playing A_O also visits B_K through the jump. The line B_K speaks depends on the visit record,
// so the spoken text shows whether the record was restored.
const std::string kTwoNodes = "title: A_O\n---\n<<jump B_K>>\n===\ntitle: B_K\n---\n"
                              "<<if visited(\"B_K\")>>\nagain\n<<else>>\nfirst\n<<endif>>\n===\n";

TEST(StoryDialogRunner, VisitedNodesSurviveASaveAndALoad) {
    QuillfenTest::SaveStore saves;
    auto manager = saves.NewManager();
    {
        // The first scene lives only in this block. The second half uses a new manager, so the
        // visits can reach it only through the save store.
        DialogueScene first(kTwoNodes, manager);
        first.Play("A_O");
        first.Play("B_K");
        manager->SaveCurrentState("Auto");
    }
    auto reloaded = saves.NewManager();
    reloaded->Load("Auto");
    DialogueScene second(kTwoNodes, reloaded);
    // B_K counts twice, once through the jump from A_O and once played by itself. The record is
    // checked before the second scene plays anything, so it must have been taken over when the
    // scene was built.
    const std::vector<std::pair<std::string, int>> expected = {{"A_O", 1}, {"B_K", 2}};
    EXPECT_EQ(second.player->VisitedNodes().Entries(), expected);
    second.Play("A_O");
    // With an empty record B_K would say "first" here.
    EXPECT_EQ(second.presenter->journal[2], "Line again @B_K");
}

TEST(StoryDialogRunner, WithoutSavedVisitsTheRecordIsLeftAsItWas) {
    DialogueScene scene(kTwoNodes);
    scene.player->VisitedNodes().Set("B_K", 4);
    // Loading with no saved visits must not clear or replace the count set just before.
    scene.runner->Load();
    EXPECT_EQ(scene.player->VisitedNodes().Count("B_K"), 4);
}

}  // namespace
