#pragma once
// A one-shot: the first request starts the hammering, later ones do nothing.
#include "engine/core/component.h"
#include "engine/reflect/response.h"

namespace Quillfen::Audio {

class AudioMetalHammerEmitter : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<AudioMetalHammerEmitter>& t);

    Engine::Response PlayHammerSound;  ///< Invoked on the first request only.
    bool soundHasBeenStarted = false;  ///< Set by the first request.

    void PlayHammerSounds();
};

}  // namespace Quillfen::Audio
