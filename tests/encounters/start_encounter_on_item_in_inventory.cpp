// Pressing a bag element while the bag holds the item a character asks for.
#include "encounters/start_encounter_on_item_in_inventory.h"

#include <gtest/gtest.h>

#include "engine/core/pointer_event_data.h"
#include "tests/story/story_fixture.h"

using Quillfen::Encounters::StartEncounterOnItemInInventory;

// The bag element asks for kind 2. The last case has that item in the bag as well, so only the
// used flag can hold the event back there.
TEST(StartEncounterOnItemInInventory, RaisesOnlyForAnUnusedPressWhileTheItemIsInTheBag) {
    struct Case {
        const char* name;
        int inBag;  ///< Kind put in the bag first, -1 for none.
        bool used;
        int raised;
    } cases[] = {{"asked-for item", 2, false, 1}, {"other item", 1, false, 0}, {"empty bag", -1, false, 0},
                 {"press used by another handler", 2, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoryTest::Scene scene;
        if (c.inBag >= 0) (void)scene.bag.inventory->AddItem(*scene.bag.kinds[static_cast<std::size_t>(c.inBag)]);
        auto asked = std::make_shared<Quillfen::Events::GameEvent>();
        std::vector<std::string> raised;
        QuillfenTest::EventRecorder recorder(raised, "asked");
        asked->Listeners.push_back(&recorder);
        Engine::GameObject& slot = scene.world->CreateGameObject("Slot");
        auto& tap = slot.AddComponent<StartEncounterOnItemInInventory>();
        tap.Inventory = scene.bag.inventory;
        tap.Item = scene.bag.kinds[2];
        tap.EncounterEvent = asked;
        // The press goes straight to the handler, without a canvas or a hit test. Its used flag is
        // set beforehand, as if another handler had taken it.
        Engine::PointerEventData press;
        press.used = c.used;
        tap.OnPointerDown(press);
        EXPECT_EQ(static_cast<int>(raised.size()), c.raised);
        // The event's list holds a plain pointer to this local recorder, so it is taken out before
        // the recorder goes out of scope.
        asked->Listeners.Remove(&recorder);
    }
}
