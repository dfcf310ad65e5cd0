/*
 * Registers the component's game object with the world's SoundEngine while the component is
 * enabled and unregisters it when disabled; a world without that system is left alone.
 */
#include "engine/audio/audio_emitter.h"

#include "engine/audio/sound_engine.h"
#include "engine/core/world.h"
#include "engine/reflect/describe.h"

namespace Engine::Audio {

void AudioEmitter::Describe(TypeBuilder<AudioEmitter>& t) { t.template Base<Component>(); }

void AudioEmitter::OnEnable() {
    if (auto* sound = world().GetSystem<SoundEngine>()) sound->RegisterEmitter(*gameObject());
}

void AudioEmitter::OnDisable() {
    if (auto* sound = world().GetSystem<SoundEngine>()) sound->UnregisterEmitter(*gameObject());
}

}  // namespace Engine::Audio
