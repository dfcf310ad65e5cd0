#pragma once
// The developer console's "language" command: "language en" and "language da"
// switch the game's language at once (as the menu's language buttons do);
// "language" alone says which one is in use. Put it on the boot object after
// BootSequence, whose tools host must exist when this starts; the object
// survives scene loads, so the command is registered once per run.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "localization/localization.h"

namespace Quillfen::Localization {

/// Runs the command's arguments against `languages`; returns the console's reply.
std::string RunLanguageCommand(Localization& languages, const std::vector<std::string>& args);

class LanguageCommand final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<LanguageCommand>& t);

    static constexpr const char* kName = "language";

    Engine::Ref<Localization> Languages;  ///< The "Localizations" resource the command switches.

    /// Registers the command with the live tools host's console.
    void OnBegin() override;
};

}  // namespace Quillfen::Localization
