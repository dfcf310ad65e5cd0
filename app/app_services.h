#pragma once
// How platform modules (window and renderer, physics, user interface, remote
// configuration) plug into the program. Each module adds one factory to AppServices in
// app/platform_modules.cpp; the program makes every module whose factory
// returns one, in list order, and calls it at fixed points of the run:
//
//   Attach(world)        once, after the world exists and before the first scene loads
//                        (register systems with the world, asset loaders, ...)
//   PollInput(input)     before each frame, after InputState::BeginFrame; return false
//                        to end the run (the window was closed). Not called while
//                        replaying a recording.
//   EndFrame(world)      after each frame (present, screenshots)
//   Detach(world)        once, before the world goes away (reverse order)
#include <functional>
#include <memory>
#include <vector>

#include "app/app_options.h"

namespace Engine {

class World;
class InputState;

class AppModule {
public:
    virtual ~AppModule() = default;
    virtual void Attach(World& /*world*/) {}
    virtual bool PollInput(InputState& /*input*/) { return true; }
    virtual void EndFrame(World& /*world*/) {}
    virtual void Detach(World& /*world*/) {}
};

struct AppServices {
    /// Makes a module for this run, or null when it has no part in it (e.g. a window when headless).
    using Factory = std::function<std::unique_ptr<AppModule>(const AppOptions&)>;
    std::vector<Factory> modules;  ///< In the order they are attached and polled.
};

/// Every platform module the program knows (app/platform_modules.cpp).
void AddPlatformModules(AppServices& services);

}  // namespace Engine
