#pragma once
// A loaded scene: its name, build index and root objects in order.
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class GameObject;

class Scene {
public:
    std::string name;       ///< The scene's name in the build list.
    int manifestIndex = -1; ///< Position in the build list; -1 for the persistent scene.
    bool isLoaded = false;  ///< False once it has been unloaded.

    /// Root objects in sibling order.
    const std::vector<GameObject*>& rootObjects() const { return roots; }
    /// Owned objects, roots and descendants.
    const std::vector<std::shared_ptr<GameObject>>& objects() const { return owned; }

private:
    friend class World;
    friend class Transform;
    friend class ObjectAssembly;
    std::vector<GameObject*> roots;
    std::vector<std::shared_ptr<GameObject>> owned;
};

}  // namespace Engine
