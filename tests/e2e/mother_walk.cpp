// The mother walks a path with turns, stops and walks on, her motion chosen by
// the motion search; her planted feet are followed in world space against the
// ground under them: how far a heel or a toe ball slides while it is down.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include <gtest/gtest.h>

#include "animation/mo_ma_animator.h"
#include "engine/animation/skeleton.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "player/character_movement.h"
#include "tests/e2e/game_run.h"

namespace {

using Engine::HumanBone;
using Engine::Vector2;
using Engine::Vector3;

constexpr float kDown = 0.02f;  ///< A contact point this close above the ground is on it, metres.

struct Contact {
    bool down = false;
    Vector3 at{0};
    float drift = 0;
};

TEST(MotherWalk, PlantedFeetHoldTheirGroundThroughTurnsStopsAndStarts) {
    QuillfenTest::GameRun run(QuillfenTest::ShippedContent());
    run.Frames(20);
    Engine::GameObject& mother = run.Object("PlayerController");
    auto& movement = *mother.GetComponent<Quillfen::Player::CharacterMovement>();
    auto& skeleton = *mother.GetComponent<Engine::Skeleton>();
    const auto& mesh = *mother.GetComponent<Engine::SkinnedMeshRenderer>()->Mesh;
    auto* physics = run.world().GetSystem<Engine::Physics::PhysicsWorld>();
    ASSERT_NE(physics, nullptr);
    const Vector3 ankle = mesh.bindPose[static_cast<int>(HumanBone::LeftFoot)];
    const Vector3 toes = mesh.bindPose[static_cast<int>(HumanBone::LeftToes)];
    const Vector3 heelOffset{0, -ankle.y, -0.38f * (toes.z - ankle.z)}, ballOffset{0, -toes.y, 0};
    const HumanBone feet[2][2] = {{HumanBone::LeftFoot, HumanBone::LeftToes}, {HumanBone::RightFoot, HumanBone::RightToes}};

    Contact contacts[2][2];
    float sum = 0, worst = 0;
    int steps = 0;
    auto ground = [&](Vector3 p) {
        Engine::Physics::RaycastHit hit;
        if (physics->Raycast({p + Vector3(0, 0.6f, 0), {0, -1, 0}}, 1.5f, Engine::Physics::DefaultRaycastLayers, hit))
            return hit.point.y;
        return -std::numeric_limits<float>::infinity();
    };
    auto follow = [&] {
        for (int i = 0; i < 2; ++i)
            for (int k = 0; k < 2; ++k) {
                Engine::Transform* bone = skeleton.GetBoneTransform(feet[i][k]);
                const Vector3 p = bone->TransformPoint(k == 0 ? heelOffset : ballOffset);
                Contact& c = contacts[i][k];
                if (p.y - ground(p) < kDown) {
                    if (!c.down) c = {true, p, 0};
                    c.drift = std::max(c.drift, std::hypot(p.x - c.at.x, p.z - c.at.z));
                } else if (c.down) {
                    sum += c.drift;
                    worst = std::max(worst, c.drift);
                    ++steps;
                    c = {};
                }
            }
    };
    const Vector3 start = mother.transform().position();
    const Vector3 legs[] = {start + Vector3(-7, 0, -4), start + Vector3(-3, 0, -10), start + Vector3(2, 0, -5)};
    int walked = 0;
    for (const Vector3& target : legs) {
        const Vector3 onScreen = Engine::Camera::Main(run.world())->WorldToScreenPoint(target);
        run.Tap({onScreen.x, onScreen.y});
        ASSERT_TRUE(movement.IsMoving);
        for (int f = 0; f < 600 && (movement.IsMoving || f < 60); ++f, ++walked) {
            run.Frame();
            follow();
        }
        EXPECT_FALSE(movement.IsMoving);
    }
    ASSERT_GT(steps, 12);
    const float average = sum / static_cast<float>(steps);
    std::printf("planted-foot drift over %d contacts in %d frames: %.2f cm on average, %.2f cm at most\n", steps,
                walked, average * 100, worst * 100);
    EXPECT_LT(average, 0.03f);
    EXPECT_TRUE(run.Errors().empty()) << run.Errors().front();
}

}  // namespace
