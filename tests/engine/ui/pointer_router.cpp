// Pointer events: what reaches which object, in which order, with which data,
// from touches injected into the input state and delivered by stepping the World.
#include "engine/ui/pointer_router.h"

#include <gtest/gtest.h>

#include "engine/reflect/type_info.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_test_world.h"

using namespace Engine;
using namespace Engine::UI;
using UITest::PointerLog;
using Lines = std::vector<std::string>;

namespace {

constexpr float kFrame = 1.0f / 60;

/// A world with an event system and one canvas covering an 800 x 600 screen.
struct Scene {
    // The world is declared first because the canvas is made in it. Members are destroyed in
    // reverse order, so the router goes before the world and the destructor has to take it out of
    // the world first.
    std::unique_ptr<World> world = UITest::MakeWorld(800, 600);
    PointerRouter events;
    Canvas& canvas = UITest::MakeCanvas(*world);
    Scene() { world->AddSystem(events); }
    ~Scene() { world->RemoveSystem(events); }

    /// An image widget with a PointerLog.
    GameObject& Widget(const std::string& name, Vector2 at, Vector2 size, GameObject* parent = nullptr) {
        // Without a parent the widget goes straight under the canvas. The image gives the pointer
        // something to hit and the log records what arrives.
        LayoutBox& rt = UITest::MakeWidget(*world, parent ? *parent : *canvas.entity(), name, at, size);
        rt.entity()->AddComponent<Image>();
        rt.entity()->AddComponent<PointerLog>();
        return *rt.entity();
    }
    // Each call is one whole frame: the touch is put into the input state, then the step delivers
    // it. To have two fingers change in the same frame, a test calls UITest::Touch itself and
    // steps once.
    void Touch(Vector2 at, TouchPhase phase, int finger = 0) {
        UITest::Touch(*world, finger, at, phase);
        world->Step(kFrame);
    }
    /// A tap: down in one frame, up in the next.
    void Tap(Vector2 at) {
        Touch(at, TouchPhase::Began);
        Touch(at, TouchPhase::Ended);
    }
    // The log is shared by the PointerLog components, so taking the lines also empties it, and
    // each check sees just the events since the one before.
    Lines Take() { return std::exchange(PointerLog::Lines(), {}); }
};

TEST(UIEventSystem, TapPressesReleasesAndClicksTheWidget) {
    Scene s;
    s.Widget("Back", {0, 0}, {800, 600});
    s.Widget("Card", {100, 100}, {200, 100});
    // The point lies inside both widgets. Card is the later sibling and so on top, and Back hears
    // nothing.
    s.Touch({150, 150}, TouchPhase::Began);
    EXPECT_EQ(s.Take(), (Lines{"Card.Down"}));
    EXPECT_EQ(PointerLog::Last().position, (Vector2{150, 150}));
    EXPECT_EQ(PointerLog::Last().pressPosition, (Vector2{150, 150}));
    EXPECT_EQ(PointerLog::Last().pointerPress.Get(), s.world->Find("Card"));
    EXPECT_FALSE(PointerLog::Last().hasWorldHit);
    // The finger has moved by (2, 1), which is under the drag threshold, so the release gives a
    // click and no drag events. The press position stays where the finger came down.
    s.Touch({152, 151}, TouchPhase::Ended);
    EXPECT_EQ(s.Take(), (Lines{"Card.Up", "Card.Click"}));
    EXPECT_EQ(PointerLog::Last().position, (Vector2{152, 151}));
    EXPECT_EQ(PointerLog::Last().pressPosition, (Vector2{150, 150}));
}

TEST(UIEventSystem, ReleasingElsewhereIsNoClick) {
    Scene s;
    s.Widget("A", {0, 0}, {100, 100});
    s.Widget("B", {200, 0}, {100, 100});
    s.Touch({50, 50}, TouchPhase::Began);
    // A jump of 200 pixels in one frame both begins the drag and delivers its first movement.
    UITest::Touch(*s.world, 0, {250, 50}, TouchPhase::Moved);
    s.world->Step(kFrame);
    s.Touch({250, 50}, TouchPhase::Ended);
    // The release goes to where the press was; B, under the finger at the end, gets nothing.
    EXPECT_EQ(s.Take(), (Lines{"A.Down", "A.BeginDrag", "A.Drag", "A.Up", "A.EndDrag"}));
}

TEST(UIEventSystem, DragsBeginPastTheThresholdAndEndAfterTheClick) {
    Scene s;
    s.Widget("Slot", {0, 0}, {400, 400});
    s.Touch({100, 100}, TouchPhase::Began);
    s.Touch({105, 100}, TouchPhase::Moved);  // under the 10-pixel threshold
    EXPECT_EQ(s.Take(), (Lines{"Slot.Down"}));
    // The threshold is measured from the press, 15 pixels away by now, while delta is measured
    // from the frame before: 115 - 105 = 10.
    s.Touch({115, 100}, TouchPhase::Moved);
    EXPECT_EQ(s.Take(), (Lines{"Slot.BeginDrag", "Slot.Drag"}));
    EXPECT_EQ(PointerLog::Last().delta, (Vector2{10, 0}));
    s.Touch({115, 100}, TouchPhase::Stationary);  // no movement, no drag event
    s.Touch({130, 140}, TouchPhase::Moved);
    // A single drag line for two frames shows that the stationary one sent nothing. The delta is
    // (130 - 115, 140 - 100) = (15, 40).
    EXPECT_EQ(s.Take(), (Lines{"Slot.Drag"}));
    EXPECT_EQ(PointerLog::Last().position, (Vector2{130, 140}));
    EXPECT_EQ(PointerLog::Last().delta, (Vector2{15, 40}));
    EXPECT_EQ(PointerLog::Last().pressPosition, (Vector2{100, 100}));
    // The finger is still over the widget it pressed, so a click comes even after a drag, between
    // the release and the end of the drag.
    s.Touch({130, 140}, TouchPhase::Ended);
    EXPECT_EQ(s.Take(), (Lines{"Slot.Up", "Slot.Click", "Slot.EndDrag"}));
}

TEST(UIEventSystem, CancelledTouchesEndWithoutAClick) {
    Scene s;
    s.Widget("Slot", {0, 0}, {400, 400});
    s.Touch({100, 100}, TouchPhase::Began);
    s.Touch({150, 100}, TouchPhase::Moved);
    // The finger is over the slot as it would be for a click, but cancelling sends just the
    // release and the end of the drag, so a handler can still undo its pressed or dragging state.
    s.Touch({150, 100}, TouchPhase::Canceled);
    EXPECT_EQ(s.Take(), (Lines{"Slot.Down", "Slot.BeginDrag", "Slot.Drag", "Slot.Up", "Slot.EndDrag"}));

    // A finger that vanishes from the input (a recording that starts over) is cancelled too.
    s.Touch({100, 100}, TouchPhase::Began);
    // Replacing the whole input state drops the touch without an Ended or Canceled phase. The
    // router has to notice that a finger it follows is gone. There was no movement, so there is no
    // drag to end.
    s.world->input() = InputState{};
    s.world->Step(kFrame);
    EXPECT_EQ(s.Take(), (Lines{"Slot.Down", "Slot.Up"}));
}

TEST(UIEventSystem, ATapBetweenTwoFramesIsStillATap) {
    Scene s;
    s.Widget("Card", {0, 0}, {100, 100});
    // The router sees this finger for the first time when it is already up. It sends the press,
    // release and click together in that one frame, so quick taps are not lost at low frame rates.
    s.Touch({50, 50}, TouchPhase::Ended);
    EXPECT_EQ(s.Take(), (Lines{"Card.Down", "Card.Up", "Card.Click"}));
}

TEST(UIEventSystem, TheUsedFlagPassesFromHandlerToHandlerOfOneEvent) {
    Scene s;
    GameObject& ground = s.Widget("Ground", {0, 0}, {800, 600});
    // The first log has to be set up before the second is added, while a lookup by type can find
    // just one. Handlers on an object hear an event in the order of their components.
    ground.FindComponent<PointerLog>()->label = "first";
    ground.FindComponent<PointerLog>()->markUsed = true;
    ground.AddComponent<PointerLog>().label = "second";
    s.Tap({10, 10});
    // Each event starts unused; the first handler marks it for the second.
    EXPECT_EQ(s.Take(), (Lines{"first.Down", "second.Down (used)", "first.Up", "second.Up (used)", "first.Click",
                               "second.Click (used)"}));

    // Disabled components get nothing.
    ground.FindComponent<PointerLog>()->SetEnabled(false);
    // With the first handler disabled nobody marks the event, so the second one sees it unused.
    s.Tap({10, 10});
    EXPECT_EQ(s.Take(), (Lines{"second.Down", "second.Up", "second.Click"}));
}

TEST(UIEventSystem, TheTopmostTargetTakesThePointer) {
    Scene s;
    s.Widget("Lower", {0, 0}, {200, 200});
    GameObject& upper = s.Widget("Upper", {0, 0}, {200, 200});
    // Both widgets cover the same square, so every tap at (50, 50) tests which of them wins. Each
    // case below undoes its change before the next, so that one cause at a time decides the
    // result.
    s.Tap({50, 50});
    EXPECT_EQ(s.Take(), (Lines{"Upper.Down", "Upper.Up", "Upper.Click"})) << "later siblings are on top";

    upper.placement().SetSiblingIndex(0);
    s.Tap({50, 50});
    EXPECT_EQ(s.Take(), (Lines{"Lower.Down", "Lower.Up", "Lower.Click"})) << "sibling order is drawing order";
    upper.placement().SetSiblingIndex(1);

    // The image is still drawn in this case. Whether it takes the pointer is a separate setting
    // from whether it is visible.
    upper.FindComponent<Image>()->raycastTarget = false;
    s.Tap({50, 50});
    EXPECT_EQ(s.Take(), (Lines{"Lower.Down", "Lower.Up", "Lower.Click"})) << "not a raycast target";
    upper.FindComponent<Image>()->raycastTarget = true;

    upper.SetActive(false);
    s.Tap({50, 50});
    EXPECT_EQ(s.Take(), (Lines{"Lower.Down", "Lower.Up", "Lower.Click"})) << "inactive";
    upper.SetActive(true);

    upper.AddComponent<CanvasGroup>().blocksRaycasts = false;
    s.Tap({50, 50});
    EXPECT_EQ(s.Take(), (Lines{"Lower.Down", "Lower.Up", "Lower.Click"})) << "group lets the pointer through";
    upper.FindComponent<CanvasGroup>()->blocksRaycasts = true;

    // A canvas of higher sorting order is on top of this one, whatever the order they were made in.
    Canvas& overlay = UITest::MakeCanvas(*s.world, "Overlay", 5);
    // The popup covers just the lower left 100 pixels of the overlay. The tap at (150, 150) misses
    // it and falls through to the canvas below, where Upper is on top again.
    s.Widget("Popup", {0, 0}, {100, 100}, overlay.entity().Get());
    s.Tap({50, 50});
    EXPECT_EQ(s.Take(), (Lines{"Popup.Down", "Popup.Up", "Popup.Click"}));
    s.Tap({150, 150});
    EXPECT_EQ(s.Take(), (Lines{"Upper.Down", "Upper.Up", "Upper.Click"}));
}

TEST(UIEventSystem, ButtonsClickWhileInteractableAndTakeTheirChildrensPresses) {
    Scene s;
    GameObject& object = s.Widget("Continue", {100, 100}, {200, 80});
    Button& button = object.AddComponent<Button>();
    auto& log = *object.FindComponent<PointerLog>();
    // The wired call names its target and a method found by reflection. The log was added before
    // the button, so it hears the click first and the button's response comes after it: Click,
    // then Clicked.
    button.onClick.calls.push_back({Ref<Object>(&log), UITest::Types().Find<PointerLog>()->FindMethod("Clicked"), {}});
    // A label over the button, as buttons have.
    LayoutBox& label = UITest::MakeWidget(*s.world, object, "Label", {10, 10}, {180, 60});
    label.entity()->AddComponent<Text>().text = "Continue";

    // The point is inside the label, which has no pointer handler of its own. The press therefore
    // goes up to the parent that has one, and the button reacts as if it had been hit directly.
    s.Touch({200, 140}, TouchPhase::Began);
    EXPECT_TRUE(button.isPressed());
    // The button shows its state through the image's tint and leaves the authored colour alone.
    EXPECT_EQ(object.FindComponent<Image>()->tint, button.colors.pressedColor);
    s.Touch({200, 140}, TouchPhase::Ended);
    EXPECT_EQ(s.Take(), (Lines{"Continue.Down", "Continue.Up", "Continue.Click", "Continue.Clicked"}));
    EXPECT_EQ(object.FindComponent<Image>()->tint, button.colors.normalColor);

    // Not interactable: shown disabled, no click response, but it still takes
    // the pointer and its object's other components still hear it.
    button.interactable = false;
    // The missing Clicked line is the wired response being held back. Click still appears, because
    // the log hears the event independently of the button.
    s.Tap({200, 140});
    EXPECT_EQ(s.Take(), (Lines{"Continue.Down", "Continue.Up", "Continue.Click"}));
    EXPECT_EQ(object.FindComponent<Image>()->tint, button.colors.disabledColor);
    EXPECT_FALSE(button.isPressed());
}

TEST(UIEventSystem, WithNoWidgetUnderItThePointerReachesTheWorld) {
    Scene s;
    s.Widget("Hud", {0, 500}, {800, 100});
    GameObject& ground = s.world->CreateGameObject("Ground");
    ground.AddComponent<PointerLog>();
    int casts = 0;
    // The callback keeps references to the local counter and object, so it is replaced before the
    // test ends. It returns true when it has filled in a hit; dividing by 10 makes the results
    // easy to tell from screen positions, as (100, 200) becomes (10, 0, 20).
    s.events.SetWorldPointerTarget([&](Vector2 at, WorldPointerHit& hit) {
        ++casts;
        hit.object = &ground;
        hit.point = {at.x / 10, 0, at.y / 10};
        hit.normal = {0, 1, 0};
        return true;
    });

    s.Touch({100, 200}, TouchPhase::Began);
    EXPECT_EQ(s.Take(), (Lines{"Ground.Down"}));
    EXPECT_TRUE(PointerLog::Last().hasWorldHit);
    EXPECT_EQ(PointerLog::Last().worldPosition, (Vector3{10, 0, 20}));
    EXPECT_EQ(PointerLog::Last().pointerPress.Get(), &ground);
    // The world is asked again as the finger moves, so the hit follows the drag: 300 / 10 = 30.
    s.Touch({300, 200}, TouchPhase::Moved);
    EXPECT_EQ(s.Take(), (Lines{"Ground.BeginDrag", "Ground.Drag"}));
    EXPECT_EQ(PointerLog::Last().worldPosition, (Vector3{30, 0, 20}));
    s.Touch({300, 200}, TouchPhase::Ended);
    EXPECT_EQ(s.Take(), (Lines{"Ground.Up", "Ground.Click", "Ground.EndDrag"}));

    // A widget in the way keeps the world from being asked.
    casts = 0;
    // The Hud strip runs from y = 500 to 600 and takes this tap. The count was just reset, so it
    // would show even a single needless cast.
    s.Tap({100, 550});
    EXPECT_EQ(s.Take(), (Lines{"Hud.Down", "Hud.Up", "Hud.Click"}));
    EXPECT_EQ(casts, 0);
    EXPECT_TRUE(s.events.IsPointerOverUI({100, 550}));
    EXPECT_FALSE(s.events.IsPointerOverUI({100, 200}));

    // Nothing hit anywhere: nobody hears the tap.
    s.events.SetWorldPointerTarget([](Vector2, WorldPointerHit&) { return false; });
    // A target that returns false counts as no hit, whatever the hit structure holds.
    s.Tap({100, 200});
    EXPECT_EQ(s.Take(), Lines{});
}

TEST(UIEventSystem, EachFingerIsFollowedOnItsOwn) {
    Scene s;
    s.Widget("Left", {0, 0}, {400, 600});
    s.Widget("Right", {400, 0}, {400, 600});
    // Both fingers come down before a single step, and both presses are delivered in it, finger 0
    // first.
    UITest::Touch(*s.world, 0, {100, 100}, TouchPhase::Began);
    UITest::Touch(*s.world, 1, {600, 100}, TouchPhase::Began, false);
    s.world->Step(kFrame);
    EXPECT_EQ(s.Take(), (Lines{"Left.Down", "Right.Down"}));
    EXPECT_EQ(PointerLog::Last().pointerId, 1);
    // Lifting finger 1 must not end the press of finger 0, whose release and click come only in
    // the later frame.
    UITest::Touch(*s.world, 1, {600, 100}, TouchPhase::Ended);
    s.world->Step(kFrame);
    EXPECT_EQ(s.Take(), (Lines{"Right.Up", "Right.Click"}));
    UITest::Touch(*s.world, 0, {100, 100}, TouchPhase::Ended);
    s.world->Step(kFrame);
    EXPECT_EQ(s.Take(), (Lines{"Left.Up", "Left.Click"}));
    EXPECT_EQ(PointerLog::Last().pointerId, 0);
}

TEST(UIEventSystem, ACapturedPointerReachesNobodyAndCancelsThePressInProgress) {
    Scene s;
    s.Widget("Card", {100, 100}, {200, 100});
    s.Touch({150, 150}, TouchPhase::Began);
    EXPECT_EQ(s.Take(), (Lines{"Card.Down"}));
    s.world->input().CapturePointer(true);  // an overlay opens with the finger down
    // The capture takes effect at the next step, where the open press is ended by a release
    // without a click. Without that release the card would stay pressed.
    s.Touch({150, 150}, TouchPhase::Stationary);
    EXPECT_EQ(s.Take(), (Lines{"Card.Up"})) << "cancelled: no click";
    s.Touch({150, 150}, TouchPhase::Ended);
    // While the capture lasts, neither the old finger nor a new tap gets through.
    s.Tap({150, 150});
    EXPECT_EQ(s.Take(), (Lines{}));
    s.world->input().CapturePointer(false);
    // Nothing from the captured time lingers: the first tap after the capture ends is a full one.
    s.Tap({150, 150});
    EXPECT_EQ(s.Take(), (Lines{"Card.Down", "Card.Up", "Card.Click"}));
}

}  // namespace
