#pragma once
// The game's languages: the resource "Localizations" names the table used at
// start-up and every table the player may switch to. Switching reloads the
// shared table and raises LanguageChangedEvent, on which translated labels
// refresh. The choice is a setting, not part of a saved game: once it is kept
// (KeepChoice, as the program does), it is written to the program's settings
// store at every switch and chosen again at the next start, whatever becomes
// of the saved game.
#include <string>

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
    /// The settings key the choice is kept under: the chosen table's asset name ("Danish").
    static constexpr const char* kChoiceSetting = "Language";

    Engine::Ref<Language> CurrentLanguage;                ///< The table in use; authored: the one at start-up.
    Engine::Ref<Language> EnglishUS;                      ///< US English.
    Engine::Ref<Language> Danish;                         ///< Danish.
    Engine::Ref<Events::GameEvent> LanguageChangedEvent;  ///< Raised after every switch; may be empty.

    /// CurrentLanguage := language, the shared table reloaded from it, then
    /// LanguageChangedEvent raised. An empty language is refused with a logged error.
    /// When choices are kept, it is written to the settings store (a failure is logged).
    void SetCurrentLanguage(Engine::Ref<Language> language);
    /// From now on every switch is kept in the program's settings store; a choice kept
    /// there before, naming one of the tables, becomes CurrentLanguage at once (no event:
    /// nothing shows yet). A kept name that is no table here is logged as a warning and
    /// the authored language stays.
    void KeepChoice();

private:
    bool keepChoice = false;  ///< Switches are written to the settings store.
};

}  // namespace Quillfen::Localization
