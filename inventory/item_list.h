#pragma once
// The master list of item kinds: kind n sits at position n, so item numbers in
// dialogue scripts and saved games are positions in this list.
#include <vector>

#include "engine/asset/asset.h"
#include "engine/core/ref.h"
#include "inventory/item.h"

namespace Quillfen::Player {

class ItemList final : public Engine::Asset {
public:
    static void Describe(Engine::TypeBuilder<ItemList>& t);

    /// Warns about entries whose ID is not their position: those kinds would be
    /// found under the wrong number.
    void OnAfterLoad() override;

    std::vector<Engine::Ref<Item>> AllItems;  ///< Every item kind, kind n at position n.
};

}  // namespace Quillfen::Player
