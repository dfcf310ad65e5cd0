/*
 * Switches game objects on or off in answer to a raised event. The direction is fixed by the flag
 * each subclass passes to its base constructor, so the start and end classes share one handler and
 * differ only in that flag and in the event they listen to.
 */
#include "inventory/ui/show_hide_on_event.h"

#include "engine/reflect/describe.h"
#include "engine/ui/image.h"

namespace {

// An empty reference is skipped, so a component with only some of its objects assigned still
// switches the others.
void SetShown(const Engine::Ref<Engine::GameObject>& object, bool shown) {
    if (Engine::GameObject* o = object.Get()) o->SetActive(shown);
}

}  // namespace

void SplitItemButtons::OnEventRaised() {
    SetShown(OpenStats, !showSplit);
    SetShown(Splitbutton1, showSplit);
    SetShown(Splitbutton2, showSplit);
}

void FlashItem::OnEventRaised() {
    // The image's whole object is switched, not just the picture, so whatever else sits on that
    // object goes with it.
    if (Engine::UI::Image* image = ImageToFlash.Get()) SetShown(image->entity(), show);
}

void SplitItemButtonStart::Describe(Engine::TypeBuilder<SplitItemButtonStart>& t) {
    t.Base<Engine::Component>();
    t.Field("StartSplit", &SplitItemButtonStart::StartSplit);
    t.Field("OpenStats", &SplitItemButtonStart::OpenStats);
    t.Field("Splitbutton1", &SplitItemButtonStart::Splitbutton1);
    t.Field("Splitbutton2", &SplitItemButtonStart::Splitbutton2);
}

void SplitItemButtonEnd::Describe(Engine::TypeBuilder<SplitItemButtonEnd>& t) {
    t.Base<Engine::Component>();
    t.Field("EndSplit", &SplitItemButtonEnd::EndSplit);
    t.Field("OpenStats", &SplitItemButtonEnd::OpenStats);
    t.Field("Splitbutton1", &SplitItemButtonEnd::Splitbutton1);
    t.Field("Splitbutton2", &SplitItemButtonEnd::Splitbutton2);
}

void StartFlashItem::Describe(Engine::TypeBuilder<StartFlashItem>& t) {
    t.Base<Engine::Component>();
    t.Field("StartFlash", &StartFlashItem::StartFlash);
    t.Field("ImageToFlash", &StartFlashItem::ImageToFlash);
}

void EndFlashItem::Describe(Engine::TypeBuilder<EndFlashItem>& t) {
    t.Base<Engine::Component>();
    t.Field("EndFlash", &EndFlashItem::EndFlash);
    t.Field("ImageToFlash", &EndFlashItem::ImageToFlash);
}
