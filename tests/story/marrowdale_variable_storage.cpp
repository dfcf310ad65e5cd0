// The variable storage: the nine bound names, the events of writes and the
// dominant trait, and saving every kind of variable through the save store.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "tests/story/story_fixture.h"

using namespace Engine;
using namespace Engine::Dialogue;
using DialogueScene = StoryTest::Scene;

namespace {

// Every script in these tests is a single node titled A_O, the name they pass to Play. Several
// statements go into one body separated by newlines.
std::string Node(const std::string& body) { return "title: A_O\n---\n" + body + "\n===\n"; }

// One row: starting traits, the statements played, and what must be recorded afterwards. An empty
// dominant means that no trait has been recorded as dominant.
struct TraitCase {
    const char* name;
    float aggressive, analytical, playful;  ///< Before the write.
    std::string statement;
    std::vector<std::string> raised;
    std::string dominant;  ///< CurrentDominatingStat afterwards.
};

TEST(StoryVariableStorage, TraitWritesRaiseTheirEventsInOrder) {
    // A written value that isn't greater than the old one counts as lowering, so 1 to 1 raises
    // AggressiveLowered. A trait becomes dominant only when it is strictly above both others and
    // isn't already the recorded one: 2.5 against 2 and 0 passes, 2 against 2 doesn't. Writes of
    // analytical and playful end with their own Rise event whichever way the value went. In the
    // last row analytical drops to 0 while playful stands at 1, yet the recorded trait stays
    // analytical, because playful itself was not written.
    const std::vector<TraitCase> cases = {
        {"the same value is a lowering", 1, 2, 0, "<<set $aggressive to 1>>", {"AggressiveLowered"}, ""},
        {"playful rising raises its rise twice", 0, 0, 1, "<<set $playful to 2>>",
         {"PlayfulRise", "PlayfulDominatingEvent", "PlayfulRise"}, "playful"},
        {"analytical falling raises lowered then rise", 0, 2, 0, "<<set $analytical to 1>>",
         {"AnalyticalLowered", "AnalyticalDominatingEvent", "AnalyticalRise"}, "analytical"},
        {"a tie is not dominance", 2, 2, 0, "<<set $aggressive to 2>>", {"AggressiveLowered"}, ""},
        {"passing both others is", 2, 2, 0, "<<set $aggressive to 2.5>>", {"AggressiveRise", "AggressiveDominatingEvent"}, "aggressive"},
        {"once dominant, no second dominating event", 2, 2, 0, "<<set $aggressive to 2.5>>\n<<set $aggressive to 3>>",
         {"AggressiveRise", "AggressiveDominatingEvent", "AggressiveRise"}, "aggressive"},
        {"another trait takes dominance over", 0, 3, 1, "<<set $analytical to 4>>\n<<set $playful to 5>>",
         {"AnalyticalRise", "AnalyticalDominatingEvent", "AnalyticalRise", "PlayfulRise", "PlayfulDominatingEvent", "PlayfulRise"},
         "playful"},
        {"lowering the dominant trait keeps it dominant", 0, 3, 1, "<<set $analytical to 4>>\n<<set $analytical to 0>>",
         {"AnalyticalRise", "AnalyticalDominatingEvent", "AnalyticalRise", "AnalyticalLowered", "AnalyticalRise"}, "analytical"},
    };
    for (const TraitCase& c : cases) {
        // Each row gets its own scene, so neither events nor a dominant trait carry over from the
        // row before.
        DialogueScene scene(Node(c.statement));
        // The starting values bypass the storage, so they raise nothing and record no dominant
        // trait. That is why analytical going from 2 to 1 still raises its dominating event: it
        // was the highest before, but no write had established it.
        scene.SetTraits(c.aggressive, c.analytical, c.playful);
        scene.Play("A_O");
        EXPECT_EQ(scene.raised, c.raised) << c.name;
        EXPECT_EQ(scene.dominant->Value, c.dominant) << c.name;
    }
}

TEST(StoryVariableStorage, SurvivalWritesRaiseTheirChangedEventBeforeStoring) {
    // Health goes from 80 to 70 and raises its event. Morale is written as 50 over 50, so the
    // expected list has no entry for it.
    DialogueScene scene(Node("<<set $player_health to $player_health - 10>>\n<<set $kid_morale to 50>>"));
    scene.values["PlayerHealth"]->Value = 80;
    scene.values["KidMorale"]->Value = 50;
    // Starts at a value health never takes here, so a listener that is not called can't pass for
    // one that read 80.
    float seen = -1;
    struct Reader : Quillfen::Events::IEventListener {
        Quillfen::Data::FloatVariable* value;
        float* seen;
        void OnEventRaised() override { *seen = value->Value; }
    } reader;
    reader.value = scene.values["PlayerHealth"].get();
    reader.seen = &seen;
    // The scene's own recorder is already on this event. The reader is added beside it, so the
    // raise is both recorded and observed.
    scene.events["PlayerStatsHealthChanged"]->Listeners.push_back(&reader);
    scene.Play("A_O");
    EXPECT_EQ(scene.raised, std::vector<std::string>{"PlayerStatsHealthChanged"});
    EXPECT_EQ(seen, 80) << "a listener still reads the old value";
    EXPECT_EQ(scene.values["PlayerHealth"]->Value, 70);
}

TEST(StoryVariableStorage, AnApproximatelyEqualSurvivalWriteRaisesNothingButIsStored) {
    DialogueScene scene;
    scene.values["PlayerHealth"]->Value = 100;
    // Floats near 100 are about 0.0000076 apart, so this literal becomes the next float above 100:
    // a different value, but close enough to count as unchanged. The store must still happen,
    // which the exact comparison below shows.
    scene.storage->SetValue("$player_health", Value(100.00001f));
    EXPECT_TRUE(scene.raised.empty());
    EXPECT_EQ(scene.values["PlayerHealth"]->Value, 100.00001f);
    // A difference of 0.1 is outside the tolerance. The list was empty until here, so comparing
    // all of it shows that just this write raised the event.
    scene.storage->SetValue("$player_health", Value(100.1f));
    EXPECT_EQ(scene.raised, std::vector<std::string>{"PlayerStatsHealthChanged"});
    scene.storage->SetValue("$kid_stamina", Value("12"));
    EXPECT_EQ(scene.values["KidStamina"]->Value, 12) << "a reserved name stores the number reading";
}

TEST(StoryVariableStorage, ApproximateEqualityScalesWithTheMagnitude) {
    using Storage = Quillfen::Story::MarrowdaleVariableStorage;
    // The tolerance is relative: 0.5 in a million is a ratio of 0.0000005 and passes, while
    // 0.00001 against 1 is a ratio twenty times larger and fails. At zero nothing is left to scale
    // by, so even 1e-30 counts as different.
    EXPECT_TRUE(Storage::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(Storage::Approximately(1.0f, 1.00001f));
    EXPECT_TRUE(Storage::Approximately(0.0f, 0.0f));
    EXPECT_FALSE(Storage::Approximately(0.0f, 1e-30f));
}

TEST(StoryVariableStorage, ReservedNamesReadTheBoundValuesAndOthersTheirOwn) {
    CapturingLogSink log;
    DialogueScene scene;
    // The storage keeps no copy of its own for a bound name; a change made straight on the value
    // shows in the next read.
    scene.values["KidHealth"]->Value = 42;  // changed by some other component
    EXPECT_EQ(scene.storage->GetValue("$kid_health").AsNumber(), 42);
    EXPECT_EQ(scene.storage->GetValue("$kid_health").Kind(), ValueKind::Number);
    scene.storage->SetValue("$Kid_Health", Value(5.0f));
    EXPECT_EQ(scene.values["KidHealth"]->Value, 42) << "a name differing in case is an ordinary variable";
    EXPECT_EQ(scene.storage->GetValue("$Kid_Health").AsNumber(), 5);
    // Reading an unknown name gives null and logs a warning instead of failing, so callers have to
    // check for null.
    EXPECT_TRUE(scene.storage->GetValue("$never").IsNull());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Yarn.Get: $never was not found in the variables"));
    scene.values["KidMorale"]->Value = 7;
    // Clear drops the storage's own variables only. The bound value set just above is still 7
    // afterwards, while $Kid_Health is gone.
    scene.storage->Clear();
    EXPECT_EQ(scene.storage->GetValue("$kid_morale").AsNumber(), 7);
    EXPECT_TRUE(scene.storage->GetValue("$Kid_Health").IsNull());
}

TEST(StoryVariableStorage, VariablesOfEveryKindSurviveASaveAndALoad) {
    // Both managers come from this one store, which is how the second can load what the first
    // saved.
    QuillfenTest::SaveStore saves;
    auto manager = saves.NewManager();
    CapturingLogSink log;
    {
        DialogueScene first(Node("<<set $met_farmer to true>>\n<<set $farmer_name to \"Odo\">>\n<<set $eggs to 3.5>>\n"
                                 "<<set $nothing to null>>\n<<set $kid_morale to 61>>\n<<set $playful to 2>>"),
                            manager);
        // Set past the storage, to show that saving takes the bound value as it stands and not
        // just what scripts wrote.
        first.values["PlayerStamina"]->Value = 33;
        first.Play("A_O");
        // This variable holds the name of another variable, a kind the save has no record for.
        first.storage->SetValue("$alias", Value::VariableName("$eggs"));
        manager->SaveCurrentState("Auto");
    }
    // A variable that can't be saved is reported by its kind and left out; the rest of the save
    // goes on, as the reads below show.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Unhandled type: Null"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Unhandled type: Variable"));
    auto reloaded = saves.NewManager();
    // Loaded before the second scene exists, so its storage picks the data up when the constructor
    // wakes it.
    reloaded->Load("Auto");
    DialogueScene second("", reloaded);
    EXPECT_EQ(second.storage->GetValue("$met_farmer"), Value(true));
    EXPECT_EQ(second.storage->GetValue("$farmer_name"), Value("Odo"));
    EXPECT_EQ(second.storage->GetValue("$eggs"), Value(3.5f));
    EXPECT_TRUE(second.storage->GetValue("$nothing").IsNull()) << "a null variable is not saved";
    EXPECT_TRUE(second.storage->GetValue("$alias").IsNull()) << "nor one naming a variable";
    EXPECT_EQ(second.values["KidMorale"]->Value, 61);
    EXPECT_EQ(second.values["KidPlayful"]->Value, 2);
    EXPECT_EQ(second.values["PlayerStamina"]->Value, 33);
    // The recorders are attached before the storage wakes, so an event raised while loading would
    // show up here.
    EXPECT_TRUE(second.raised.empty()) << "loading raises no event";
}

TEST(StoryVariableStorage, SavesTheDocumentInItsRecordOrderAndShape) {
    DialogueScene scene(Node("<<set $b to false>>\n<<set $s to \"x\">>\n<<set $f to 0.5>>"));
    scene.Play("A_O");
    // Drops what the manager already holds, so the keys listed below come from this one Save.
    scene.manager->StoredData.Data.clear();
    scene.storage->Save();
    std::vector<std::string> keys;
    for (const auto& record : scene.manager->StoredData.Data) keys.push_back(record.Key);
    // The nine bound values come first, one record each, then one collection for each kind of free
    // variable. The order is part of what is checked, so moving a record breaks this test.
    EXPECT_EQ(keys, (std::vector<std::string>{"$player_health", "$player_stamina", "$player_morale", "$kid_health", "$kid_stamina",
                                              "$kid_morale", "$aggressive", "$analytical", "$playful", "YarnBools", "YarnStrings",
                                              "YarnFloats"}));
    // The bound values take records 0 to 8, so the collections are at 9, 10 and 11, each a JSON
    // text held as the record's value.
    EXPECT_EQ(scene.manager->StoredData.Data[9].Value, R"({"Collection":[{"Key":"$b","Value":false}]})");
    EXPECT_EQ(scene.manager->StoredData.Data[10].Value, R"({"Collection":[{"Key":"$s","Value":"x"}]})");
    EXPECT_EQ(scene.manager->StoredData.Data[11].Value, R"({"Collection":[{"Key":"$f","Value":0.5}]})");
}

TEST(StoryVariableStorage, LoadingMergesIntoTheVariablesItHas) {
    QuillfenTest::SaveStore saves;
    auto manager = saves.NewManager();
    {
        DialogueScene first(Node("<<set $a to 1>>"), manager);
        first.Play("A_O");
        manager->SaveCurrentState("Auto");
    }
    // Shares the manager of the first scene, whose save has $a as 1 and knows nothing of $kept.
    DialogueScene second(Node("<<set $a to 9>>\n<<set $kept to \"yes\">>"), manager);
    second.Play("A_O");
    // Loads into a storage that is already awake: $a goes back from 9 to 1, and $kept, absent from
    // the save, stays instead of being cleared.
    manager->Load("Auto");
    EXPECT_EQ(second.storage->GetValue("$a"), Value(1.0f));
    EXPECT_EQ(second.storage->GetValue("$kept"), Value("yes"));
}

}  // namespace
