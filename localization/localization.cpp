/*
 * Carries out a language switch on the asset that names the game's tables, and describes that
 * asset's fields and its switch method for reflection.
 */
#include "localization/localization.h"

#include "engine/log/log.h"
#include "engine/reflect/describe.h"
#include "localization/localization_manager.h"

namespace Quillfen::Localization {

void Localization::SetCurrentLanguage(Engine::Ref<Language> language) {
    // Tested before anything changes, so a refused call raises no event.
    const Language* table = language.Get();
    if (!table) {
        Engine::Log::Error(path() + ": SetCurrentLanguage without a language; the language stays", this);
        return;
    }
    CurrentLanguage = language;
    // Must come before the raise: a label that looks its text up on the event would otherwise get
    // the old language.
    LocalizationManager::Load(*table);
    if (Events::GameEvent* changed = LanguageChangedEvent.Get()) changed->Raise();
}

void Localization::Describe(Engine::TypeBuilder<Localization>& t) {
    t.Base<Engine::Asset>();
    t.Field("CurrentLanguage", &Localization::CurrentLanguage);
    t.Field("EnglishUS", &Localization::EnglishUS);
    t.Field("Danish", &Localization::Danish);
    t.Field("LanguageChangedEvent", &Localization::LanguageChangedEvent);
    t.Method("SetCurrentLanguage", &Localization::SetCurrentLanguage);
}

}  // namespace Quillfen::Localization
