#pragma once
// A dialogue script file of the content folder (".dialogue"), as an asset:
// its text, compiled by the runners that list it.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/asset/asset.h"

namespace Engine {
class AssetDatabase;
}

namespace Engine::Dialogue {

class DialogueScript final : public Asset {
public:
    static void Describe(TypeBuilder<DialogueScript>& t);

    std::string Source;  ///< The script's text as read from its file.

    /// Reads `file`; throws ContentError when it cannot be read.
    static std::shared_ptr<DialogueScript> LoadFile(const std::filesystem::path& file);
};

/// Lets `assets` load ".dialogue" files as DialogueScript.
void RegisterDialogueLoaders(AssetDatabase& assets);

}  // namespace Engine::Dialogue
