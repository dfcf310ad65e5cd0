#pragma once
// What one recorded frame's motion is like, for the search and the footsteps.
#include <cstdint>

#include "animation/mo_ma_pose.h"
#include "engine/core/ref.h"

namespace Quillfen::Events { class GameEvent; }

namespace Quillfen::MotionMatching {

class Features {
public:
    static void Describe(Engine::TypeBuilder<Features>& t);

    std::int32_t ID = 0;                              ///< The frame's number in its clip (authoring data).
    bool IsFootstep = false;                          ///< A foot plants on this frame.
    float Cooldown = 0;                               ///< Seconds until the next footstep may sound (authoring data).
    Engine::Ref<Events::GameEvent> AnimationEvent;    ///< Event of the frame (authoring data); clip files carry none.
    Engine::Vector3 RootPosition{0, 0, 0};            ///< The recorded character's ground point, metres.
    Engine::Quaternion RootRotation{1, 0, 0, 0};      ///< The recorded character's heading about world up.
    Engine::Vector3 Velocity{0, 0, 0};                ///< The body's velocity, metres per second.
    Engine::Vector3 Direction{0, 0, 1};               ///< The body's facing, unit length.
    MoMaPose Pose;                                    ///< Both feet and both hands of the frame.
    Engine::Vector2 FlatDirection{0, 0};              ///< Horizontal direction of motion (world x, world z), as the trajectory's entries.
};

}  // namespace Quillfen::MotionMatching
