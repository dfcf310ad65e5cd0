#pragma once
// A bag made in code for tests: a master list of item kinds, the four events
// recorded by label in the order they are raised, and helpers to fill the bag
// and read its slots.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/events/event_listener.h"
#include "core/events/game_event.h"
#include "inventory/inventory.h"
#include "inventory/item.h"
#include "inventory/item_list.h"

namespace QuillfenTest {

/// One item kind of the master list.
struct KindSpec {
    float weight;  ///< Weight of one unit.
    int maxStack;  ///< Stack size.
};

/// A slot as (kind number, count).
using Slot = std::pair<int, int>;

/// Appends its label to a shared log each time its event is raised.
class EventRecorder final : public Quillfen::Events::IEventListener {
public:
    EventRecorder(std::vector<std::string>& log, std::string label) : log(&log), label(std::move(label)) {}
    void OnEventRaised() override { log->push_back(label); }

private:
    std::vector<std::string>* log;
    std::string label;
};

/// Labels: "update", "text", "full", "weight".
class Bag {
public:
    Bag(float maxWeight, float maxSlots, const std::vector<KindSpec>& specs)
        : inventory(std::make_shared<Quillfen::Player::Inventory>()),
          list(std::make_shared<Quillfen::Player::ItemList>()),
          update(std::make_shared<Quillfen::Events::GameEvent>()),
          textBox(std::make_shared<Quillfen::Events::GameEvent>()),
          audioFull(std::make_shared<Quillfen::Events::GameEvent>()),
          audioWeight(std::make_shared<Quillfen::Events::GameEvent>()),
          updateRecorder(raised, "update"),
          textRecorder(raised, "text"),
          fullRecorder(raised, "full"),
          weightRecorder(raised, "weight") {
        for (std::size_t i = 0; i < specs.size(); ++i) {
            auto kind = std::make_shared<Quillfen::Player::Item>();
            kind->ID = static_cast<int>(i);
            kind->Weight = specs[i].weight;
            kind->MaxStack = specs[i].maxStack;
            list->AllItems.emplace_back(kind);
            kinds.push_back(std::move(kind));
        }
        inventory->MaxItemWeight = maxWeight;
        inventory->MaxItemSlotsAvailable = maxSlots;
        inventory->AllItems = list;
        inventory->UpdateInventoryGameEvent = update;
        inventory->TextBoxUpdate = textBox;
        inventory->AudioInventoryFull = audioFull;
        inventory->AudioInventoryWeight = audioWeight;
        update->Listeners.push_back(&updateRecorder);
        textBox->Listeners.push_back(&textRecorder);
        audioFull->Listeners.push_back(&fullRecorder);
        audioWeight->Listeners.push_back(&weightRecorder);
    }

    Bag(const Bag&) = delete;
    Bag& operator=(const Bag&) = delete;

    /// Adds each slot's units one by one, then forgets the events and message.
    void Fill(const std::vector<Slot>& slots) {
        for (const auto& [kind, count] : slots)
            for (int i = 0; i < count; ++i) inventory->AddItem(kind);
        raised.clear();
        inventory->ErrorMessage.clear();
    }

    /// The slots as (kind number, count), in slot order.
    std::vector<Slot> Slots() const {
        std::vector<Slot> out;
        for (std::size_t i = 0; i < inventory->Item.size(); ++i)
            out.emplace_back(inventory->Item[i] ? inventory->Item[i]->ID : -1, inventory->ItemCount[i]);
        return out;
    }

    std::shared_ptr<Quillfen::Player::Inventory> inventory;
    std::shared_ptr<Quillfen::Player::ItemList> list;
    std::vector<std::shared_ptr<Quillfen::Player::Item>> kinds;
    std::shared_ptr<Quillfen::Events::GameEvent> update, textBox, audioFull, audioWeight;
    std::vector<std::string> raised;  ///< Labels of the raised events, in order.

private:
    EventRecorder updateRecorder, textRecorder, fullRecorder, weightRecorder;
};

/// The master list most tests use.
inline std::vector<KindSpec> StandardKinds() {
    return {
        {1.0f, 3},   // 0
        {1.0f, 3},   // 1
        {1.0f, 3},   // 2
        {1.0f, 1},   // 3: does not stack
        {4.5f, 5},   // 4: heavy
        {8.5f, 1},   // 5: heavier
        {0.5f, 10},  // 6: light, stacks high
    };
}

}  // namespace QuillfenTest
