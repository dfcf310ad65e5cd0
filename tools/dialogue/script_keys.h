#pragma once
// The translation keys of the content's dialogue scripts: every line and
// option text is a key the game looks up before showing it, so the
// translation check needs them with their places.
#include <filesystem>
#include <string>
#include <vector>

namespace DialogueTool {

/// One line or option key of a script.
struct ScriptKey {
    std::string key;    ///< The translation key.
    std::string place;  ///< "dialogue/Farmer.dialogue:12:1", the file relative to the content folder.
};

/// Compiles every .dialogue file under `contentRoot` together, in path order, and
/// appends their keys in source order. A script that cannot be read or does not
/// compile adds a fault (the diagnostic's text) and gives no keys.
void CollectScriptKeys(const std::filesystem::path& contentRoot, std::vector<ScriptKey>& keys,
                       std::vector<std::string>& faults);

}  // namespace DialogueTool
