#pragma once
// The console command "showmotion [name]": switches the pose animators' debug
// views (the skeleton's lines and the bones' rays) on or off, on every
// animated character or on the one whose object has that name. Put a
// MotionCommand on an object that lives for the run (the boot object); it
// registers the command with the tools host's console when it starts.
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace Engine {
class TypeRegistry;
class World;
template <class T> class TypeBuilder;
}  // namespace Engine

/// The console's reply to "showmotion <args>", switching the views it names.
std::string RunMotionCommand(Engine::World& world, const std::vector<std::string>& args);

class MotionCommand final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<MotionCommand>& t);

    static constexpr const char* kName = "showmotion";

    /// Registers the command with the live tools host's console.
    void OnBegin() override;
};

/// Registers MotionCommand (after the animation and developer-tools types).
void RegisterMotionCommandTypes(Engine::TypeRegistry& registry);
