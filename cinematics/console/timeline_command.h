#pragma once
// The console command "timeline", an aid for writers and level designers:
//   timeline                      lists the scene's timeline players, their state and time
//   timeline play <object>        plays the timeline of the player on that object
//   timeline pause|stop <object>  pauses or stops it
//   timeline seek <object> <s>    puts it at <s> seconds and poses the scene there
// Put a TimelineCommand on an object that lives for the run (the boot object);
// it registers the command with the tools host's console when it starts.
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace Engine {
class TypeRegistry;
class World;
template <class T> class TypeBuilder;
}  // namespace Engine

/// The console's reply to "timeline <args>", after doing what they ask.
std::string RunTimelineCommand(Engine::World& world, const std::vector<std::string>& args);

class TimelineCommand final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<TimelineCommand>& t);

    static constexpr const char* kName = "timeline";

    /// Registers the command with the live tools host's console.
    void OnBegin() override;
};

/// Registers TimelineCommand (after the timeline and developer-tools types).
void RegisterTimelineCommandTypes(Engine::TypeRegistry& registry);
