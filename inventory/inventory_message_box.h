#pragma once
// Shows the bag's latest refusal: on each raise of the bag's TextBoxUpdate it
// puts the translation of ErrorMessage (each message is its own translation
// key) into Text, shows its panel and hides the panel again ShowSeconds later
// (a new message restarts the wait). Put it on an object that stays active,
// not on the panel it hides.
#include "core/events/event_listener.h"
#include "core/events/listen_while_active.h"
#include "core/ui/timed_panel.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "inventory/inventory.h"

namespace Engine::UI {
class Text;
}

namespace Quillfen::UI {

class InventoryMessageBox final : public Engine::Component, public Events::IEventListener {
public:
    static void Describe(Engine::TypeBuilder<InventoryMessageBox>& t);

    Engine::Ref<Player::Inventory> Inventory;  ///< The bag whose refusals are shown.
    Engine::Ref<Engine::GameObject> Panel;     ///< Shown with each message, hidden after ShowSeconds.
    Engine::Ref<Engine::UI::Text> Text;        ///< Where the message is written.
    float ShowSeconds = 0;                     ///< Seconds a message stays on screen.

    void OnActivate() override;
    void OnDeactivate() override;
    void OnFrame() override;
    void OnEventRaised() override;

private:
    TimedPanel shown;
    Events::ListenWhileActive listening;
};

}  // namespace Quillfen::UI
