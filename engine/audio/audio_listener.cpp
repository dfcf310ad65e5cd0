/*
 * Hands the component's game object to the world's SoundEngine as listener when enabled and passes
 * null when disabled; without that system neither does anything.
 */
#include "engine/audio/audio_listener.h"

#include "engine/audio/sound_engine.h"
#include "engine/core/world.h"
#include "engine/reflect/describe.h"

namespace Engine::Audio {

void AudioListener::Describe(TypeBuilder<AudioListener>& t) { t.template Base<Component>(); }

void AudioListener::OnEnable() {
    if (auto* sound = world().GetSystem<SoundEngine>()) sound->SetListener(gameObject().Get());
}

void AudioListener::OnDisable() {
    if (auto* sound = world().GetSystem<SoundEngine>()) sound->SetListener(nullptr);
}

}  // namespace Engine::Audio
