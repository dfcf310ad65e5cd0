#pragma once
// Registers the developer console command "showtree [name]", which prints the
// behaviour tree of every NPC (or of the NPCs whose object has that name) with
// each node's last state. Put one on any object of a scene with NPCs; the
// command is registered once per console.
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace Engine {
class TypeRegistry;
class World;
template <class T> class TypeBuilder;
}  // namespace Engine

namespace Quillfen::AI {

class TreeConsoleCommand : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<TreeConsoleCommand>& t);

    /// The command's name.
    static constexpr const char* kCommand = "showtree";

    /// The report the command prints for `world` (the NPCs named `name`, or all when empty).
    static std::string Report(const Engine::World& world, const std::string& name);

    void OnBegin() override;
};

}  // namespace Quillfen::AI

namespace Quillfen {
/// Registers TreeConsoleCommand (after the AI and developer-tools types).
void RegisterAIConsoleTypes(Engine::TypeRegistry& registry);
}  // namespace Quillfen
