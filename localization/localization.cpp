/*
 * Switches the game's language and remembers the choice between runs. A switch passes from the
 * asset's own reference to the shared lookup table, then to the settings store and last to the
 * listeners. KeepChoice goes the other way and lets the store pick the table; it does not fill the
 * lookup table, so it has to run before the caller loads one.
 */
#include "localization/localization.h"

#include "engine/log/log.h"
#include "engine/storage/settings_store.h"
#include "engine/reflect/describe.h"
#include "localization/localization_manager.h"

namespace Quillfen::Localization {

void Localization::SetCurrentLanguage(Engine::Ref<Language> language) {
    const Language* table = language.Get();
    if (!table) {
        Engine::Log::Error(path() + ": SetCurrentLanguage without a language; the language stays", this);
        return;
    }
    CurrentLanguage = language;
    // Must come before the event: labels fetch their texts again while it is raised.
    LocalizationManager::Load(*table);
    if (keepChoice)
        if (Engine::Status kept = Engine::SettingsStore::Shared().SetString(kChoiceSetting, table->Name()); !kept)
            Engine::Log::Error("The language choice could not be kept: " + kept.error(), this);
    if (Events::GameEvent* changed = LanguageChangedEvent.Get()) changed->Raise();
}

void Localization::KeepChoice() {
    // Set before the read, so later switches are written even when reading fails or finds nothing.
    keepChoice = true;
    Engine::Result<std::optional<std::string>> kept = Engine::SettingsStore::Shared().GetString(kChoiceSetting);
    if (!kept) {
        Engine::Log::Error("The kept language choice cannot be read: " + kept.error(), this);
        return;
    }
    if (!*kept || (*kept)->empty()) return;
    // Matched by asset name, so a table renamed since the choice was kept is no longer found.
    for (const Engine::Ref<Language>& table : {EnglishUS, Danish})
        if (table.Get() && table->Name() == **kept) {
            CurrentLanguage = table;
            return;
        }
    // The stored name stays as it is until the next switch overwrites it.
    Engine::Log::Warning("The kept language '" + **kept + "' is none of the tables; " +
                             (CurrentLanguage.Get() ? CurrentLanguage->Name() : std::string("the authored one")) +
                             " is used",
                         this);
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
