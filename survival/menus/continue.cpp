/*
 * Asks the save store in OnBegin whether the save exists and sets the button, its background and
 * its text from that one answer. A missing store counts as no save. A save written later does not
 * change the button by itself.
 */
#include "survival/menus/continue.h"

#include "engine/reflect/describe.h"

namespace Quillfen::UI {

void Continue::Describe(Engine::TypeBuilder<Continue>& t) {
    t.Base<Engine::Component>();
    t.Field("ContinueButton", &Continue::ContinueButton);
    t.Field("ContinueButtonBackGround", &Continue::ContinueButtonBackGround);
    t.Field("ContinueText", &Continue::ContinueText);
    t.Field("SaveManager", &Continue::SaveManager);
    t.Field("SaveID", &Continue::SaveID);
    t.Field("OnColor", &Continue::OnColor);
    t.Field("OffColor", &Continue::OffColor);
    t.Method("ContinueSave", &Continue::ContinueSave);
}

void Continue::OnBegin() {
    const Quillfen::SaveManager* store = SaveManager.Get();
    const bool saved = store && store->HasSave(SaveID);
    Engine::Color shown = saved ? OnColor : OffColor;
    if (Engine::UI::Image* background = ContinueButtonBackGround.Get()) {
        background->color = shown;
        // Read back so that the text matches what the image really holds; without a background the
        // text takes the chosen colour directly.
        shown = background->color;
    }
    if (Engine::UI::Button* button = ContinueButton.Get()) button->interactable = saved;
    if (Engine::UI::Text* text = ContinueText.Get()) text->color = shown;
}

// HasSave is not asked again here; the button's interactable flag is the gate.
void Continue::ContinueSave() {
    if (Quillfen::SaveManager* store = SaveManager.Get()) store->Load(SaveID);
}

}  // namespace Quillfen::UI
