#pragma once
// Three shared flags of the item subsystem, each a one-bool asset that the
// components involved read and write directly.
#include "engine/asset/asset.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace Engine {
template <class T> class TypeBuilder;
}

namespace Quillfen::Player {

/// True while an item is being applied to a character.
class IsUsingItem final : public Engine::Asset {
public:
    static void Describe(Engine::TypeBuilder<IsUsingItem>& t);
    bool IsUsingItemBool = false;  ///< An item is being applied.
};

/// True while the mother walks to an item to pick it up.
class PickingUpBool final : public Engine::Asset {
public:
    static void Describe(Engine::TypeBuilder<PickingUpBool>& t);
    bool IsPickingUp = false;  ///< The mother is on her way to an item.
    /// The item object she walks to, when a tap or quick loot chose one (not authored, not saved).
    Engine::Ref<Engine::GameObject> Target;

    /// Wired forms: no item is named, so any item reached counts.
    void setTrue() {
        IsPickingUp = true;
        Target = {};
    }
    void setFalse() {
        IsPickingUp = false;
        Target = {};
    }
};

/// True while the tutorial runs.
class InTutorialBool final : public Engine::Asset {
public:
    static void Describe(Engine::TypeBuilder<InTutorialBool>& t);
    bool InTutorial = false;  ///< The tutorial is running.
};

}  // namespace Quillfen::Player
