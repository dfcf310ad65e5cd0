/*
 * Looks up the bridge once in OnBegin, then sends its distance to the player as a global game
 * parameter each frame.
 */
#include "audio/reactive/audio_distance_to_pallisade.h"

#include "engine/audio/sound_engine.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/reflect/describe.h"

namespace Quillfen::Audio {

void AudioDistanceToPallisade::Describe(Engine::TypeBuilder<AudioDistanceToPallisade>& t) {
    t.Base<Engine::Component>();
    t.Field("RTPC", &AudioDistanceToPallisade::RTPC);
    t.Field("PlayerObject", &AudioDistanceToPallisade::PlayerObject);
}

void AudioDistanceToPallisade::OnBegin() {
    Engine::GameObject* bridge = world().Find("Bridge");
    if (!bridge) Engine::Log::Error("No scene object named \"Bridge\" to measure the distance to", this);
    pallisadeBridgeGameObject = Engine::Ref<Engine::GameObject>(bridge);
}

void AudioDistanceToPallisade::OnFrame() {
    auto* sound = world().GetSystem<Engine::Audio::SoundEngine>();
    const Engine::GameObject* bridge = pallisadeBridgeGameObject.Get();
    const Data::GameObjectVariable* slot = PlayerObject.Get();
    // The slot is read every frame, so a player object that is replaced later is picked up without
    // another search.
    const Engine::GameObject* player = slot ? slot->Value.Get() : nullptr;
    // With the engine or either object missing, nothing is sent this frame. Otherwise positions
    // (0,0,0) and (3,0,4) send 5.
    if (!sound || !bridge || !player) return;
    (void)sound->SetGameParameter(RTPC, glm::distance(bridge->placement().position(), player->placement().position()));
}

}  // namespace Quillfen::Audio
