/*
 * Keeps a run's modules attached to one world, visiting them in attach order each frame and
 * detaching them in reverse.
 */
#include "app/attached_modules.h"

namespace Engine {

AttachedModules::AttachedModules(World& w, const AppServices& services, const AppOptions& options) : world(w) {
    try {
        for (const auto& factory : services.modules)
            if (auto module = factory(options)) {
                // Stored only after Attach returns, so a module whose own Attach throws gets no
                // Detach.
                module->Attach(world);
                modules.push_back(std::move(module));
            }
    } catch (...) {
        DetachAll();  // the destructor does not run for a constructor that throws
        throw;
    }
}

AttachedModules::~AttachedModules() { DetachAll(); }

void AttachedModules::DetachAll() {
    for (auto it = modules.rbegin(); it != modules.rend(); ++it) (*it)->Detach(world);
    modules.clear();
}

bool AttachedModules::PollInput(InputState& input) {
    bool open = true;
    // The call stands before && so that later modules are still polled after one returns false.
    for (auto& module : modules) open = module->PollInput(input) && open;
    return open;
}

void AttachedModules::EndFrame() {
    for (auto& module : modules) module->EndFrame(world);
}

}  // namespace Engine
