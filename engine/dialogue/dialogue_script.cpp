/*
 * Reads a whole script file into an asset as raw text and hooks that reading up to the ".dialogue"
 * extension; nothing is parsed here, so mistakes in a script do not surface at load.
 */
#include "engine/dialogue/dialogue_script.h"

#include <fstream>
#include <sstream>

#include "engine/asset/asset_database.h"
#include "engine/content/content_error.h"
#include "engine/reflect/describe.h"

namespace Engine::Dialogue {

std::shared_ptr<DialogueScript> DialogueScript::LoadFile(const std::filesystem::path& file) {
    // Binary mode keeps line ends as stored instead of translating them on Windows.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(file.string() + ": cannot read the dialogue script");
    std::ostringstream text;
    text << in.rdbuf();
    auto script = std::make_shared<DialogueScript>();
    script->Source = text.str();
    return script;
}

void DialogueScript::Describe(TypeBuilder<DialogueScript>& t) {
    t.Base<Asset>();
    t.Field("Source", &DialogueScript::Source);
}

void RegisterDialogueLoaders(AssetDatabase& assets) {
    assets.RegisterLoader(".dialogue", [](const std::filesystem::path& file, AssetDatabase&) -> std::shared_ptr<Asset> {
        return DialogueScript::LoadFile(file);
    });
}

}  // namespace Engine::Dialogue
