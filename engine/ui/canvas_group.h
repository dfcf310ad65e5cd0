#pragma once
// Fades a whole subtree of the interface and lets the pointer through it:
// every graphic below is drawn with its opacity times the groups' alphas
// above it, and with `blocksRaycasts` off nothing in the subtree takes the
// pointer.
#include "engine/core/component.h"

namespace Engine {
template <class T> class TypeBuilder;
}

namespace Engine::UI {

class CanvasGroup : public Component {
public:
    static void Describe(TypeBuilder<CanvasGroup>& t);

    float alpha = 1;             ///< Opacity of the subtree, 0..1.
    bool blocksRaycasts = true;  ///< The subtree's widgets take the pointer.
};

}  // namespace Engine::UI
