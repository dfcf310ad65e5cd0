#pragma once
// Loads banks into the world's SoundEngine when its object wakes, so a scene
// names the banks it needs.
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace Engine {
template <class T> class TypeBuilder;
}

namespace Engine::Audio {

class SoundBankLoader : public Component {
public:
    static void Describe(TypeBuilder<SoundBankLoader>& t);

    std::vector<std::string> Banks;  ///< Paths of ".audiobank" files, relative to the content folder.

    void OnSetup() override;
};

}  // namespace Engine::Audio
