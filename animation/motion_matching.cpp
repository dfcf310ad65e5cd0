#include "animation/motion_matching.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "animation/mixamo_motion_data.h"
#include "animation/mo_ma_animator.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/reflect/describe.h"
#include "player/character_movement.h"

namespace Quillfen::MotionMatching {
namespace {

// Normalised as a 3D vector; 1e-5 or shorter normalises to zero.
Engine::Vector3 Normalized(Engine::Vector3 v) {
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : Engine::Vector3(0);
}

float Dot(const Engine::Quaternion& a, const Engine::Quaternion& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

std::size_t Frames(const MixamoMotionData& clip) { return clip.Timestamp.size(); }

}  // namespace

std::array<float, 4> MotionMatching::cost{};

void MotionMatching::Describe(Engine::TypeBuilder<MotionMatching>& t) {
    t.Base<Engine::Component>();
    t.Field("Character", &MotionMatching::Character);
    t.Field("Animator", &MotionMatching::Animator);
    t.Field("IdleDB", &MotionMatching::IdleDB);
    t.Field("LocomotionDB", &MotionMatching::LocomotionDB);
    t.Field("TargetClip", &MotionMatching::TargetClip);
    t.Field("QueryFrequency", &MotionMatching::QueryFrequency);
    t.Field("FrameSearchOffset", &MotionMatching::FrameSearchOffset);
    t.Field("FrameSearchRange", &MotionMatching::FrameSearchRange);
    t.Field("Responsivness", &MotionMatching::Responsivness);
}

void MotionMatching::InitializeArrays() {
    const Player::CharacterMovement* character = Character.Get();
    arrayLength = character ? character->TrajectoryLength : 0;
    const auto n = static_cast<std::size_t>(std::max(0, arrayLength));
    animationTrajectory.assign(n, Engine::Vector2(0));
    trajectory.assign(n, 0.0f);
    firstTrajectory.assign(n, Engine::Vector2(0));
    movementTrajectory = &firstTrajectory;
}

void MotionMatching::Start() {
    Engine::GameObject& made = world().CreateGameObject("MoMaRoot");
    root = Engine::Ref<Engine::GameObject>(&made);
    elapsedTime = 0;
    if (!IdleDB.empty()) {
        TargetClip = IdleDB[0];
        if (MoMaAnimator* animator = Animator.Get()) animator->SetClip(IdleDB[0]);
    }
    InitializeArrays();
}

void MotionMatching::Update() {
    if (arrayLength <= 0) InitializeArrays();
    const Player::CharacterMovement* character = Character.Get();
    const bool moving = character && character->IsMoving;
    elapsedTime += world().time().deltaTime();
    if (elapsedTime >= QueryFrequency || moving != previousMovementState) {
        elapsedTime = 0;
        MotionMatchingUpdate();
    }
    previousMovementState = moving;
}

void MotionMatching::PopulateTrajectory(std::vector<Engine::Vector2>& t, const MixamoMotionData& clip,
                                        std::int32_t frame) {
    const std::size_t n = t.size(), h = n / 2;
    const std::size_t frames = std::min(Frames(clip), clip.FeatureVectors.size());
    if (n == 0 || frames == 0) return;
    const auto f = static_cast<std::size_t>(frame) % frames;
    for (std::size_t i = 1; i <= h; ++i) t[i - 1] = t[i];
    t[h] = clip.FeatureVectors[f].FlatDirection;
    if (n < 4) return;
    const Player::CharacterMovement* character = Character.Get();
    const float speed = character ? character->MovementSpeed.Value() : 0.0f;
    const float dt = world().time().deltaTime();
    for (std::size_t i = 1; i < h; ++i) {
        const Engine::Vector3 v = Normalized(clip.FeatureVectors[(f + i) % frames].Velocity);
        const Engine::Vector3 s = Normalized(v * speed * dt);
        t[h + i] = {s.x, s.z};
    }
}

const std::array<float, 4>& MotionMatching::PoseCost(const MixamoMotionData& clip, const MixamoMotionData& target,
                                                     std::uint32_t frame, std::uint32_t targetFrame) {
    const MoMaPose& a = clip.GetCurrentPose(frame);
    const MoMaPose& b = target.GetCurrentPose(targetFrame);
    const MotionDataBoneRecord MoMaPose::*slots[4] = {&MoMaPose::LeftHand, &MoMaPose::RightHand, &MoMaPose::LeftFoot,
                                                      &MoMaPose::RightFoot};
    for (int i = 0; i < 4; ++i)
        cost[static_cast<std::size_t>(i)] = 1 - std::max(0.0f, Dot((b.*slots[i]).Rotations, (a.*slots[i]).Rotations));
    return cost;
}

void MotionMatching::MotionMatchingUpdate() {
    MoMaAnimator* animator = Animator.Get();
    const Player::CharacterMovement* character = Character.Get();
    if (!animator) return;
    const std::uint32_t c = animator->CurrentFrame;
    if (character) movementTrajectory = &character->Trajectory;
    AnimationDB = character && character->IsMoving ? &LocomotionDB : &IdleDB;
    const std::vector<Engine::Vector2>& moving = *movementTrajectory;
    const MixamoMotionData* playing = animator->CurrentClip.Get();
    // The pose being played; without one only the trajectory ranks.
    const bool hasPose = playing && c < playing->FeatureVectors.size();
    const std::size_t n = animationTrajectory.size();

    float best = std::numeric_limits<float>::max();
    bool chosen = false;
    std::uint32_t r = 0;
    for (const Engine::Ref<MixamoMotionData>& ref : *AnimationDB) {
        const MixamoMotionData* clip = ref.Get();
        if (!clip || Frames(*clip) == 0 || clip->FeatureVectors.empty()) continue;
        const std::size_t frames = std::min(Frames(*clip), clip->FeatureVectors.size());
        for (std::int32_t j = 0; j < FrameSearchRange; ++j) {
            const auto f = static_cast<std::uint32_t>(
                (static_cast<std::uint64_t>(c) + static_cast<std::uint64_t>(std::max(0, FrameSearchOffset)) +
                 static_cast<std::uint64_t>(j)) % frames);
            PopulateTrajectory(animationTrajectory, *clip, static_cast<std::int32_t>(f));
            float sum = 0;
            for (std::size_t i = 0; i < n; ++i) {
                const Engine::Vector2 m = i < moving.size() ? moving[i] : Engine::Vector2(0);
                trajectory[i] = glm::distance(animationTrajectory[i], m);
                sum += trajectory[i];
            }
            // With no entries to compare the trajectory says nothing: the pose alone ranks.
            trajectoryCost = n ? sum / static_cast<float>(n) : 0.0f;
            if (hasPose) {
                const std::array<float, 4>& slots = PoseCost(*playing, *clip, c, f);
                poseCost = (slots[0] + slots[1] + slots[2] + slots[3]) / 4;
            } else {
                poseCost = 0;
            }
            frameCost = poseCost * (1 - Responsivness) + Responsivness * trajectoryCost;
            if (frameCost < best) {
                best = frameCost;
                chosen = true;
                r = f;
                TargetClip = ref;
                ChosenFrame = static_cast<float>(f);
                ChoseFrameCost = frameCost;
                ChosenTrajectory = trajectoryCost;
                ChosenPose = poseCost;
            }
        }
    }
    if (!chosen) {
        const MixamoMotionData* last = AnimationDB->empty() ? nullptr : AnimationDB->back().Get();
        const std::size_t frames = last ? Frames(*last) : 0;
        r = frames ? static_cast<std::uint32_t>((static_cast<std::uint64_t>(c) + 1) % frames) : c + 1;
    }
    animator->TargetFrame = r;
    animator->TargetClip = TargetClip;
    animator->blendStep = 0;
}

}  // namespace Quillfen::MotionMatching
