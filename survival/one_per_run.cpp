/*
 * At setup, looks among the root objects of the first loaded scene for a live namesake and removes
 * its own object if there is one.
 */
#include "survival/one_per_run.h"

#include "engine/core/world.h"
#include "engine/reflect/describe.h"

namespace Quillfen {

void OnePerRun::Describe(Engine::TypeBuilder<OnePerRun>& t) { t.Base<Engine::Component>(); }

void OnePerRun::OnSetup() {
    Engine::GameObject& self = *entity();
    const Engine::Scene& survivors = *world().loadedScenes().front();
    for (Engine::GameObject* root : survivors.rootObjects()) {
        // Skipping itself keeps a lone object alive, and a root already destroyed does not count
        // as the survivor.
        if (root == &self || root->IsDestroyed() || root->Name() != self.Name()) continue;
        self.SetActive(false);
        world().Destroy(self);
        return;
    }
}

}  // namespace Quillfen
