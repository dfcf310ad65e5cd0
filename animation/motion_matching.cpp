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
    work.assign(4 * n, 0.0f);
    firstTrajectory.assign(n, Engine::Vector2(0));
    movementTrajectory = &firstTrajectory;
}

void MotionMatching::Start() {
    Engine::GameObject& made = world().CreateGameObject("MoMaRoot");
    root = Engine::Ref<Engine::GameObject>(&made);
    elapsedTime = 0;
    // The search streams each clip's packed records; clips made in code get them here.
    for (const ClipDatabase* db : {&IdleDB, &LocomotionDB})
        for (const Engine::Ref<MixamoMotionData>& ref : *db)
            if (MixamoMotionData* clip = ref.Get(); clip && !clip->HasSearchFrames()) clip->BuildSearchFrames();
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
        const Engine::Vector3 v = SearchDirection(clip.FeatureVectors[(f + i) % frames].Velocity);
        const Engine::Vector3 s = SearchDirection(v * speed * dt);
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
    const std::size_t n = animationTrajectory.size(), h = n / 2;
    const float speed = character ? character->MovementSpeed.Value() : 0.0f;
    const float dt = world().time().deltaTime();
    // The pose being played, in cost order; without one only the trajectory ranks.
    const MixamoMotionData* playing = animator->CurrentClip.Get();
    const bool hasPose = playing && c < playing->FeatureVectors.size();
    Engine::Quaternion shown[4] = {};
    if (hasPose) {
        const MoMaPose& p = playing->GetCurrentPose(c);
        shown[0] = p.LeftHand.Rotations, shown[1] = p.RightHand.Rotations;
        shown[2] = p.LeftFoot.Rotations, shown[3] = p.RightFoot.Rotations;
    }
    // The candidate trajectory and the character's as separate x and z arrays,
    // the character's copied once per search; the candidate's goes back into
    // animationTrajectory when the search ends.
    float* __restrict tx = work.data();
    float* __restrict tz = tx + n;
    float* __restrict mx = tz + n;
    float* __restrict mz = mx + n;
    float* __restrict d = trajectory.data();
    for (std::size_t i = 0; i < n; ++i) {
        tx[i] = animationTrajectory[i].x, tz[i] = animationTrajectory[i].y;
        const Engine::Vector2 m = i < moving.size() ? moving[i] : Engine::Vector2(0);
        mx[i] = m.x, mz[i] = m.y;
    }
    const std::size_t coming = n >= 4 ? h - 1 : 0;  // future entries written, h+1 .. h+coming
    float slots[4] = {0, 0, 0, 0};

    float best = std::numeric_limits<float>::max();
    bool chosen = false;
    std::uint32_t r = 0;
    for (const Engine::Ref<MixamoMotionData>& ref : *AnimationDB) {
        MixamoMotionData* clip = ref.Get();
        if (!clip || clip->Timestamp.empty() || clip->FeatureVectors.size() != clip->Timestamp.size()) continue;
        if (!clip->HasSearchFrames()) clip->BuildSearchFrames();  // a clip made after the start; once
        const SearchFrame* frames = clip->SearchFrames.data();
        const std::size_t L = clip->SearchFrames.size();
        std::size_t f = static_cast<std::size_t>(
            (static_cast<std::uint64_t>(c) + static_cast<std::uint64_t>(std::max(0, FrameSearchOffset))) % L);
        // The coming entry of frame g, as PopulateTrajectory computes it.
        const auto comingEntry = [&](std::size_t g, std::size_t slot) {
            const float* u = frames[g].unitVelocity;
            const Engine::Vector3 v = SearchDirection(Engine::Vector3(u[0], u[1], u[2]) * speed * dt);
            tx[h + 1 + slot] = v.x, tz[h + 1 + slot] = v.z;
        };
        // Frames f + 1 .. f + coming (wrapping) give the coming entries; consecutive
        // candidates share all but one of them, so each is computed once.
        std::size_t newest = f;
        for (std::size_t i = 0; i < coming; ++i) {
            newest = newest + 1 == L ? 0 : newest + 1;
            comingEntry(newest, i);
        }
        for (std::int32_t j = 0; j < FrameSearchRange; ++j) {
            const SearchFrame& frame = frames[f];
            if (n) {
                for (std::size_t i = 1; i <= h; ++i) tx[i - 1] = tx[i], tz[i - 1] = tz[i];
                tx[h] = frame.flat[0], tz[h] = frame.flat[1];
            }
            if (j > 0 && coming) {
                for (std::size_t i = 1; i < coming; ++i) tx[h + i] = tx[h + i + 1], tz[h + i] = tz[h + i + 1];
                newest = newest + 1 == L ? 0 : newest + 1;
                comingEntry(newest, coming - 1);
            }
            for (std::size_t i = 0; i < n; ++i) {
                const float dx = tx[i] - mx[i], dz = tz[i] - mz[i];
                d[i] = std::sqrt(dx * dx + dz * dz);
            }
            float sum = 0;
            for (std::size_t i = 0; i < n; ++i) sum += d[i];
            // With no entries to compare the trajectory says nothing: the pose alone ranks.
            const float tc = n ? sum / static_cast<float>(n) : 0.0f;
            float pc = 0;
            if (hasPose) {
                for (int k = 0; k < 4; ++k) {
                    const float* b = frame.pose[k];
                    const Engine::Quaternion& a = shown[k];
                    slots[k] = 1 - std::max(0.0f, b[0] * a.x + b[1] * a.y + b[2] * a.z + b[3] * a.w);
                }
                pc = (slots[0] + slots[1] + slots[2] + slots[3]) / 4;
            }
            const float fc = pc * (1 - Responsivness) + Responsivness * tc;
            trajectoryCost = tc, poseCost = pc, frameCost = fc;
            if (fc < best) {
                best = fc;
                chosen = true;
                r = static_cast<std::uint32_t>(f);
                TargetClip = ref;
                ChosenFrame = static_cast<float>(f);
                ChoseFrameCost = fc;
                ChosenTrajectory = tc;
                ChosenPose = pc;
            }
            f = f + 1 == L ? 0 : f + 1;
        }
    }
    for (std::size_t i = 0; i < n; ++i) animationTrajectory[i] = {tx[i], tz[i]};
    if (hasPose) std::copy(slots, slots + 4, cost.begin());  // the last candidate's, as PoseCost leaves them
    if (!chosen) {
        const MixamoMotionData* last = AnimationDB->empty() ? nullptr : AnimationDB->back().Get();
        const std::size_t frames = last ? last->Timestamp.size() : 0;
        r = frames ? static_cast<std::uint32_t>((static_cast<std::uint64_t>(c) + 1) % frames) : c + 1;
    }
    animator->TargetFrame = r;
    animator->TargetClip = TargetClip;
    animator->blendStep = 0;
}

}  // namespace Quillfen::MotionMatching
