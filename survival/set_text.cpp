/*
 * Fetches a translation by its key at start and writes it into the text box; with no text box
 * assigned, the lookup is skipped as well.
 */
#include "survival/set_text.h"

#include "engine/reflect/describe.h"
#include "engine/ui/text.h"
#include "localization/localization_manager.h"

void SetText::OnBegin() {
    if (Engine::UI::Text* text = TextBox.Get())
        text->text = Quillfen::Localization::LocalizationManager::GetTranslation(HintLocalizationID);
}

void SetText::Describe(Engine::TypeBuilder<SetText>& t) {
    t.Base<Engine::Component>();
    t.Field("TextBox", &SetText::TextBox);
    t.Field("HintLocalizationID", &SetText::HintLocalizationID);
}
