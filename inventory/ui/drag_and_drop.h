#pragma once
// Dragging a slot widget: while the finger moves, the item's icon follows it
// and a panel above the finger names the item and its effect on the survival
// values. A drag that ends 100 screen pixels or more from where it was pressed
// drops one unit: the item's world model appears at the mother's feet. A
// drag is never a press: the widget's button is switched off until it ends.
#include <string>

#include "core/data/game_object_variable.h"
#include "core/events/game_event.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "inventory/inventory.h"

namespace Engine {
class Transform;
}
namespace Engine::UI {
class Image;
class Text;
class Button;
}

class DragAndDrop final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<DragAndDrop>& t);

    static constexpr float kDropDistance = 100;  ///< Screen pixels a drag must cover to drop.

    Engine::Ref<Engine::UI::Image> ImageToMove;                  ///< The icon that follows the finger.
    Engine::Ref<Quillfen::Player::Inventory> Inventory;          ///< The bag.
    Engine::Ref<Engine::UI::Button> CurrentButton;               ///< This widget's button.
    int ItemToDiscardPosition = 0;                               ///< The slot this widget stands for.
    Engine::Ref<Engine::GameObject> ImageOriginPosition;         ///< Where the icon returns to.
    Engine::Ref<Quillfen::Data::GameObjectVariable> PositionOfPlayer;  ///< The mother, where drops land.
    Engine::Ref<Quillfen::Events::GameEvent> AudioDrop;          ///< Sound cue of a drop.
    Engine::Ref<Quillfen::Events::GameEvent> UpdateInventoryUI;  ///< Redraw request after every drag.
    Engine::Ref<Engine::GameObject> ItemDescriptionPanel;        ///< Shown only while dragging.
    Engine::Ref<Engine::UI::Text> ItemDescriptionText;           ///< The item's name and effects.
    float DescriptionOffset = 0;                                 ///< Panel height above the finger, in screen pixels.
    bool ishoveringUI = false;                                   ///< The drag ended without a drop.
    std::string stamina, moral, health;                          ///< The translated stat labels.

    void OnActivate() override;
    void OnBeginDrag(Engine::PointerEventData& data) override;
    void OnDrag(Engine::PointerEventData& data) override;
    void OnEndDrag(Engine::PointerEventData& data) override;

private:
    /// The item of this widget's slot, null for an empty widget.
    Quillfen::Player::Item* SlotItem() const;
    void ReturnIcon() const;
};
