#pragma once
// Performs a wired response once, when the component starts (before the first
// frame of its scene): how a scene asks the save store to load at its start.
#include "engine/core/component.h"
#include "engine/reflect/response.h"

namespace Engine {
template <class T> class TypeBuilder;
}

namespace Quillfen {

class OnStartResponse final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<OnStartResponse>& t);

    Engine::Response Response;  ///< Performed at start.

    void OnBegin() override { Response.Invoke(); }
};

}  // namespace Quillfen
