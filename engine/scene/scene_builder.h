#pragma once
// Builds object trees from scene and template JSON (see docs/architecture.md,
// "Content formats"). Everything is made and every field read before anything
// is handed over: a broken file throws ContentError and leaves no trace.
//
// A build runs in phases, each over the whole file: the objects and their
// components (every id known), the hierarchy, then the authored fields with
// their references and wired responses. Objects are put together through
// ObjectAssembly only; placing them in a scene is the last step, and activating
// them is the World's.
#include <memory>
#include <string>
#include <vector>

#include "engine/content/json_file.h"
#include "engine/core/world.h"

namespace Engine {

class SceneBuilder {
public:
    SceneBuilder(World& world, std::string file) : world(world), file(std::move(file)) {}

    /// The objects of `doc`, not yet in any scene, inactive-in-waiting; roots in file order.
    struct Result {
        std::vector<std::shared_ptr<GameObject>> objects;  ///< Every object made, in file order.
        std::vector<GameObject*> roots;                    ///< Those without a parent, in file order.
    };
    Result Build(const Json& doc);

    /// Hands the built objects to `scene` (no lifecycle moments run).
    static void Place(Result& built, Scene& scene);

private:
    World& world;
    std::string file;
};

}  // namespace Engine
