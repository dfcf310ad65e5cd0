#pragma once
// Makes its scene object the listener of the world's SoundEngine while it is
// enabled (usually on the camera): panning and distance are heard from its
// position and orientation.
#include "engine/core/component.h"

namespace Engine {
template <class T> class TypeBuilder;
}

namespace Engine::Audio {

class SoundListener : public Component {
public:
    static void Describe(TypeBuilder<SoundListener>& t);

    void OnActivate() override;
    void OnDeactivate() override;
};

}  // namespace Engine::Audio
