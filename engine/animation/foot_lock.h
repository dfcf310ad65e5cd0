#pragma once
// Keeps a planted foot where it was put down. After the character's pose is
// written (late in the frame, so this component comes after the animator on
// its object), each foot's heel and ball (points at the rest pose's ground,
// under the ankle and under the toes) are watched: one within ContactHeight
// of the character's ground is planted, and pinned at the world point where it
// came down; the leg is bent to keep it there (two-bone reach of thigh and
// shin, the foot keeping its posed turn). When the heel lifts and the ball is
// still down the pin passes to the ball where it stands; a pin the leg could
// only reach straightened slides as far as the leg asks. When both lift, or the
// pose carries the foot more than MaxPinDistance away, the foot eases back into
// the pose over ReleaseTime. With LockFeet off the pose is left exactly
// as the animator wrote it.
#include "engine/animation/humanoid_bones.h"
#include "engine/core/component.h"
#include "engine/math/math.h"

namespace Engine {

template <class T> class TypeBuilder;
class Skeleton;
class Transform;

class FootLock : public Component {
public:
    static void Describe(TypeBuilder<FootLock>& t);

    bool LockFeet = true;          ///< The switch: off, the animator's pose is left alone.
    float ContactHeight = 0.015f;  ///< A heel or ball this close over the ground is on it, metres, >= 0.
    float MaxPinDistance = 0.3f;   ///< A pin this far from where the pose puts its point is let go, metres, > 0.
    float ReleaseTime = 0.12f;     ///< Seconds a let-go foot takes to ease back into the pose, >= 0.

    void OnBegin() override;
    void OnLateFrame() override;

private:
    enum class Contact { None, Heel, Ball };
    struct Foot {
        HumanBone thigh, shin, ankle, toes;
        Vector3 heel{0}, ball{0};  ///< Contact points in the ankle bone's space, at rest on the ground.
        Contact pinned = Contact::None;
        Vector3 pin{0};            ///< World point the pinned contact is held at.
        Vector3 easing{0};         ///< Offset from the pose still applied after a release, metres.
        float easeLeft = 0;        ///< Seconds of the release's easing left.
    };
    void Measure(Foot& foot);
    void Hold(Foot& foot, float dt);
    Vector3 Reachable(const Foot& foot, Vector3 target);
    void Reach(const Foot& foot, Vector3 offset);

    /// Share of the leg's length a pin may ask of it: the knee never quite locks straight.
    static constexpr float kReachShare = 0.995f;

    Skeleton* skeleton = nullptr;
    Foot feet[2] = {{HumanBone::LeftUpperLeg, HumanBone::LeftLowerLeg, HumanBone::LeftFoot, HumanBone::LeftToes},
                    {HumanBone::RightUpperLeg, HumanBone::RightLowerLeg, HumanBone::RightFoot, HumanBone::RightToes}};
};

}  // namespace Engine
