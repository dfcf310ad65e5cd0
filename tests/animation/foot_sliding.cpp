// Plays the shipped clips on the shipped models' rigs at the recorded root
// path and measures how far a planted foot's ground contact drifts: the heel
// from its strike until it lifts, the ball from when it lands until toe-off.
#include <algorithm>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "animation/motion_clip_file.h"
#include "animation_world.h"
#include "engine/render/skinned_mesh.h"

namespace QuillfenTest {
namespace {

using Engine::HumanBone;
using Engine::Vector3;

constexpr float kGround = 0.015f;   ///< A contact point this low is on the ground, metres.
constexpr float kGoal = 0.02f;      ///< Largest drift of a planted foot per step, metres.

std::string Content(const std::string& path) { return std::string(QF_SOURCE_DIR) + "/content/" + path; }

struct Foot {
    HumanBone foot, toes;
};

class Rig {
public:
    Rig(AnimationWorld& w, const std::string& body) : mesh(Engine::SkinnedMesh::Load(Content("assets/characters/" + body + ".skinmesh"))) {
        // The shipped rig is the model's bind pose, as its renderer builds it.
        animator = &w.Character(nullptr, 0, false, body, &mesh->bindPose);
        w.world->Step(0);
        skeleton = animator->entity()->FindComponent<Engine::Skeleton>();
        const Vector3 ankle = mesh->bindPose[static_cast<int>(HumanBone::LeftFoot)];
        const Vector3 toes = mesh->bindPose[static_cast<int>(HumanBone::LeftToes)];
        // The heel is under the ankle, behind it by about two fifths of the foot.
        heel = {0, -ankle.y, -0.38f * (toes.z - ankle.z)};
        ball = {0, -toes.y, 0};
    }

    Vector3 Heel(Foot f) { return skeleton->GetBoneTransform(f.foot)->ToWorld(heel); }
    Vector3 Ball(Foot f) { return skeleton->GetBoneTransform(f.toes)->ToWorld(ball); }

    std::shared_ptr<Engine::SkinnedMesh> mesh;
    MoMaAnimator* animator = nullptr;
    Engine::Skeleton* skeleton = nullptr;
    Vector3 heel, ball;
};

float Flat(Vector3 a, Vector3 b) { return glm::length(Engine::Vector2(a.x - b.x, a.z - b.z)); }

struct Drift {
    float worst = 0, sum = 0;
    int steps = 0;         ///< Contacts measured.
    int heelStrikes = 0;   ///< Heels that came down during the clip.
};

// Poses every frame and follows both feet's contact points.
Drift Measure(Rig& rig, const MixamoMotionData& clip) {
    const Foot feet[2] = {{HumanBone::LeftFoot, HumanBone::LeftToes}, {HumanBone::RightFoot, HumanBone::RightToes}};
    struct Contact {
        bool down = false;
        Vector3 at{0};
        float drift = 0;
    } heel[2], ball[2];
    Drift d;
    const auto finish = [&](Contact& c) {
        if (!c.down) return;
        d.worst = std::max(d.worst, c.drift);
        d.sum += c.drift;
        ++d.steps;
        c = {};
    };
    Engine::Transform& root = rig.animator->placement();
    for (std::size_t f = 0; f + 1 < clip.Timestamp.size(); ++f) {
        root.localPosition = clip.FeatureVectors[f].RootPosition;
        root.localRotation = clip.FeatureVectors[f].RootRotation;
        rig.animator->SetPose(clip, static_cast<std::uint32_t>(f));
        for (int i = 0; i < 2; ++i) {
            const Vector3 points[2] = {rig.Heel(feet[i]), rig.Ball(feet[i])};
            Contact* contacts[2] = {&heel[i], &ball[i]};
            for (int k = 0; k < 2; ++k) {
                Contact& c = *contacts[k];
                if (points[k].y < kGround) {
                    if (!c.down && k == 0 && f > 0) ++d.heelStrikes;
                    if (!c.down) c = {true, points[k], 0};
                    c.drift = std::max(c.drift, Flat(points[k], c.at));
                } else {
                    finish(c);
                }
            }
        }
    }
    for (int i = 0; i < 2; ++i) finish(heel[i]), finish(ball[i]);
    return d;
}

TEST(FootSliding, PlantedFeetDriftLessThanTwoCentimetresAStep) {
    const char* clips[] = {"Walk", "TurnLeft2", "TurnRight2", "TurnLeft4", "TurnRight4", "TurnLeft8", "TurnRight8",
                           "WalkStart", "WalkStop", "Idle"};
    for (const char* body : {"Mother", "Child"}) {
        AnimationWorld w;
        Rig rig(w, body);
        for (const char* name : clips) {
            auto clip = Quillfen::MotionMatching::LoadMotionClip(Content(std::string("assets/animation/") + body + name + ".moclip"));
            const Drift d = Measure(rig, *clip);
            std::printf("%s%s: %d contacts, drift %.2f cm at most, %.2f cm on average\n", body, name, d.steps,
                        d.worst * 100, d.steps ? d.sum / static_cast<float>(d.steps) * 100 : 0.0f);
            EXPECT_GT(d.steps, 0) << body << name;
            // Every footstep the clip flags lands on the ground: no foot floats above it.
            int flagged = 0;
            for (std::size_t f = 1; f + 1 < clip->FeatureVectors.size(); ++f) flagged += clip->FeatureVectors[f].IsFootstep;
            EXPECT_GE(d.heelStrikes, flagged) << body << name;
            EXPECT_LT(d.worst, kGoal) << body << name;
        }
    }
}

}  // namespace
}  // namespace QuillfenTest
