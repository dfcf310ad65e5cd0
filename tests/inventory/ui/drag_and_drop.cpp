// Dragging an item out of the slot row: the description panel, the 100-pixel
// rule and the drop at the mother's feet.
#include "inventory/ui/drag_and_drop.h"

#include <fstream>

#include <gtest/gtest.h>

#include "core/events/game_event.h"
#include "engine/core/pointer_event_data.h"
#include "localization/language.h"
#include "localization/localization_manager.h"
#include "tests/inventory/ui/slot_row.h"

namespace {

using Engine::Vector2;
using Engine::Vector3;
using QuillfenTest::Slot;

// Adds a DragAndDrop to the first widget of a three-widget row, with all it needs around it: a
// template to drop, a description panel, a home for the icon and a recorder on the drop cue. It
// keeps references into the ItemWorld, so the world must be declared before it.
struct Drag {
    explicit Drag(QuillfenTest::ItemWorld& w) : w(w), row(w, 3) {
        w.content.path();
        std::filesystem::create_directories(w.content.path() / "items");
        // WorldModel names this file relative to the world's content folder. The stream is a
        // temporary, closed at the end of the statement, so the template is complete on disk
        // before a drop reads it.
        std::ofstream(w.content.path() / "items/Bread.template")
            << R"({"objects": [{"id": 1, "name": "Dropped Bread", "components": []}]})";
        w.bag.kinds[0]->WorldModel = "items/Bread.template";
        w.bag.kinds[0]->AddHealthAmount = 6;
        w.bag.kinds[0]->AddStaminaAmount = 2.5f;
        w.bag.kinds[0]->AddMoralAmount = -1;
        Engine::GameObject& panelObject = w.world.CreateGameObject("Description");
        panel = &panelObject;
        panelObject.AddComponent<Engine::UI::LayoutBox>();
        description = &panelObject.AddComponent<Engine::UI::Text>();
        panelObject.SetActive(false);
        Engine::GameObject& origin = w.world.CreateGameObject("Icon Home");
        // The same point at which Run presses, so an icon back at (40, 30) has returned home.
        origin.placement().SetPosition({40, 30, 0});
        Engine::GameObject& widget = *row.updater->ItemSlots[0];
        // The widget is off while the component is added and wired; it wakes at the
        // SetActive(true) below with its fields in place.
        widget.SetActive(false);
        drag = &widget.AddComponent<DragAndDrop>();
        drag->ImageToMove = Engine::Ref<Engine::UI::Image>(&row.Icon(0));
        drag->Inventory = w.bag.inventory;
        drag->CurrentButton = Engine::Ref<Engine::UI::Button>(&row.Button(0));
        drag->ItemToDiscardPosition = 0;
        drag->ImageOriginPosition = Engine::Ref<Engine::GameObject>(&origin);
        drag->PositionOfPlayer = w.motherSlot;
        drag->AudioDrop = dropCue;
        drag->UpdateInventoryUI = w.bag.update;
        drag->ItemDescriptionPanel = Engine::Ref<Engine::GameObject>(panel);
        drag->ItemDescriptionText = Engine::Ref<Engine::UI::Text>(description);
        drag->DescriptionOffset = 120;
        widget.SetActive(true);
        dropCue->Listeners.push_back(&dropRecorder);
        // Away from both the world's origin and kMotherStart, so a drop at either of those would
        // fail the position check.
        w.mother->placement().SetPosition({3, 0, -2});
    }

    /// Presses at (40, 30), begins, moves by `by`, ends there.
    void Run(Vector2 by, bool checkMidway = false) {
        Engine::PointerEventData e;
        e.pressPosition = e.position = {40, 30};
        // The drag begins while position still equals pressPosition; only position moves
        // afterwards, so the two differ by exactly `by` when the drag ends.
        drag->OnBeginDrag(e);
        e.position += by;
        drag->OnDrag(e);
        if (checkMidway) Midway(e.position);
        drag->OnEndDrag(e);
    }
    // The state between OnDrag and OnEndDrag: the panel is open, the widget's button is shut so
    // the drag cannot also count as a press, the icon sits at the pointer and the panel
    // DescriptionOffset above it in y. With a move of (99, 0) the icon is at (139, 30) and the
    // panel at (139, 150).
    void Midway(Vector2 at) const {
        EXPECT_TRUE(panel->switchedOn());
        EXPECT_FALSE(row.Button(0).interactable);
        // The caller selected slot 1 beforehand, so -1 shows that starting a drag clears the
        // selection.
        EXPECT_EQ(w.bag.inventory->SelectedItemIndex, -1);
        EXPECT_EQ(Vector2(row.Icon(0).placement().position()), at);
        EXPECT_EQ(Vector2(panel->placement().position()), at + Vector2(0, 120));
    }

