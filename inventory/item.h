#pragma once
// An item kind: one authored asset per kind, listed in the master ItemList at
// the position that is its number.
#include <string>

#include "engine/asset/asset.h"
#include "engine/core/ref.h"

namespace Engine {
template <class T> class TypeBuilder;
class Texture2D;
}

namespace Quillfen::Player {

class Item : public Engine::Asset {
public:
    static void Describe(Engine::TypeBuilder<Item>& t);

    /// A kind's own reaction to being used; the plain kind has none. Item effects
    /// on the survival values are applied by item use, not here.
    virtual void Use();

    int ID = 0;                             ///< Position in the master ItemList; -1 means no item.
    std::string Name;                       ///< Authored name (the interface shows a translated one).
    Engine::Ref<Engine::Texture2D> UIImage; ///< Icon (a sprite) shown in the inventory slots.
    int MaxStack = 0;                       ///< Largest count one slot may hold.
    float Weight = 0;                       ///< Weight of one unit.
    bool IsSplitable = false;               ///< A one-time-use item given to a chosen character.
    bool IsOneTimeUse = false;              ///< Using it consumes one unit.
    bool HaveCondition = false;             ///< Its use depends on a condition: it cannot be used.
    float AddHealthAmount = 0;              ///< Added to a health value when used.
    float AddStaminaAmount = 0;             ///< Added to a stamina value when used.
    float AddMoralAmount = 0;               ///< Added to a morale value when used.
    std::string WorldModel;                 ///< Template (content path) of the item's model in the world.
};

}  // namespace Quillfen::Player
