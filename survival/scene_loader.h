#pragma once
// Scene flow for wired responses: a button or a listener loads a scene of the
// build list by name, or loads the active scene again (start again).
#include <string>

#include "engine/core/component.h"

namespace Engine {
template <class T> class TypeBuilder;
}

namespace Quillfen {

class SceneLoader final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<SceneLoader>& t);

    /// Switches to scene `sceneName` at the end of the frame; an unknown name is
    /// logged as an error and nothing changes.
    void LoadScene(const std::string& sceneName);
    /// Loads the active scene again.
    void ReloadScene();
};

}  // namespace Quillfen