    QuillfenTest::ItemWorld& w;
    QuillfenTest::SlotRow row;
    DragAndDrop* drag = nullptr;
    Engine::GameObject* panel = nullptr;
    Engine::UI::Text* description = nullptr;
    std::shared_ptr<Quillfen::Events::GameEvent> dropCue = std::make_shared<Quillfen::Events::GameEvent>();
    std::vector<std::string> drops;
    QuillfenTest::EventRecorder dropRecorder{drops, "drop"};
};

TEST(DragAndDrop, TheDescriptionNamesTheItemAndItsEffectsInThePlayersLanguage) {
    struct Case {
        std::vector<Quillfen::Localization::Translation> table;
        const char* shown;
    };
    const Case cases[] = {
        {{{"ItemID_0", "Bread"}, {"stats_health", "Health"}, {"stats_stamina", "Stamina"}, {"stats_moral", "Morale"}},
         "Bread\nHealth: 6\nStamina: 2.5\nMorale: -1"},
        {{{"ItemID_0", "Brød"}, {"stats_health", "Helbred"}, {"stats_stamina", "Kræfter"}, {"stats_moral", "Humør"}},
         "Brød\nHelbred: 6\nKræfter: 2.5\nHumør: -1"},
    };
    for (const Case& c : cases) {
        Quillfen::Localization::Language language;
        language.Translations = c.table;
        Quillfen::Localization::LocalizationManager::Load(language);
        QuillfenTest::ItemWorld w;
        Drag d(w);  // its labels are looked up as it wakes
        w.bag.Fill({{0, 2}});
        Engine::PointerEventData e;
        // Beginning the drag is enough to fill the text, so the event needs no position and the
        // drag is not ended.
        d.drag->OnBeginDrag(e);
        EXPECT_EQ(d.description->text, c.shown);
    }
    Quillfen::Localization::LocalizationManager::UseResources(nullptr);  // the next test starts without a table
}

TEST(DragAndDrop, ShortDragsReturnTheIconLongOnesDropAUnitAtTheMother) {
    struct Case {
        Vector2 by;
        bool drops;
    };
    // The limit is inclusive: 99 pixels return the icon, exactly 100 drop the item. The move (-80,
    // 80) stays under 100 on each axis, but its length is about 113, so it drops too.
    for (const Case c : {Case{{99, 0}, false}, Case{{0, -60}, false}, Case{{100, 0}, true}, Case{{-80, 80}, true}}) {
        QuillfenTest::ItemWorld w;
        Drag d(w);
        w.bag.Fill({{0, 2}, {1, 1}});
        w.bag.inventory->SelectedItemIndex = 1;
        d.Run(c.by, true);
        EXPECT_EQ(Vector2(d.row.Icon(0).placement().position()), Vector2(40, 30)) << "the icon goes home";
        EXPECT_FALSE(d.panel->switchedOn());
        EXPECT_TRUE(d.row.Button(0).interactable);
        // A drop takes one unit, not the whole stack: two of kind 0 become one, and the second
        // slot is left as it was.
        EXPECT_EQ(w.bag.Slots(), (c.drops ? std::vector<Slot>{{0, 1}, {1, 1}} : std::vector<Slot>{{0, 2}, {1, 1}}));
        EXPECT_EQ(d.drops.size(), c.drops ? 1u : 0u);
        Engine::GameObject* dropped = w.world.Find("Dropped Bread");
        ASSERT_EQ(dropped != nullptr, c.drops);
        if (dropped) EXPECT_EQ(dropped->placement().position(), Vector3(3, 0, -2));
    }
}

// The bag is never filled here, so even 300 pixels, well past the limit, raise no cue, create no
// object and write no description.
TEST(DragAndDrop, AnEmptyWidgetDropsNothing) {
    QuillfenTest::ItemWorld w;
    Drag d(w);
    d.Run({300, 0});
    EXPECT_TRUE(d.drops.empty());
    EXPECT_EQ(w.world.Find("Dropped Bread"), nullptr);
    EXPECT_TRUE(d.description->text.empty());
}

}  // namespace
