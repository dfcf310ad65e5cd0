/*
 * Keeps a text widget in step with the language in use. Activation starts listening and translates
 * at once; each raise of the event runs the same lookup again, and deactivation ends the
 * listening.
 */
#include "localization/translate_text_mesh_pro.h"

#include "engine/reflect/describe.h"
#include "engine/ui/text.h"
#include "localization/localization_manager.h"

namespace Quillfen::Localization {

void TranslateTextMeshPro::OnActivate() {
    listening.Listen(languageChanged, *this);
    // Catches up with any switch made while the label was inactive and not listening.
    OnEventRaised();
}

void TranslateTextMeshPro::OnDeactivate() { listening.StopAll(); }

void TranslateTextMeshPro::OnEventRaised() {
    if (Engine::UI::Text* text = textMesh.Get()) text->text = LocalizationManager::GetTranslation(LocalizationID);
}

void TranslateTextMeshPro::Describe(Engine::TypeBuilder<TranslateTextMeshPro>& t) {
    t.Base<Engine::Component>();
    t.Field("textMesh", &TranslateTextMeshPro::textMesh);
    t.Field("languageChanged", &TranslateTextMeshPro::languageChanged);
    t.Field("LocalizationID", &TranslateTextMeshPro::LocalizationID);
    t.Method("OnEventRaised", &TranslateTextMeshPro::OnEventRaised);
}

}  // namespace Quillfen::Localization
