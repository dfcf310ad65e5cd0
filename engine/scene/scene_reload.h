#pragma once
// Bringing a loaded scene up to a new version of its file while the game runs
// (the content watcher's hot reload). Only what differs between the version
// the scene was loaded from and the new one is applied to the live objects;
// everything else keeps its run-time state, so the player stays where she
// walked and drained values stay drained.
//
// Applied: an object's name, tag, layer, active flag and local pose; a
// component's enabled flag and every authored field whose value changed
// (references to the file's objects and components resolve to the live ones).
// Objects or components added, removed, reordered or re-parented need a restart.
#include <string>

#include "engine/content/json_file.h"
#include "engine/core/result.h"

namespace Engine {

class Scene;
class World;

/// Applies the changes from `before` to `after` (two versions of `file`, the content path of
/// `scene`'s file) to the scene's objects. `after` is built in full first: on an error nothing
/// changes and the failure (BadContent) names the file, object, component and field. Unsupported
/// when the objects or components of the file changed in number, order, parent or type, or the
/// live scene no longer matches the file (an object renamed or destroyed in play).
Status ReloadScene(World& world, Scene& scene, const std::string& file, const Json& before, const Json& after);

}  // namespace Engine
