/*
 * Connects authored entries to game events through heap copies, whose addresses are what the
 * events' listener lists hold. OnBegin makes and lists the copies, a raise lands in a copy's
 * OnEventRaised, and OnTeardown takes them off the lists before freeing them. Equality and hash
 * both leave the runner out, so a copy still matches the entry it was made from.
 */
#include "encounters/start_encounter.h"

#include <algorithm>
#include <functional>

#include "engine/core/world.h"
#include "engine/dialogue/script_player.h"
#include "engine/log/log.h"
#include "engine/reflect/describe.h"
#include "story/marrowdale_dialog_runner.h"
#include "story/marrowdale_dialog_ui_3d.h"

namespace Quillfen::Encounters {

void StartEncounter::EncounterStruct::OnEventRaised() {
    Story::MarrowdaleDialogRunner* runner = Runner.Get();
    // A missing runner gives a null player, so the single test below covers runner, player and
    // presenter.
    Engine::Dialogue::ScriptPlayer* player = runner ? runner->DialogRunner.Get() : nullptr;
    Story::MarrowdaleDialogUI3D* presenter = DialogUI.Get();
    if (!player || !presenter) return;
    if (player->IsRunning()) {
        // starting again would cut the dialogue on show short and lose its place
        Engine::Log::Warning("An encounter at \"" + StartNode + "\" was raised while a dialogue runs; it does not start",
                             presenter);
        return;
    }
    player->Play(*presenter, StartNode);
}

bool StartEncounter::EncounterStruct::operator==(const EncounterStruct& other) const {
    return StartEncounterEvent == other.StartEncounterEvent && StartNode == other.StartNode && DialogUI == other.DialogUI;
}

void StartEncounter::OnBegin() {
    // If this comes back null the copies are still registered; their raises then end at the null
    // test in OnEventRaised.
    dialogRunner = world().FindFirst<Story::MarrowdaleDialogRunner>(true);
    for (const EncounterStruct& entry : Encounters) {
        Events::GameEvent* event = entry.StartEncounterEvent.Get();
        if (!event) continue;
        // The event keeps the copy's raw address, so each copy has its own heap allocation: when
        // `registered` grows, the owning pointers move but the copies stay where they are.
        auto copy = std::make_unique<EncounterStruct>(entry);
        copy->Runner = dialogRunner;
        event->Listeners.push_back(copy.get());
        registered.push_back(std::move(copy));
    }
}

void StartEncounter::OnTeardown() {
    for (const EncounterStruct& entry : Encounters) {
        Events::GameEvent* event = entry.StartEncounterEvent.Get();
        if (!event) continue;
        // Only this component's own copies are taken off: an equal entry of another
        // component keeps listening, and no list is left pointing at a freed copy.
        EncounterStruct* removed = nullptr;
        // The address is looked up among the owned copies before anything is read through it, so
        // listeners of other kinds are turned down without a cast.
        event->Listeners.RemoveFirst([&](Events::IEventListener* l) {
            auto mine = std::find_if(registered.begin(), registered.end(),
                                     [l](const std::unique_ptr<EncounterStruct>& c) { return c.get() == l; });
            if (mine == registered.end() || !(**mine == entry)) return false;
            removed = mine->get();
            return true;
        });
        // Freed only after RemoveFirst has returned. With no match `removed` stays null, which
        // equals no held copy, so nothing is erased.
        std::erase_if(registered, [removed](const std::unique_ptr<EncounterStruct>& c) { return c.get() == removed; });
    }
    // a copy left over (its entry's event changed since the start) still leaves its own list
    for (const std::unique_ptr<EncounterStruct>& copy : registered)
        if (Events::GameEvent* event = copy->StartEncounterEvent.Get()) event->Listeners.Remove(copy.get());
    registered.clear();
}

void StartEncounter::EncounterStruct::Describe(Engine::TypeBuilder<EncounterStruct>& t) {
    t.Field("StartEncounterEvent", &EncounterStruct::StartEncounterEvent);
    t.Field("StartNode", &EncounterStruct::StartNode);
    t.Field("DialogUI", &EncounterStruct::DialogUI);
}

void StartEncounter::Describe(Engine::TypeBuilder<StartEncounter>& t) {
    t.Base<Engine::Component>();
    t.Field("Encounters", &StartEncounter::Encounters);
}

}  // namespace Quillfen::Encounters

std::size_t std::hash<Quillfen::Encounters::StartEncounter::EncounterStruct>::operator()(
    const Quillfen::Encounters::StartEncounter::EncounterStruct& e) const noexcept {
    const std::size_t a = std::hash<const void*>{}(e.StartEncounterEvent.Get());
    const std::size_t b = std::hash<std::string>{}(e.StartNode);
    const std::size_t c = std::hash<const void*>{}(e.DialogUI.Get());
    // The multiplier makes the order of the parts count: 1, 2, 3 give (31 + 2) * 31 + 3 = 1026,
    // while 2, 1, 3 give 1956.
    return (a * 31 + b) * 31 + c;
}
