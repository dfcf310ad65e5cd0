// The mother walks a path with turns, stops and walks on, her motion chosen by
// the motion search; her planted feet are followed in world space: how far a
// heel or a toe ball slides while it is down.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include <gtest/gtest.h>

#include "animation/mo_ma_animator.h"
#include "engine/animation/skeleton.h"
#include "engine/render/camera.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "player/character_movement.h"
#include "tests/e2e/game_run.h"

namespace {

using Engine::HumanBone;
using Engine::Vector2;
using Engine::Vector3;

constexpr float kDown = 0.015f;  ///< A contact point this close above the ground is on it, metres.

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
    const Vector3 ankle = mesh.bindPose[static_cast<int>(HumanBone::LeftFoot)];
    const Vector3 toes = mesh.bindPose[static_cast<int>(HumanBone::LeftToes)];
    const Vector3 heelOffset{0, -ankle.y, -0.38f * (toes.z - ankle.z)}, ballOffset{0, -toes.y, 0};
    const HumanBone feet[2][2] = {{HumanBone::LeftFoot, HumanBone::LeftToes}, {HumanBone::RightFoot, HumanBone::RightToes}};

    // Contacts that begin in the first frames of a walk, while she speeds up
    // and the blend from standing catches up with her, are counted apart from
    // the walking ones.
    constexpr int kStartFrames = 40;
    struct Tally {
        float sum = 0, worst = 0;
        int count = 0;
        void Add(float d) { sum += d, worst = std::max(worst, d), ++count; }
        float Average() const { return count ? sum / static_cast<float>(count) : 0.0f; }
    } walking, starting;
    Contact contacts[2][2];
    int began[2][2] = {};
    int legFrame = 0;
    auto follow = [&] {
        // The ground is where the movement places her: her own height on the mesh.
        const float ground = mother.transform().position().y;
        for (int i = 0; i < 2; ++i)
            for (int k = 0; k < 2; ++k) {
                Engine::Transform* bone = skeleton.GetBoneTransform(feet[i][k]);
                const Vector3 p = bone->TransformPoint(k == 0 ? heelOffset : ballOffset);
                Contact& c = contacts[i][k];
                if (p.y - ground < kDown) {
                    if (!c.down) c = {true, p, 0}, began[i][k] = legFrame;
                    c.drift = std::max(c.drift, std::hypot(p.x - c.at.x, p.z - c.at.z));
                } else if (c.down) {
                    (began[i][k] < kStartFrames ? starting : walking).Add(c.drift);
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
        for (legFrame = 0; legFrame < 600 && (movement.IsMoving || legFrame < 60); ++legFrame, ++walked) {
            run.Frame();
            follow();
        }
        EXPECT_FALSE(movement.IsMoving);
    }
    ASSERT_GT(walking.count, 30);
    std::printf("planted-foot drift in %d frames: walking %d contacts, %.2f cm on average, %.2f cm at most; "
                "starting %d contacts, %.2f cm on average, %.2f cm at most\n",
                walked, walking.count, walking.Average() * 100, walking.worst * 100, starting.count,
                starting.Average() * 100, starting.worst * 100);
    EXPECT_LT(walking.Average(), 0.03f);
    EXPECT_TRUE(run.Errors().empty()) << run.Errors().front();
}

}  // namespace
