#pragma once
// Turns its object slowly round a vertical axis, keeping its distance and its
// look: the calm moving view behind the main menu.
#include "engine/core/component.h"
#include "engine/math/math.h"

namespace Quillfen::UI {

class SlowOrbit final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<SlowOrbit>& t);

    Engine::Vector3 Center{0, 0, 0};  ///< A point on the vertical axis turned round, world metres.
    float DegreesPerSecond = 1;       ///< Turning speed in game time; negative turns the other way.

    void OnFrame() override;
};

}  // namespace Quillfen::UI
