#include "engine/animation/foot_lock.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/animation/skeleton.h"
#include "engine/animation/two_bone_reach.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/reflect/describe.h"

namespace Engine {

void FootLock::Describe(TypeBuilder<FootLock>& t) {
    t.Base<Component>();
    t.Field("LockFeet", &FootLock::LockFeet);
    t.Field("ContactHeight", &FootLock::ContactHeight);
    t.Field("MaxPinDistance", &FootLock::MaxPinDistance);
    t.Field("ReleaseTime", &FootLock::ReleaseTime);
}

void FootLock::OnBegin() {
    skeleton = entity()->FindComponent<Skeleton>();
    if (!skeleton) {
        Log::Warning(entity()->Name() + " has no skeleton whose feet to lock", this);
        SetEnabled(false);
        return;
    }
    for (Foot& foot : feet) Measure(foot);
}

// Before the first pose the rig stands at rest: its heel and ball are where
// the ground is under the ankle (a little behind it) and under the toes.
void FootLock::Measure(Foot& foot) {
    const Transform* ankle = skeleton->GetBoneTransform(foot.ankle);
    const Transform* toes = skeleton->GetBoneTransform(foot.toes);
    if (!ankle || !toes) return;
    const float ground = placement().position().y;
    const Vector3 a = ankle->position(), t = toes->position();
    const Vector3 along{t.x - a.x, 0, t.z - a.z};
    foot.heel = ankle->ToLocal(Vector3(a.x, ground, a.z) - 0.25f * along);
    foot.ball = ankle->ToLocal(Vector3(t.x, ground, t.z));
}

void FootLock::OnLateFrame() {
    if (!skeleton || !LockFeet) return;
    const float dt = world().time().frameSeconds();
    for (Foot& foot : feet) Hold(foot, dt);
}

void FootLock::Hold(Foot& foot, float dt) {
    const Transform* ankle = skeleton->GetBoneTransform(foot.ankle);
    if (!ankle || !skeleton->GetBoneTransform(foot.thigh) || !skeleton->GetBoneTransform(foot.shin)) return;
    const float ground = placement().position().y + ContactHeight;
    const Vector3 heel = ankle->ToWorld(foot.heel), ball = ankle->ToWorld(foot.ball);
    const bool heelDown = heel.y <= ground, ballDown = ball.y <= ground;
    if (foot.pinned != Contact::None) {
        const Vector3 posed = foot.pinned == Contact::Heel ? heel : ball;
        const Vector3 offset = foot.pin - posed;
        // The heel rolls up onto the ball: the ball takes the pin where the held foot has it now.
        if (foot.pinned == Contact::Heel && !heelDown && ballDown) {
            foot.pinned = Contact::Ball;
            foot.pin = ball + offset;
        } else if (!(foot.pinned == Contact::Heel ? heelDown : ballDown) || glm::length(offset) > MaxPinDistance) {
            foot.pinned = Contact::None;  // lifted, or carried off: ease back into the pose
            foot.easing = offset;
            foot.easeLeft = ReleaseTime;
        }
        if (foot.pinned != Contact::None) {
            // A pin the leg cannot reach unstraightened slides with it, only as far as the leg asks.
            const Vector3 slide = Reachable(foot, ankle->position() + offset) - (ankle->position() + offset);
            foot.pin += slide;
            return Reach(foot, offset + slide);
        }
    } else if ((heelDown || ballDown) && foot.easeLeft <= 0) {
        foot.pinned = heelDown ? Contact::Heel : Contact::Ball;
        foot.pin = heelDown ? heel : ball;
        return;
    }
    if (foot.easeLeft <= 0) return;
    foot.easeLeft -= dt;
    if (foot.easeLeft > 0 && ReleaseTime > 0) Reach(foot, foot.easing * (foot.easeLeft / ReleaseTime));
}

// The point nearest `target` that the leg reaches without straightening fully.
Vector3 FootLock::Reachable(const Foot& foot, Vector3 target) {
    const Vector3 hip = skeleton->GetBoneTransform(foot.thigh)->position();
    const Vector3 knee = skeleton->GetBoneTransform(foot.shin)->position();
    const Vector3 ankle = skeleton->GetBoneTransform(foot.ankle)->position();
    // Never less than the pose itself asks: a leg posed straight keeps its reach.
    const float most =
        std::max(kReachShare * (glm::distance(hip, knee) + glm::distance(knee, ankle)), glm::distance(hip, ankle));
    const float wanted = glm::distance(hip, target);
    return wanted <= most ? target : hip + (target - hip) * (most / wanted);
}

// Bends the leg so the ankle lies `offset` from where the pose put it.
void FootLock::Reach(const Foot& foot, Vector3 offset) {
    Transform& thigh = *skeleton->GetBoneTransform(foot.thigh);
    Transform& shin = *skeleton->GetBoneTransform(foot.shin);
    Transform& ankle = *skeleton->GetBoneTransform(foot.ankle);
    // The posed turns, all read before any is written (a bone's world turn follows its parent's).
    const Quaternion thighTurn = thigh.rotation(), shinTurn = shin.rotation(), footTurn = ankle.rotation();
    const TwoBoneTurns turns = TwoBoneReach(thigh.position(), shin.position(), ankle.position(),
                                            ankle.position() + offset, placement().right());
    skeleton->BeginPose();
    skeleton->SetBoneWorldRotation(foot.thigh, turns.upper * thighTurn);
    skeleton->SetBoneWorldRotation(foot.shin, turns.lower * shinTurn);
    skeleton->SetBoneWorldRotation(foot.ankle, footTurn);
}

}  // namespace Engine
