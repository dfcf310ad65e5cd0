#pragma once
// On a screen nothing may be drawn over (the death screen): while its object
// is active, the developer tools' overlay is not drawn over it (only an open
// console still shows, a developer having asked for it).
#include "engine/core/component.h"

namespace Engine {
template <class T> class TypeBuilder;
}

class CoverDeveloperOverlay final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<CoverDeveloperOverlay>& t);

    void OnActivate() override;
    void OnDeactivate() override;
};
