/*
 * Makes the component's object the SoundEngine's listener on enable and sets the listener to null
 * on disable; in a world without that system both do nothing.
 */
#include "engine/audio/sound_listener.h"

#include "engine/audio/sound_engine.h"
#include "engine/core/world.h"
#include "engine/reflect/describe.h"

namespace Engine::Audio {

void SoundListener::Describe(TypeBuilder<SoundListener>& t) { t.template Base<Component>(); }

void SoundListener::OnEnable() {
    if (auto* sound = world().GetSystem<SoundEngine>()) sound->SetListener(gameObject().Get());
}

void SoundListener::OnDisable() {
    if (auto* sound = world().GetSystem<SoundEngine>()) sound->SetListener(nullptr);
}

}  // namespace Engine::Audio
