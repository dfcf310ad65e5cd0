/*
 * Builds the widgets and connects them to an InventoryUIUpdater, so a test can change the bag,
 * raise its update event and read back what the player would see. The updater holds parallel lists
 * in which index i means the same widget throughout, and the accessors read through those lists.
 * The game objects belong to the world, and the row keeps only pointers to them, so the ItemWorld
 * must outlive the row.
 */
#pragma once
// A slot row of real widgets for the interface tests: `count` widgets under a
// canvas, each a root with an icon, a highlight, a count label and a button,
// and a slot-row updater over the world's bag.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/texture2d.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_box.h"
#include "engine/ui/text.h"
#include "inventory/ui/inventory_ui_updater.h"
#include "tests/inventory/item_world.h"

namespace QuillfenTest {

struct SlotRow {
    SlotRow(ItemWorld& w, int count) {
        Engine::GameObject& canvas = w.world.CreateGameObject("HUD");
        canvas.AddComponent<Engine::UI::LayoutBox>();
        canvas.AddComponent<Engine::UI::Canvas>();
        Engine::GameObject& holder = w.world.CreateGameObject("Slot Row");
        // Off until the lists and textures are complete, so the updater wakes to a finished row.
        holder.SetActive(false);
        updater = &holder.AddComponent<Quillfen::Player::InventoryUIUpdater>();
        updater->ItemSlotsAvailable = count;
        updater->Inventory = w.bag.inventory;
        // `empty` is declared further down but already holds its texture, since member
        // initialisers run before the constructor's body.
        updater->DefaultItemImage = empty;
        updater->UpdateInventoryUI = w.bag.update;
        for (int i = 0; i < count; ++i) {
            Engine::GameObject& root = w.world.CreateGameObject("Slot " + std::to_string(i));
            root.placement().SetParent(&canvas.placement());
            root.AddComponent<Engine::UI::LayoutBox>();
            auto& button = root.AddComponent<Engine::UI::Button>();
            // Creates a part under the root of this turn of the loop; the lambda captures that
            // root by reference, so it must not be kept beyond the turn.
            auto child = [&](const char* name) -> Engine::GameObject& {
                Engine::GameObject& c = w.world.CreateGameObject(name);
                c.placement().SetParent(&root.placement());
                c.AddComponent<Engine::UI::LayoutBox>();
                return c;
            };
            auto& icon = child("Icon").AddComponent<Engine::UI::Image>();
            auto& highlight = child("Highlight").AddComponent<Engine::UI::Image>();
            auto& label = child("Count").AddComponent<Engine::UI::Text>();
            // All five lists grow by one in each turn, which keeps their indices in step; a part
            // left out here would shift every later widget in its list.
            updater->ItemSlots.emplace_back(&root);
            updater->ButtonList.emplace_back(&button);
            updater->InventorySprites.emplace_back(&icon);
            updater->InventorySelectedSprites.emplace_back(&highlight);
            updater->ItemCountText.emplace_back(&label);
        }
        weight = &w.world.CreateGameObject("Weight").AddComponent<Engine::UI::Text>();
        bar = &w.world.CreateGameObject("Weight Bar").AddComponent<Engine::UI::Image>();
        updater->WeightDisplay = Engine::Ref<Engine::UI::Text>(weight);
        updater->WeightFillImage = Engine::Ref<Engine::UI::Image>(bar);
        // Each kind gets a texture of its own, so comparing pointers tells which kind a widget
        // shows, and icons[k] belongs to kinds[k].
        for (std::size_t k = 0; k < w.bag.kinds.size(); ++k) {
            icons.push_back(std::make_shared<Engine::Texture2D>());
            w.bag.kinds[k]->UIImage = icons.back();
        }
        holder.SetActive(true);
    }

    // The index must lie between 0 and count - 1; the cast would turn a negative one into a huge
    // index. The same holds for the accessors below.
    Engine::UI::Image& Icon(int i) const { return *updater->InventorySprites[static_cast<std::size_t>(i)]; }
    Engine::UI::Button& Button(int i) const { return *updater->ButtonList[static_cast<std::size_t>(i)]; }
    std::string Count(int i) const { return updater->ItemCountText[static_cast<std::size_t>(i)]->text; }
    // Highlighting is read from the highlight object being switched on, not from its sprite or
    // colour.
    bool Highlighted(int i) const {
        return updater->InventorySelectedSprites[static_cast<std::size_t>(i)]->entity()->switchedOn();
    }

    Quillfen::Player::InventoryUIUpdater* updater = nullptr;
    std::shared_ptr<Engine::Texture2D> empty = std::make_shared<Engine::Texture2D>();
    std::vector<std::shared_ptr<Engine::Texture2D>> icons;  ///< Icon of kind k.
    Engine::UI::Text* weight = nullptr;
    Engine::UI::Image* bar = nullptr;
};

}  // namespace QuillfenTest
