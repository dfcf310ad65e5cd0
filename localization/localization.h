#pragma once
// The game's languages: the resource "Localizations" names the table used at
// start-up and every table the player may switch to. Switching reloads the
// shared table and raises LanguageChangedEvent, on which translated labels
// refresh. The choice lasts until the end of the run; it is not saved.
#include "core/events/game_event.h"
#include "engine/asset/asset.h"
#include "engine/core/ref.h"
#include "localization/language.h"

namespace Quillfen::Localization {

class Localization final : public Engine::Asset {
public:
    static void Describe(Engine::TypeBuilder<Localization>& t);

    /// The resource name the table is found under.
    static constexpr const char* kResourceName = "Localizations";

    Engine::Ref<Language> CurrentLanguage;                ///< The table in use; authored: the one at start-up.
    Engine::Ref<Language> EnglishUS;                      ///< US English.
    Engine::Ref<Language> Danish;                         ///< Danish.
    Engine::Ref<Events::GameEvent> LanguageChangedEvent;  ///< Raised after every switch; may be empty.

    /// CurrentLanguage := language, the shared table reloaded from it, then
    /// LanguageChangedEvent raised. An empty language is refused with a logged error.
    void SetCurrentLanguage(Engine::Ref<Language> language);
};

}  // namespace Quillfen::Localization
