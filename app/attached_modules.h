#pragma once
// The platform modules of one run, attached to its world in list order and
// detached newest first however the run ends. The program and the frame
// benchmarks build their worlds through it, so a benchmark's frame has every
// module the program's has.
#include <memory>
#include <vector>

#include "app/app_options.h"
#include "app/app_services.h"

namespace Engine {

class World;
class InputState;

class AttachedModules {
public:
    /// Makes every module whose factory in `services` has a part in a run with
    /// `options` and attaches it to `world`, which must outlive this. When a
    /// factory or an Attach throws, the modules attached before are detached.
    AttachedModules(World& world, const AppServices& services, const AppOptions& options);
    ~AttachedModules();
    AttachedModules(const AttachedModules&) = delete;
    AttachedModules& operator=(const AttachedModules&) = delete;

    /// Feeds the frame's input from every module; false once one ends the run.
    bool PollInput(InputState& input);
    /// Ends the frame in every module (presents, takes screenshots, mixes sound offline).
    void EndFrame();

private:
    void DetachAll();
    World& world;
    std::vector<std::unique_ptr<AppModule>> modules;  ///< In attach order.
};

}  // namespace Engine
