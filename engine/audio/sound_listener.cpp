/*
 * Hands its entity to the world's SoundEngine on activation and sets the listener to null on
 * deactivation; in a world without that system both do nothing.
 */
#include "engine/audio/sound_listener.h"

#include "engine/audio/sound_engine.h"
#include "engine/core/world.h"
#include "engine/reflect/describe.h"

namespace Engine::Audio {

void SoundListener::Describe(TypeBuilder<SoundListener>& t) { t.template Base<Component>(); }

void SoundListener::OnActivate() {
    if (auto* sound = world().GetSystem<SoundEngine>()) sound->SetListener(entity().Get());
}

void SoundListener::OnDeactivate() {
    if (auto* sound = world().GetSystem<SoundEngine>()) sound->SetListener(nullptr);
}

}  // namespace Engine::Audio
