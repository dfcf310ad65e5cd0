/*
 * Starts a timed look when an event is raised and carries it out frame by frame. OnEventRaised
 * fills the countdown and notes where the body stands; OnFrame spends the countdown and compares
 * positions between frames to tell standing from walking.
 */
#include "survival/fed_reaction.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/reflect/describe.h"

namespace Quillfen::UI {

void FedReaction::Describe(Engine::TypeBuilder<FedReaction>& t) {
    t.Base<Engine::Component>();
    t.Field("Fed", &FedReaction::Fed);
    t.Field("Body", &FedReaction::Body);
    t.Field("LookAt", &FedReaction::LookAt);
    t.Field("LookSeconds", &FedReaction::LookSeconds);
    t.Field("TurnSpeed", &FedReaction::TurnSpeed);
    t.Method("OnEventRaised", &FedReaction::OnEventRaised);
}

void FedReaction::OnActivate() {
    for (const Engine::Ref<Events::GameEvent>& e : Fed) listening.Listen(e, *this);
}

void FedReaction::OnDeactivate() { listening.StopAll(); }

void FedReaction::OnEventRaised() {
    left = LookSeconds;
    if (const Engine::GameObject* body = Body.Get()) lastPosition = body->placement().position();
}

void FedReaction::OnFrame() {
    if (left <= 0) return;
    const float dt = world().time().frameSeconds();
    // Time runs down before the checks below, so a look that falls during a walk is used up, not
    // postponed.
    left = std::max(0.0f, left - dt);
    Engine::GameObject* body = Body.Get();
    const Engine::GameObject* target = LookAt.Get();
    if (!body || !target) return;
    Engine::Transform& t = body->placement();
    const Engine::Vector3 at = t.position();
    const bool walking = glm::distance(at, lastPosition) > 1e-4f;
    lastPosition = at;
    if (walking) return;
    Engine::Vector3 towards = target->placement().position() - at;
    towards.y = 0;
    // A target straight above or below leaves no horizontal direction to turn to.
    if (glm::dot(towards, towards) < 1e-6f) return;
    // At TurnSpeed 6 and 60 frames a second the share is 0.1 per frame; the clamp stops a long
    // frame from turning past the target.
    t.SetRotation(Engine::Slerp(t.rotation(), Engine::LookRotation(towards, Engine::Vectors::up),
                                Engine::Clamp01(TurnSpeed * dt)));
}

}  // namespace Quillfen::UI
