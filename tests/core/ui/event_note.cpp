/*
 * Raises an event and watches, frame by frame, whether the note's panel is switched on. The panel
 * starts hidden and the note is activated after its fields are set.
 */
#include "core/ui/event_note.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "tests/core/core_test.h"

namespace {

using Quillfen::Events::GameEvent;
using Quillfen::UI::EventNote;

TEST(CoreEventNote, ShowsThePanelForItsSecondsAndARaiseRestartsTheWait) {
    CoreTest::CoreWorld w;
    auto saved = CoreTest::MakeAsset<GameEvent>("Saved");
    Engine::GameObject& panel = w.world.CreateGameObject("Note");
    panel.SetActive(false);
    Engine::GameObject& host = w.Inactive("HUD");
    EventNote& note = host.AddComponent<EventNote>();
    note.Event = saved.get();
    note.Panel = &panel;
    note.ShowSeconds = 1;
    host.SetActive(true);

    // '#' for a frame after which the note shows, '.' otherwise; frames of 0.25 s.
    auto run = [&](int frames) {
        std::string seen;
        for (int i = 0; i < frames; ++i) {
            w.world.Step(0.25f);
            seen += panel.switchedOn() ? '#' : '.';
        }
        return seen;
    };
    EXPECT_EQ(run(2), "..");
    saved->Raise();
    // The fourth frame completes 4 x 0.25 = 1 s and hides the panel, so it is seen after three.
    EXPECT_EQ(run(6), "###...") << "a second of game time";
    saved->Raise();
    run(2);
    saved->Raise();
    // Half of the first second was used up by then; without a restart this would read "#....".
    EXPECT_EQ(run(5), "###..") << "the second raise restarted the wait";
}

}  // namespace
