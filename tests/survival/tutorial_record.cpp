// The finished tutorial is kept in the settings store; a player who finished it
// starts without it: its parts switched off before they start, the flag cleared.
#include "survival/tutorial_record.h"

#include <gtest/gtest.h>

#include "engine/storage/settings_store.h"
#include "survival/hints.h"
#include "survival/set_in_tutorial_bool.h"
#include "tests/support/temp_data_dir.h"
#include "tests/survival/survival_fixture.h"

namespace {

struct Tutorial {
    QuillfenTest::SurvivalWorld world;
    std::shared_ptr<Quillfen::Events::GameEvent> done = std::make_shared<Quillfen::Events::GameEvent>();
    std::shared_ptr<Quillfen::Player::InTutorialBool> flag = std::make_shared<Quillfen::Player::InTutorialBool>();
    SetInTutorialBool* setter = nullptr;
    TutorialRecord* record = nullptr;

    Tutorial() {
        Engine::GameObject& object = world.world.CreateGameObject("Tutorial");
        // The object stays inactive until both components have their fields, so neither can start
        // half set. world.Add sets up just one component, hence the same steps by hand.
        object.SetActive(false);
        record = &object.AddComponent<TutorialRecord>();
        setter = &object.AddComponent<SetInTutorialBool>();
        setter->TutorialBool = flag;
        record->Finished = done;
        record->TutorialBool = flag;
        // In a run after a finished one the record switches the setter off, which keeps
        // SetInTutorialBool from setting the flag.
        record->SkipWhenFinished = {Engine::Ref<Engine::Component>(setter)};
        object.SetActive(true);
        world.Frames(1);
    }
};

TEST(TutorialRecord, AFirstRunWalksThroughTheTutorialAndKeepsItsEnd) {
    QuillfenTest::TempDataDir data;
    {
        // The block ends the first run: its world and flag are destroyed, so only the settings
        // store can carry anything to the second.
        Tutorial first;
        EXPECT_TRUE(first.setter->enabled());
        EXPECT_TRUE(first.flag->InTutorial);
        EXPECT_FALSE(TutorialRecord::HasFinished());
        first.done->Raise();
        // No frame runs in between: the record stores the end while the event is being raised.
        EXPECT_TRUE(TutorialRecord::HasFinished());
    }
    EXPECT_EQ(Engine::SettingsStore::Shared().GetString(TutorialRecord::kFinishedSetting, "").value(), "True");

    Tutorial again;  // the settings store says it was finished
    EXPECT_FALSE(again.setter->enabled());
    EXPECT_FALSE(again.flag->InTutorial) << "the setter never started";
}

TEST(TutorialRecord, WithoutItsEndNothingIsKept) {
    QuillfenTest::TempDataDir data;
    { Tutorial first; }
    // The first run was destroyed without raising its event, so this one must start like a first
    // run.
    Tutorial again;
    EXPECT_TRUE(again.setter->enabled());
    EXPECT_TRUE(again.flag->InTutorial);
    EXPECT_FALSE(TutorialRecord::HasFinished());
}

}  // namespace
