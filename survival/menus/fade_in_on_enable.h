#pragma once
// Lets a panel appear gently: each time it is activated, the CanvasGroup of its
// object starts clear and becomes opaque over Seconds of game time (a picture
// of a sequence fading in over the one before).
#include "engine/core/component.h"

namespace Quillfen::UI {

class FadeInOnEnable final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<FadeInOnEnable>& t);

    float Seconds = 0.5f;  ///< Time to full opacity; 0 or less shows it at once.

    void OnActivate() override;
    void OnFrame() override;
};

}  // namespace Quillfen::UI
