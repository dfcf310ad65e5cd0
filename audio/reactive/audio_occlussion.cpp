/*
 * Posts a sound on trigger overlaps and picks one of two sound states from what the ray towards
 * Player hits first. OnBegin registers the entity on which OnOverlapBegin and OnOverlapEnd later
 * post. OnPhysicsStep works apart from the overlaps: it casts its ray whether or not anything is
 * inside the volume.
 */
#include "audio/reactive/audio_occlussion.h"

#include "engine/audio/sound_engine.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_world.h"
#include "engine/reflect/describe.h"

void AudioOcclussion::Describe(Engine::TypeBuilder<AudioOcclussion>& t) {
    t.Base<Engine::Component>();
    t.Field("MaxRayDistance", &AudioOcclussion::MaxRayDistance);
    t.Field("ThisEvent", &AudioOcclussion::ThisEvent);
    t.Field("StopEvent", &AudioOcclussion::StopEvent);
    t.Field("NoneState", &AudioOcclussion::NoneState);
    t.Field("OccState", &AudioOcclussion::OccState);
    t.Field("States", &AudioOcclussion::States);
    t.Field("Rtpcs", &AudioOcclussion::Rtpcs);
    t.Field("ObjTag", &AudioOcclussion::ObjTag);
    t.Field("Player", &AudioOcclussion::Player);
}

void AudioOcclussion::OnBegin() {
    if (auto* sound = world().GetSystem<Engine::Audio::SoundEngine>()) sound->RegisterEmitter(*entity().Get());
}

void AudioOcclussion::OnOverlapBegin(Engine::Collider&) {
    if (auto* sound = world().GetSystem<Engine::Audio::SoundEngine>()) sound->PostEvent(ThisEvent, entity().Get());
}

void AudioOcclussion::OnOverlapEnd(Engine::Collider&) {
    if (auto* sound = world().GetSystem<Engine::Audio::SoundEngine>()) sound->PostEvent(ThisEvent, entity().Get());
}

void AudioOcclussion::OnPhysicsStep() {
    auto* sound = world().GetSystem<Engine::Audio::SoundEngine>();
    const auto* physics = world().GetSystem<Engine::Physics::PhysicsWorld>();
    const Engine::GameObject* player = Player.Get();
    if (!sound || !physics || !player) return;
    const Engine::Vector3 from = placement().position();
    const Engine::Vector3 toward = player->placement().position() - from;
    // At the same position there is no direction to cast in, and normalising a zero vector would
    // give NaN.
    if (glm::length(toward) <= 0) return;
    Engine::Physics::RayHit hit;
    // A miss, such as a player beyond MaxRayDistance with nothing in between, leaves the last
    // state selected.
    if (!physics->Raycast(from, glm::normalize(toward), MaxRayDistance, Engine::Physics::DefaultQueryLayers, hit)) return;
    if (!hit.entity) return;
    if (hit.entity->HasTag(ObjTag)) (void)sound->SetState(NoneState.Group, NoneState.State);
    // Tested apart from the tag, not as its else: an object tagged ObjTag but named otherwise
    // makes both calls, with OccState last.
    if (hit.entity->Name() != ObjTag) (void)sound->SetState(OccState.Group, OccState.State);
}
