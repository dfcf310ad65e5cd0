#pragma once
// Follows a character's planted feet in world space: how far a heel or a toe
// ball slides while it is on the ground, one figure per contact.
#include <algorithm>
#include <cmath>

#include "engine/animation/skeleton.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/skinned_mesh_renderer.h"

namespace QuillfenTest {

/// Slides of finished contacts.
struct DriftTally {
    float sum = 0;    ///< Sum of the slides, metres.
    float worst = 0;  ///< The largest slide, metres.
    int count = 0;    ///< Contacts ended.
    void Add(float d) { sum += d, worst = std::max(worst, d), ++count; }
    float Average() const { return count ? sum / static_cast<float>(count) : 0.0f; }
};

class PlantedFeet {
public:
    static constexpr float kDown = 0.015f;  ///< A contact point this close above the ground is on it, metres.

    explicit PlantedFeet(Engine::GameObject& character)
        : who(character), skeleton(*character.FindComponent<Engine::Skeleton>()) {
        const auto& mesh = *character.FindComponent<Engine::SkinnedMeshRenderer>()->Mesh;
        const Engine::Vector3 ankle = mesh.bindPose[static_cast<int>(Engine::HumanBone::LeftFoot)];
        const Engine::Vector3 toes = mesh.bindPose[static_cast<int>(Engine::HumanBone::LeftToes)];
        offsets[0] = {0, -ankle.y, -0.38f * (toes.z - ankle.z)};  // under the heel
        offsets[1] = {0, -toes.y, 0};                              // under the toe ball
    }

    /// Looks at the feet after a frame. A contact that ends is added to `walking`
    /// when `steady` was given on every frame it lasted, else to `startsAndStops`.
    void Follow(bool steady) {
        using Engine::HumanBone;
        static constexpr HumanBone feet[2][2] = {{HumanBone::LeftFoot, HumanBone::LeftToes},
                                                 {HumanBone::RightFoot, HumanBone::RightToes}};
        // The ground is where the movement places the character: its own height on the mesh.
        const float ground = who.placement().position().y;
        for (int i = 0; i < 2; ++i)
            for (int k = 0; k < 2; ++k) {
                const Engine::Vector3 p = skeleton.GetBoneTransform(feet[i][k])->ToWorld(offsets[k]);
                Contact& c = contacts[i][k];
                if (p.y - ground < kDown) {
                    if (!c.down) c = {true, true, p, 0};
                    c.steady = c.steady && steady;
                    c.drift = std::max(c.drift, std::hypot(p.x - c.at.x, p.z - c.at.z));
                } else if (c.down) {
                    (c.steady ? walking : startsAndStops).Add(c.drift);
                    c = {};
                }
            }
    }

    DriftTally walking;         ///< Contacts made and ended in steady walking.
    DriftTally startsAndStops;  ///< Contacts that saw standing, a walk's first steps or its end.

private:
    struct Contact {
        bool down = false;
        bool steady = false;
        Engine::Vector3 at{0};
        float drift = 0;
    };
    Engine::GameObject& who;
    Engine::Skeleton& skeleton;
    Engine::Vector3 offsets[2];
    Contact contacts[2][2];
};

}  // namespace QuillfenTest
