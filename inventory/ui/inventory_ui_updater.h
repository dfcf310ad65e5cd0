#pragma once
// The slot row: one widget per slot (icon, selection highlight, count label,
// button), redrawn completely from the bag on every raise of
// UpdateInventoryUI and at start. Each step of the redraw is also an operation
// of its own for wired responses. Widget lists are authored in slot order;
// a list shorter than ItemSlotsAvailable, or a bag with more slots than
// widgets, leaves the missing widgets out.
#include <string>
#include <vector>

#include "core/events/event_listener.h"
#include "core/events/game_event.h"
#include "core/events/listen_while_active.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "inventory/inventory.h"

namespace Engine {
class Texture2D;
}
namespace Engine::UI {
class Image;
class Text;
class Button;
}

namespace Quillfen::Player {

class InventoryUIUpdater final : public Engine::Component, public Events::IEventListener {
public:
    static void Describe(Engine::TypeBuilder<InventoryUIUpdater>& t);

    int ItemSlotsAvailable = 0;                                    ///< Number of slot widgets.
    std::vector<Engine::Ref<Engine::UI::Image>> InventorySprites;  ///< Each widget's icon.
    std::vector<Engine::Ref<Engine::UI::Image>> InventorySelectedSprites;  ///< Each widget's selection highlight.
    std::vector<Engine::Ref<Engine::GameObject>> ItemSlots;        ///< Each widget's root object.
    std::vector<Engine::Ref<Engine::UI::Text>> ItemCountText;      ///< Each widget's count label.
    std::vector<Engine::Ref<Engine::UI::Button>> ButtonList;       ///< Each widget's button.
    Engine::Ref<Player::Inventory> Inventory;                      ///< The bag shown.
    Engine::Ref<Engine::Texture2D> DefaultItemImage;               ///< Icon of an empty widget.
    Engine::Ref<Events::GameEvent> UpdateInventoryUI;              ///< Redraw request (the bag's update event).
    Engine::Ref<Engine::UI::Text> WeightDisplay;                   ///< Shows "weight/limit".
    Engine::Ref<Engine::UI::Image> WeightFillImage;                ///< A bar filled by weight / limit; may be empty.
    std::vector<Engine::Ref<Engine::Texture2D>> itemsImage;        ///< Emptied at every redraw.

    void OnActivate() override { listening.Listen(UpdateInventoryUI, *this); }
    void OnDeactivate() override { listening.StopAll(); }
    void OnBegin() override { UpdateInventory(); }
    void OnEventRaised() override { UpdateInventory(); }

    /// The full redraw, in nine steps.
    void UpdateInventory();
    void UpdateItemSlot();
    void UpdateSpriteSlot();
    void UpdateCount();
    void UpdateWeightText();
    void UpdateSelectItem();
    void UpdateFill();

    void DisableAllButtonInteractable();
    void SetButtonInteractableTrue(int i);
    void SetButtonInteractableFalse(int i);
    void DisableAllSprites();
    void DisableSprites(int index);
    void SetAllCountsToZero();
    void SetCountsToZero(int index);
    void UpdateImageDisplayed(int index, Player::Item* item);
    void EnableItemSlot();
    void DisableItemSlot();
    void ChangeInventoryActive();
    void ChangeButtonActive();

private:
    /// Slots of the bag, 0 without one.
    int FilledSlots() const;
    Events::ListenWhileActive listening;
};

}  // namespace Quillfen::Player
