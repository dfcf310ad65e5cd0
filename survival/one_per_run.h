#pragma once
// For an object that survives scene loads (the developer tools' boot object):
// when its scene is loaded again, the new copy finds the surviving one by name,
// switches itself off before its other components wake, and is destroyed. Put
// it first on the object.
#include "engine/core/component.h"

namespace Engine {
template <class T> class TypeBuilder;
}

namespace Quillfen {

class OnePerRun final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<OnePerRun>& t);

    void OnSetup() override;
};

}  // namespace Quillfen
