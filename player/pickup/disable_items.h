#pragma once
// A timer that hides an object: an item shown for a while, then gone.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

/// Deactivates Object once Timer seconds have passed.
class DisableItems final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<DisableItems>& t);
    Engine::Ref<Engine::GameObject> Object;  ///< What is hidden.
    float Timer = 0;                         ///< Seconds before it is hidden.
    float timer = 0;                         ///< Seconds elapsed.
    void OnFrame() override;
};
