/*
 * Lets the developer console show and switch the game's language. When the component starts, it
 * registers a command whose handler passes its arguments to RunLanguageCommand and writes the
 * returned reply to the console. The reply is plain text, so the switching itself needs no
 * console.
 */
#include "localization/language_command.h"

#include "devtools/console/console.h"
#include "devtools/host/game.h"
#include "engine/log/log.h"
#include "engine/reflect/describe.h"

namespace Quillfen::Localization {
namespace {

constexpr const char* kUsage = "usage: language en | language da\n";

// Compares addresses, not names: the code belongs to the slot holding the very table in use. The
// null test keeps an unset current language from matching an empty slot.
const char* CodeOf(const Localization& languages) {
    const Language* current = languages.CurrentLanguage.Get();
    if (current && current == languages.EnglishUS.Get()) return "en";
    if (current && current == languages.Danish.Get()) return "da";
    return "unknown";
}

}  // namespace

std::string RunLanguageCommand(Localization& languages, const std::vector<std::string>& args) {
    if (args.empty()) return std::string("language: ") + CodeOf(languages) + "\n" + kUsage;
    if (args.size() > 1) return kUsage;
    Engine::Ref<Language> chosen;
    if (args[0] == "en") chosen = languages.EnglishUS;
    else if (args[0] == "da") chosen = languages.Danish;
    else return "unknown language '" + args[0] + "'; " + kUsage;
    // A known code whose slot is empty stops here, so SetCurrentLanguage is called with a table.
    if (!chosen) return languages.path() + ": no table for '" + args[0] + "'\n";
    languages.SetCurrentLanguage(chosen);
    // Reads the code back from the asset, so the reply shows the outcome and not the request.
    return std::string("language: ") + CodeOf(languages) + "\n";
}

void LanguageCommand::OnBegin() {
    if (!Languages) {
        Engine::Log::Error("LanguageCommand: field 'Languages' is not set; no \"language\" command", this);
        return;
    }
    Console* console = Game::_instance ? Game::_instance->hostConsole() : nullptr;
    if (!console) {
        Engine::Log::Warning("LanguageCommand: no developer console; no \"language\" command", this);
        return;
    }
    // The command keeps the asset, which lives for the whole run, not this component.
    console->AddCommand(
        kName,
        [console, languages = Languages](const std::vector<std::string>& args) {
            if (Localization* loc = languages.Get()) console->_Write(RunLanguageCommand(*loc, args));
        },
        "Switch the language: language en | da");
}

void LanguageCommand::Describe(Engine::TypeBuilder<LanguageCommand>& t) {
    t.Base<Engine::Component>();
    t.Field("Languages", &LanguageCommand::Languages);
}

}  // namespace Quillfen::Localization
