/*
 * Registers the owning object with the world's SoundEngine on activation and unregisters it on
 * deactivation; in a world without that system both do nothing.
 */
#include "engine/audio/sound_emitter.h"

#include "engine/audio/sound_engine.h"
#include "engine/core/world.h"
#include "engine/reflect/describe.h"

namespace Engine::Audio {

void SoundEmitter::Describe(TypeBuilder<SoundEmitter>& t) { t.template Base<Component>(); }

void SoundEmitter::OnActivate() {
    if (auto* sound = world().GetSystem<SoundEngine>()) sound->RegisterEmitter(*entity());
}

void SoundEmitter::OnDeactivate() {
    if (auto* sound = world().GetSystem<SoundEngine>()) sound->UnregisterEmitter(*entity());
}

}  // namespace Engine::Audio
