#pragma once
// The campfire kind: an item whose own use reaction is still empty.
#include "inventory/item.h"

namespace Quillfen::Player {

class Campfire final : public Item {
public:
    static void Describe(Engine::TypeBuilder<Campfire>& t);
    void Use() override;
};

}  // namespace Quillfen::Player
