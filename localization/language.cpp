/*
 * Lists the fields of a language table for the reflection layer and hands a table that was read
 * again to the shared lookup.
 */
#include "localization/language.h"

#include "engine/reflect/describe.h"
#include "localization/localization_manager.h"

namespace Quillfen::Localization {

void Translation::Describe(Engine::TypeBuilder<Translation>& t) {
    t.Field("Id", &Translation::Id);
    t.Field("Value", &Translation::Value);
}

void Language::Describe(Engine::TypeBuilder<Language>& t) {
    t.Base<Engine::Asset>();
    t.Field("Translations", &Language::Translations);
}

// The manager decides whether this table is in use.
void Language::OnAfterReload() { LocalizationManager::TableReloaded(*this); }

}  // namespace Quillfen::Localization
