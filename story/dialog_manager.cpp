/*
 * Places speech bubbles over their speakers and passes dialogs on to them. Each frame the bubbles
 * are first pinned and clamped to the screen, and only then is the kid's container moved off the
 * mother's buttons. Between frames, the two Display overloads feed the bubbles: the routine types
 * out a line, the plain call shows options and keeps the chooser in callback until ConfirmChoice
 * uses it. The flag deleteOld carries over from one line to the next whether the kid's old text
 * has to go.
 */
#include "story/dialog_manager.h"

#include <algorithm>
#include <cmath>

#include "encounters/speech_bubbles.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/reflect/describe.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"

namespace Quillfen::Story {

using Encounters::SpeechBubbles;
using Engine::GameObject;
using Engine::Vector3;
using Engine::UI::LayoutBox;

namespace {

void SetActive(GameObject* object, bool value) {
    if (object) object->SetActive(value);
}

/// The element's rectangle as drawn on the screen (its bottom-left corner and its size there).
Engine::UI::Rect OverlapRect(LayoutBox& element) {
    // Corner 0 serves as the bottom-left and corner 2 as the top-right; these two opposite corners
    // are enough for an upright rectangle.
    const std::array<Vector3, 4> corners = element.WorldCorners();
    return {{corners[0].x, corners[0].y}, {corners[2].x - corners[0].x, corners[2].y - corners[0].y}};
}

}  // namespace

void DialogManager::OnSetup() {
    mainCamera = Engine::Camera::Main(world());
    buttons.reserve(8);
}

void DialogManager::OnFrame() {
    if (SpeechBubbles* mother = MotherDialog.Get()) UpdatePosition(*mother);
    if (SpeechBubbles* kid = KidDialog.Get()) UpdatePosition(*kid);
    if (SpeechBubbles* other = OtherDialog.Get(); other && other->Target) UpdatePosition(*other);
    // Has to follow the pinning above: a pinned container starts each frame from its speaker's
    // position, so shifts made here do not add up over frames.
    if (KidDialog && MotherDialog) AvoidOther(*KidDialog, *MotherDialog);
}

void DialogManager::UpdatePosition(SpeechBubbles& info) {
    if (info.CurrentType == DialogType::Choice) return;
    GameObject* target = info.Target.Get();
    GameObject* container = info.DialogContainer.Get();
    Engine::Camera* camera = mainCamera.Get();
    if (!target || !container || !camera) return;
    Vector3 screen = camera->ToScreen(target->placement().position());
    if (screen.z < 0) {
        // Behind the camera the projection comes out mirrored: turn it back and drop it to the bottom edge,
        // where KeepOnScreen holds the bubble, so it still points the way to turn.
        screen.x = static_cast<float>(Engine::Screen::width()) - screen.x;
        screen.y = 0;
    }
    // Placed before KeepOnScreen, which measures the container's corners where they now are.
    container->placement().SetPosition({screen.x, screen.y, 0});
    if (LayoutBox* rect = container->FindComponent<LayoutBox>()) KeepOnScreen(*rect);
}

void DialogManager::KeepOnScreen(LayoutBox& container) {
    const Engine::UI::Canvas* canvas = container.entity()->FindComponentAbove<Engine::UI::Canvas>();
    if (!canvas) return;
    // The scale turns canvas units into screen pixels, the unit of the corners below: a margin of
    // 20 at scale 1.5 is 30 pixels. A negative margin counts as 0.
    const float scale = canvas->scale();
    const Engine::Vector2 screen = canvas->rect().size * scale;
    const float margin = std::max(0.0f, ScreenMargin) * scale;
    const std::array<Vector3, 4> corners = container.WorldCorners();
    const float left = corners[0].x, bottom = corners[0].y, right = corners[2].x, top = corners[2].y;
    float dx = 0, dy = 0;
    // With a screen 1920 wide and a margin of 30, a right edge at 1950 gives dx = -60. If the left
    // edge was at 10 it would land at -50, so the next test replaces dx with 20 and the left edge
    // ends at 30.
    if (right > screen.x - margin) dx = screen.x - margin - right;
    if (left + dx < margin) dx = margin - left;  // wider than the screen: the start of the line stays in view
    // The same in height: the bottom test comes second and wins, so a container that is too tall
    // runs out at the top.
    if (top > screen.y - margin) dy = screen.y - margin - top;
    if (bottom + dy < margin) dy = margin - bottom;
    if (dx != 0 || dy != 0) container.placement().Translate({dx, dy, 0});
}

bool DialogManager::RectOverlap(LayoutBox& rectTrans1, LayoutBox& rectTrans2) {
    const Engine::UI::Rect a = OverlapRect(rectTrans1), b = OverlapRect(rectTrans2);
    return a.min.x < b.min.x + b.size.x && b.min.x < a.min.x + a.size.x && a.min.y < b.min.y + b.size.y &&
           b.min.y < a.min.y + a.size.y;
}

void DialogManager::AvoidOther(SpeechBubbles& info, SpeechBubbles& other) {
    GameObject* mine = info.ContainerInUse();
    GameObject* theirs = other.ContainerInUse();
    // A hidden container neither gives way nor has to be avoided.
    if (!mine || !theirs || !mine->switchedOn() || !theirs->switchedOn()) return;
    LayoutBox* rectI = mine->FindComponent<LayoutBox>();
    LayoutBox* rectO = theirs->FindComponent<LayoutBox>();
    if (!rectI || !rectO) return;
    buttons.clear();
    theirs->FindComponentsBelow<Engine::UI::Button>(buttons);
    for (Engine::UI::Button* button : buttons) {
        LayoutBox* rectB = button->entity()->FindComponent<LayoutBox>();
        // The overlap is tested against the single button, but the shift below is worked out from
        // the whole container that holds it.
        if (!rectB || !RectOverlap(*rectI, *rectB)) continue;
        const Vector3 i = mine->placement().position(), o = theirs->placement().position();
        const Engine::Vector2 size = rectO->rect().size;
        // The candidates lie half the other container's size from its position, on the side where
        // this one already is. With this one at (760, 500), the other at (900, 560) and a size of
        // 400 by 200, they are x = 700 and y = 460; moving 40 in y is shorter than 60 in x, so
        // only y changes. A tie also goes to y.
        const float x = o.x > i.x ? o.x - size.x / 2 : o.x + size.x / 2;
        const float y = o.y > i.y ? o.y - size.y / 2 : o.y + size.y / 2;
        if (std::abs(x - i.x) < std::abs(y - i.y)) mine->placement().SetPosition({x, i.y, i.z});
        else mine->placement().SetPosition({i.x, y, i.z});
        return;
    }
}

Engine::Routine DialogManager::Display(Dialog dialog, NextCallback next) {
    // Set by the mother's previous line. The kid's old text is cleared before any new line starts,
    // whoever speaks it.
    if (deleteOld) {
        if (SpeechBubbles* kid = KidDialog.Get()) {
            SetActive(kid->DialogContainer.Get(), false);
            if (Engine::UI::Text* words = kid->DialogButtonText.Get()) words->text.clear();
        }
        deleteOld = false;
    }
    // Source and type are copied out because the dialog is moved into the bubble before they are
    // needed again.
    const DialogSource source = dialog.DialogSource;
    SpeechBubbles* bubble = source == DialogSource::Mother ? MotherDialog.Get()
                            : source == DialogSource::Kid  ? KidDialog.Get()
                                                           : OtherDialog.Get();
    // Without a bubble for this speaker the routine ends here and next is not called.
    if (!bubble) co_return;
    const DialogType type = dialog.Type;
    co_await bubble->StartRoutine(bubble->Display(std::move(dialog), std::move(next)));
    if (source == DialogSource::Mother) {
        // Only hides the container and leaves its text in place, so that an option set shown next
        // can bring the kid's line back. A remark by the mother does not hide it.
        if (type == DialogType::Speech)
            if (SpeechBubbles* kid = KidDialog.Get()) SetActive(kid->DialogContainer.Get(), false);
        deleteOld = true;
    } else {
        deleteOld = false;
    }
}

void DialogManager::Display(const Dialog& dialog, OptionCallback chooser) {
    // Stored before the tests below, since both the immediate pick and a later ConfirmChoice call
    // it from here.
    callback = std::move(chooser);
    if (dialog.First() == "Next") {
        if (callback) callback(0);
        return;
    }
    if (dialog.DialogSource != DialogSource::Mother) return;
    if (SpeechBubbles* kid = KidDialog.Get()) {
        GameObject* container = kid->DialogContainer.Get();
        Engine::UI::Text* words = container ? container->FindComponentBelow<Engine::UI::Text>(true) : nullptr;
        // The kid's last line is shown again beside the options, unless its text has been cleared
        // or was never set.
        if (words && !words->text.empty()) {
            kid->Next = nullptr;
            container->SetActive(true);
        }
    }
    // The mother's bubble gets an empty callback because the choice comes back through
    // ConfirmChoice, which calls the stored one.
    if (SpeechBubbles* mother = MotherDialog.Get()) mother->Display(dialog, OptionCallback{});
}

void DialogManager::ConfirmChoice(int id) {
    // Both containers are hidden before the callback runs: it may show the next dialog at once,
    // and hiding afterwards would take that one away.
    if (SpeechBubbles* kid = KidDialog.Get()) SetActive(kid->DialogContainer.Get(), false);
    if (SpeechBubbles* mother = MotherDialog.Get()) SetActive(mother->ChoiceContainer.Get(), false);
    if (callback) callback(id);
}

void DialogManager::DisplaySpeechBubble(Engine::Ref<Engine::UI::Button> Bubble) {
    if (Bubble) Bubble->SetEnabled(true);
}

void DialogManager::StopSpeechBubble(Engine::Ref<Engine::UI::Button> Bubble) {
    if (Bubble) Bubble->SetEnabled(false);
}

// Registers the authored fields and the methods called by name; callback, mainCamera and deleteOld
// are run-time state and stay out.
void DialogManager::Describe(Engine::TypeBuilder<DialogManager>& t) {
    t.Base<Engine::Component>();
    t.Field("MotherDialog", &DialogManager::MotherDialog);
    t.Field("KidDialog", &DialogManager::KidDialog);
    t.Field("OtherDialog", &DialogManager::OtherDialog);
    t.Field("ScreenMargin", &DialogManager::ScreenMargin);
    t.Method("ConfirmChoice", &DialogManager::ConfirmChoice);
    t.Method("DisplaySpeechBubble", &DialogManager::DisplaySpeechBubble);
    t.Method("StopSpeechBubble", &DialogManager::StopSpeechBubble);
}

}  // namespace Quillfen::Story
