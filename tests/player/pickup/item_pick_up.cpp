// Picking items up: a tap walks the mother there, the next contact of any item
// takes one unit into the bag if a walk to an item was under way.
#include "player/pickup/item_pick_up.h"

#include <gtest/gtest.h>

#include "engine/core/pointer_event_data.h"
#include "tests/inventory/item_world.h"

namespace {

using Engine::Vector3;
using QuillfenTest::ItemWorld;
using QuillfenTest::Slot;

// Delivers one press to every component on the item, in the order FindComponents lists them. An
// item from AddItem carries both the game's and the tutorial's pick-up component, so both hear the
// tap and the InTutorial flag settles which of them acts.
void TapOn(Engine::GameObject& item) {
    Engine::PointerEventData press;
    std::vector<Engine::Component*> all;
    item.FindComponents(all);
    for (Engine::Component* c : all) c->OnPointerDown(press);
}

TEST(ItemPickUp, EachTapTakesOneUnitAndTheLastRemovesTheItem) {
    ItemWorld w;
    Engine::GameObject& bread = w.AddItem("Bread", 0, {6, 0.3f, 4}, 2);
    TapOn(bread);
    EXPECT_TRUE(w.pickingUp->IsPickingUp);
    EXPECT_TRUE(w.mother->IsMoving);
    w.WalkOut();
    EXPECT_LT(glm::distance(w.mother->placement().position(), Vector3(6, 0, 4)), 0.6f);
    // A Slot reads as kind, then amount: one unit of kind 0 is in the bag, and one of the bread's
    // two units still lies on the ground.
    EXPECT_EQ(w.bag.Slots(), (std::vector<Slot>{{0, 1}}));
    EXPECT_FALSE(w.pickingUp->IsPickingUp);
    ASSERT_TRUE(w.world.Find("Bread")) << "one unit is left";

    // standing in the trigger takes nothing without a tap
    w.Frames(20);
    EXPECT_EQ(w.bag.Slots(), (std::vector<Slot>{{0, 1}}));

    // She already stands inside the bread's trigger, so no new entry will come. The take has to
    // work from the contact that is still going on, and three frames are enough for it.
    TapOn(bread);
    w.Frames(3);
    EXPECT_EQ(w.bag.Slots(), (std::vector<Slot>{{0, 2}}));
    EXPECT_EQ(w.world.Find("Bread"), nullptr);
}

TEST(ItemPickUp, AFullBagRefusesKeepsTheItemAndClearsTheFlag) {
    ItemWorld w;
    // The sack is of kind 4, which none of these slots holds, so it cannot stack and would need a
    // sixth slot.
    w.bag.Fill({{0, 1}, {1, 1}, {2, 1}, {3, 1}, {6, 1}});  // five slots of five
    Engine::GameObject& heavy = w.AddItem("Sack", 4, {9, 0.3f, 5});
    TapOn(heavy);
    w.WalkOut();
    EXPECT_EQ(w.bag.inventory->ErrorMessage, "Too many items");
    EXPECT_EQ(w.bag.Slots().size(), 5u);
    EXPECT_NE(w.world.Find("Sack"), nullptr);
    // A refused take must lower the flag as well. Were it left up, the next item touched would be
    // taken without a tap.
    EXPECT_FALSE(w.pickingUp->IsPickingUp);
}

// The flag only says that a walk to some item is under way, not which item was tapped, so
// whichever item is touched first uses it up.
TEST(ItemPickUp, AnyItemTouchedFirstTakesTheUnitAndEndsTheWalk) {
    ItemWorld w;
    Engine::GameObject& far = w.AddItem("Apple", 1, {10, 0.3f, -4});
    w.AddItem("Berries", 2, {-8, 0.3f, 0});
    TapOn(far);
    // the child (any collider) walks into the berries while the mother is on her way
    Engine::GameObject& child = w.world.CreateGameObject("Child");
    // Placed straight into the berries, far from the mother's path to the apple, so their contact
    // comes long before she arrives.
    child.placement().SetPosition({-8, 0, 0});
    child.AddComponent<Engine::Physics::CapsuleCollider>().radius = 0.2f;
    w.WalkOut();
    EXPECT_EQ(w.bag.Slots(), (std::vector<Slot>{{2, 1}}));
    EXPECT_NE(w.world.Find("Apple"), nullptr) << "the apple is reached with the flag already cleared";
    EXPECT_EQ(w.world.Find("Berries"), nullptr);
}

// The counterpart of tapping the bread while standing in it: an ongoing contact counts for the
// item that was tapped, but not for another one she happens to stand in.
TEST(ItemPickUp, AnItemSheStandsInIsNotTakenOnTheWayToAnother) {
    ItemWorld w;
    w.AddItem("Dropped", 3, ItemWorld::kMotherStart + Vector3(0, 0.3f, 0));  // as a drop at her feet leaves it
    // These frames use up the dropped item's first contact while the flag is still down. Without
    // them that contact would fall after the tap and the item would be taken as a fresh touch.
    w.Frames(5);
    Engine::GameObject& far = w.AddItem("Apple", 1, {10, 0.3f, -4});
    TapOn(far);
    w.WalkOut();
    EXPECT_EQ(w.bag.Slots(), (std::vector<Slot>{{1, 1}}));
    EXPECT_NE(w.world.Find("Dropped"), nullptr);
    EXPECT_EQ(w.world.Find("Apple"), nullptr);
}

// Both components sit on the same item and meet the same contact. One unit in the bag, counted by
// one component and not by the other, shows that they never take twice.
TEST(ItemPickUp, TheGameAndTheTutorialComponentsTakeTurns) {
    struct Case {
        bool inTutorial;
        const char* what;
    };
    for (const Case c : {Case{false, "game"}, Case{true, "tutorial"}}) {
        ItemWorld w;
        w.inTutorial->InTutorial = c.inTutorial;
        Engine::GameObject& item = w.AddItem("Herbs", 6, ItemWorld::kMotherStart + Vector3(0, 0.3f, 0), 3);
        // Raised by hand before the first frame, so the item's first contact with her already
        // finds the flag up. Three frames still take just one of the three units, because the
        // first take lowers it.
        w.pickingUp->IsPickingUp = true;
        w.Frames(3);
        auto* game = item.FindComponent<Quillfen::Player::AddItemClickAndRemove>();
        auto* tutorial = item.FindComponent<Quillfen::Player::PickUpItemTutorial>();
        EXPECT_EQ(w.bag.Slots(), (std::vector<Slot>{{6, 1}})) << c.what;
        EXPECT_EQ(game->addedAmount, c.inTutorial ? 0 : 1) << c.what;
        EXPECT_EQ(tutorial->addedAmount, c.inTutorial ? 1 : 0) << c.what;
    }
}

// Calls AddAndRemove directly, with no tap or contact. The weight goes from 8.5 to 13 and then
// 17.5; a third sack would make 22, over the limit of 20. That take is refused and leaves its unit
// on the ground, yet the tutorial step is raised all the same.
TEST(ItemPickUp, TheTutorialPickUpTakesItsStepAfterEveryTakeAddedOrNot) {
    ItemWorld w;
    w.inTutorial->InTutorial = true;
    w.bag.Fill({{5, 1}});  // 8.5 of 20
    Engine::GameObject& item = w.AddItem("Sack", 4, {8, 0.3f, 3}, 3);  // 4.5 each: two fit, the third does not
    auto* pickUp = item.FindComponent<Quillfen::Player::PickUpItemTutorial>();
    auto& gate = w.world.CreateGameObject("Tutorial").AddComponent<QuillfenTest::StepGate>();
    pickUp->Continue = Engine::Ref<Engine::Component>(&gate);
    pickUp->RaiseEventInt = 7;
    for (int take = 0; take < 3; ++take) pickUp->AddAndRemove();
    EXPECT_EQ(gate.steps, (std::vector<int>{7, 7, 7}));
    EXPECT_EQ(pickUp->addedAmount, 2);
    EXPECT_EQ(w.bag.inventory->ErrorMessage, "Too much weight");
    EXPECT_NE(w.world.Find("Sack"), nullptr);
}

TEST(ItemPickUp, AUsedPressWalksNobody) {
    ItemWorld w;
    Engine::GameObject& item = w.AddItem("Bread", 0, {6, 0.3f, 4});
    Engine::PointerEventData used;
    used.used = true;
    item.FindComponent<Quillfen::Player::AddItemClickAndRemove>()->OnPointerDown(used);
    EXPECT_FALSE(w.pickingUp->IsPickingUp);
    EXPECT_FALSE(w.mother->IsMoving);
}

// The same press is sent twice and each delivery adds one unit, which gives a single slot of kind
// 1 holding 2.
TEST(AddItemClick, ATapAddsWithoutWalkingOrRemoving) {
    ItemWorld w;
    Engine::GameObject& well = w.world.CreateGameObject("Shelf");
    auto& click = well.AddComponent<Quillfen::Player::AddItemClick>();
    click.Item = w.bag.kinds[1];
    click.Inventory = w.bag.inventory;
    Engine::PointerEventData press;
    click.OnPointerDown(press);
    click.OnPointerDown(press);
    EXPECT_EQ(w.bag.Slots(), (std::vector<Slot>{{1, 2}}));
    EXPECT_FALSE(w.mother->IsMoving);
    EXPECT_FALSE(w.pickingUp->IsPickingUp);
}

}  // namespace
