#pragma once
// Makes its scene object a sound emitter of the world's SoundEngine while it
// is enabled: sounds posted on the object follow its Transform.
#include "engine/core/component.h"

namespace Engine {
template <class T> class TypeBuilder;
}

namespace Engine::Audio {

class SoundEmitter : public Component {
public:
    static void Describe(TypeBuilder<SoundEmitter>& t);

    void OnActivate() override;
    void OnDeactivate() override;
};

}  // namespace Engine::Audio
