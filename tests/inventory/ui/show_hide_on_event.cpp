// The sharing buttons and the flash of the item-use state.
#include "inventory/ui/show_hide_on_event.h"

#include <gtest/gtest.h>

#include "core/events/game_event.h"
#include "engine/ui/image.h"
#include "tests/inventory/item_world.h"

namespace {

// Two events drive four listeners: start hides the stats button and shows both sharing buttons and
// the flash, end reverses it all. The last part shows that listening stops when the holder is
// switched off.
TEST(SplitAndFlash, TheSharingButtonsStandInForTheStatsButtonBetweenStartAndEnd) {
    QuillfenTest::ItemWorld w;
    auto start = std::make_shared<Quillfen::Events::GameEvent>(), end = std::make_shared<Quillfen::Events::GameEvent>();
    Engine::GameObject& stats = w.world.CreateGameObject("Stats");
    Engine::GameObject& one = w.world.CreateGameObject("Mother");
    Engine::GameObject& two = w.world.CreateGameObject("Child");
    // The sharing buttons and the flash begin off, so the start event has a change to make on each
    // of them.
    one.SetActive(false);
    two.SetActive(false);
    Engine::GameObject& flash = w.world.CreateGameObject("Flash");
    auto& image = flash.AddComponent<Engine::UI::Image>();
    flash.SetActive(false);
    Engine::GameObject& holder = w.world.CreateGameObject("Listeners");
    auto& s = holder.AddComponent<SplitItemButtonStart>();
    auto& e = holder.AddComponent<SplitItemButtonEnd>();
    auto& fs = holder.AddComponent<StartFlashItem>();
    auto& fe = holder.AddComponent<EndFlashItem>();
    // Off while the references are set, so that switching on again below makes the components
    // listen to the events they have been given.
    holder.SetActive(false);
    // The three button references belong to the shared base class; the event each one waits for is
    // a field of its own class and is set separately.
    for (SplitItemButtons* b : {static_cast<SplitItemButtons*>(&s), static_cast<SplitItemButtons*>(&e)}) {
        b->OpenStats = Engine::Ref<Engine::GameObject>(&stats);
        b->Splitbutton1 = Engine::Ref<Engine::GameObject>(&one);
        b->Splitbutton2 = Engine::Ref<Engine::GameObject>(&two);
    }
    s.StartSplit = start;
    e.EndSplit = end;
    fs.StartFlash = start;
    fe.EndFlash = end;
    fs.ImageToFlash = fe.ImageToFlash = Engine::Ref<Engine::UI::Image>(&image);
    holder.SetActive(true);

    start->Raise();
    EXPECT_FALSE(stats.switchedOn());
    EXPECT_TRUE(one.switchedOn());
    EXPECT_TRUE(two.switchedOn());
    EXPECT_TRUE(flash.switchedOn());
    end->Raise();
    EXPECT_TRUE(stats.switchedOn());
    EXPECT_FALSE(one.switchedOn());
    EXPECT_FALSE(two.switchedOn());
    EXPECT_FALSE(flash.switchedOn());
    holder.SetActive(false);
    // The end event left the stats button on; a start listener still attached would hide it now.
    start->Raise();
    EXPECT_TRUE(stats.switchedOn()) << "no longer listening";
}

}  // namespace
