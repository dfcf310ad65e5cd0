// Encounters started by their events with the 3D presenter on the real dialogue runtime.
#include "encounters/start_encounter.h"
#include "encounters/bubble_speaker.h"

#include <functional>

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "tests/story/bubble_fixture.h"

using Quillfen::Encounters::StartEncounter;
using StoryTest::BubbleStage;

namespace {

// Two nodes of one line each, so CurrentNodeName tells which entry was played.
constexpr const char* kScript =
    "title: Stranger_O\n---\nline.five\n===\ntitle: Other_O\n---\nline.one\n===\n";

// Fixture with one event that every entry shares. The event's list holds a plain pointer to the
// recorder, so Listening counts it and never starts below one. The recorder writes into raised,
// which therefore has to be declared before it.
struct Stage : BubbleStage {
    Stage() : BubbleStage(kScript) {
        met = std::make_shared<Quillfen::Events::GameEvent>();
        met->Listeners.push_back(&recorder);
    }
    // Leaves the entry's own runner empty, so the starter has to find the one in the scene.
    StartEncounter::EncounterStruct Entry(const std::string& node) const {
        StartEncounter::EncounterStruct e;
        e.StartEncounterEvent = met;
        e.StartNode = node;
        e.DialogUI = ui;
        return e;
    }
    StartEncounter& Starter(std::vector<StartEncounter::EncounterStruct> entries) {
        Engine::GameObject& holder = scene.world->CreateGameObject("Encounters");
        auto& start = holder.AddComponent<StartEncounter>();
        start.Encounters = std::move(entries);
        Frame();  // it registers when it starts
        return start;
    }
    std::size_t Listening() const { return met->Listeners.size(); }
    std::vector<std::string> raised;
    QuillfenTest::EventRecorder recorder{raised, "met"};
    std::shared_ptr<Quillfen::Events::GameEvent> met;
};

}  // namespace

TEST(StartEncounter, EntriesAreEqualInEventNodeAndPresenterWhateverTheirRunner) {
    Stage stage;
    const StartEncounter::EncounterStruct base = stage.Entry("Stranger_O");
    StartEncounter::EncounterStruct otherRunner = base;
    otherRunner.Runner = stage.scene.runner;
    StartEncounter::EncounterStruct otherNode = stage.Entry("Other_O");
    StartEncounter::EncounterStruct otherEvent = base;
    // A new event is unequal even though it looks the same, because events are compared by
    // identity.
    otherEvent.StartEncounterEvent = std::make_shared<Quillfen::Events::GameEvent>();
    StartEncounter::EncounterStruct otherUI = base;
    otherUI.DialogUI = nullptr;
    EXPECT_TRUE(base == otherRunner);
    // Equal entries must have equal hashes, so the runner has to stay out of the hash as it does
    // out of the comparison.
    EXPECT_EQ(std::hash<StartEncounter::EncounterStruct>{}(base), std::hash<StartEncounter::EncounterStruct>{}(otherRunner));
    for (const auto* unequal : {&otherNode, &otherEvent, &otherUI}) EXPECT_FALSE(base == *unequal);
}

TEST(StartEncounter, RaisingTheEventPlaysItsNodeWithThePresenterOnTheScenesRunner) {
    Stage stage;
    StartEncounter& start = stage.Starter({stage.Entry("Stranger_O")});
    EXPECT_EQ(start.dialogRunner.Get(), stage.scene.runner);
    EXPECT_FALSE(start.Encounters[0].Runner) << "the authored entry keeps its own runner";
    stage.met->Raise();
    EXPECT_TRUE(stage.scene.player->IsRunning());
    EXPECT_EQ(stage.ui->CurrentNodeName, "Stranger_O");
    EXPECT_TRUE(stage.bubbles->switchedOn());
    // No frame has run since the event was raised, so the first word is still fully transparent.
    EXPECT_EQ(stage.other.text->text, "<alpha=#00>The</color>");
    // a second raise while the encounter runs does not start it again
    for (int i = 0; i < 30; ++i) stage.Frame();
    const std::string typed = stage.other.text->text;
    // Opened only after the first raise, so the warning can come from nothing but the second.
    Engine::CapturingLogSink log;
    stage.met->Raise();
    // After 30 frames the typing has moved on from its first state, and a restart would have
    // thrown the text back to it.
    EXPECT_EQ(stage.other.text->text, typed);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "\"Stranger_O\" was raised while a dialogue runs"));
}

// Equal entries cannot be told apart by comparison alone, so each component must remove exactly as
// many copies as it added, and only its own.
TEST(StartEncounter, EachEqualEntryTakesOneOfItsOwnCopiesOffWhenDestroyed) {
    Stage stage;
    StartEncounter& twice = stage.Starter({stage.Entry("Stranger_O"), stage.Entry("Stranger_O"), stage.Entry("Other_O")});
    // Three entries, equal ones counted separately, and the recorder.
    EXPECT_EQ(stage.Listening(), 4u);
    // another component with an equal entry keeps listening when this one goes
    StartEncounter& once = stage.Starter({stage.Entry("Stranger_O")});
    EXPECT_EQ(stage.Listening(), 5u);
    stage.scene.world->Destroy(*twice.entity());
    stage.Frame();
    // Five less the three of the destroyed component leaves the recorder and the other component's
    // single entry.
    EXPECT_EQ(stage.Listening(), 2u);
    stage.met->Raise();
    EXPECT_EQ(stage.raised, std::vector<std::string>{"met"});
    // The remaining entry is equal to two of the removed ones and still has to start its node.
    EXPECT_TRUE(stage.scene.player->IsRunning());
    EXPECT_EQ(stage.ui->CurrentNodeName, "Stranger_O");
    stage.scene.world->Destroy(*once.entity());
    stage.Frame();
    EXPECT_EQ(stage.Listening(), 1u);
}

TEST(BubbleSpeaker, APlacedCharacterTakesTheOthersBubbleWhileActive) {
    Stage stage;
    Engine::GameObject& head = stage.scene.world->CreateGameObject("Bubble Anchor");
    // Added while the object is off, so that switching it on is what takes the bubble.
    head.SetActive(false);
    head.AddComponent<Quillfen::Encounters::BubbleSpeaker>();
    head.SetActive(true);
    EXPECT_EQ(stage.other.bubble->Target.Get(), &head);
    head.SetActive(false);
    EXPECT_FALSE(stage.other.bubble->Target);
    // one that has already given the bubble to somebody else leaves it with them
    head.SetActive(true);
    // Switching off releases the bubble only while it still points at this object, so the new
    // target must survive.
    stage.other.bubble->Target = stage.other.speaker;
    head.SetActive(false);
    EXPECT_EQ(stage.other.bubble->Target.Get(), stage.other.speaker);
}
