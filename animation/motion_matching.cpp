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
    const std::size_t h = n / 2;
    animationTrajectory.assign(n, Engine::Vector2(0));
    trajectory.assign(n, 0.0f);
    work.assign(2 * (h + kBlock) + 2 * (kBlock + h) + 2 * kBlock, 0.0f);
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
    const std::size_t coming = n >= 4 ? h - 1 : 0;  // future entries written: h+1 .. h+coming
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
    const auto movingAt = [&](std::size_t i) { return i < moving.size() ? moving[i] : Engine::Vector2(0); };
    Engine::Vector2* t = animationTrajectory.data();

    // Candidates are scored kBlock at a time. Candidate j's entry i <= h is the
    // flat direction of the candidate evaluated h - i places before it (across
    // clips and searches), and its coming entry h + i that of frame f_j + i of
    // its clip: both are laid out in evaluation order, so each entry's distance
    // is computed for a whole block at once, with the same arithmetic in the
    // same order per candidate as one candidate at a time.
    float* __restrict past = work.data();       // h carried, then the block's flat directions
    float* __restrict pastZ = past + (h + kBlock);
    float* __restrict ahead = pastZ + (h + kBlock);  // coming entries: coming - 1 carried, then the block's
    float* __restrict aheadZ = ahead + (kBlock + coming);
    float* __restrict sums = aheadZ + (kBlock + coming);
    float* __restrict poses = sums + kBlock;
    for (std::size_t i = 0; i < h; ++i) past[i] = t[i + 1].x, pastZ[i] = t[i + 1].y;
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
        const auto step = [L](std::size_t g) { return g + 1 == L ? 0 : g + 1; };
        // The coming entry of frame g, as PopulateTrajectory computes it.
        const auto comingEntry = [&](std::size_t g, float& x, float& z) {
            const float* u = frames[g].unitVelocity;
            const Engine::Vector3 v = SearchDirection(Engine::Vector3(u[0], u[1], u[2]) * speed * dt);
            x = v.x, z = v.z;
        };
        std::size_t f = static_cast<std::size_t>(
            (static_cast<std::uint64_t>(c) + static_cast<std::uint64_t>(std::max(0, FrameSearchOffset))) % L);
        // The first candidate's coming entries but its last are carried into the first block.
        std::size_t newest = f;
        for (std::size_t i = 0; i + 1 < coming; ++i) {
            newest = step(newest);
            comingEntry(newest, ahead[i], aheadZ[i]);
        }
        for (std::int32_t done = 0; done < FrameSearchRange;) {
            const std::size_t block = std::min<std::size_t>(kBlock, static_cast<std::size_t>(FrameSearchRange - done));
            for (std::size_t k = 0, g = f; k < block; ++k, g = step(g)) {
                past[h + k] = frames[g].flat[0], pastZ[h + k] = frames[g].flat[1];
                if (coming) {
                    newest = step(newest);
                    comingEntry(newest, ahead[coming - 1 + k], aheadZ[coming - 1 + k]);
                }
                const SearchFrame& frame = frames[g];
                float pose = 0;
                if (hasPose) {
                    float s4[4];
                    for (int q = 0; q < 4; ++q) {
                        const float* b = frame.pose[q];
                        const Engine::Quaternion& a = shown[q];
                        s4[q] = 1 - std::max(0.0f, b[0] * a.x + b[1] * a.y + b[2] * a.z + b[3] * a.w);
                    }
                    pose = (s4[0] + s4[1] + s4[2] + s4[3]) / 4;
                    if (k + 1 == block) std::copy(s4, s4 + 4, slots);
                }
                poses[k] = pose;
                sums[k] = 0;
            }
            for (std::size_t i = 0; i < n; ++i) {
                const Engine::Vector2 m = movingAt(i);
                if (i > h + coming) {
                    const float dx = t[i].x - m.x, dz = t[i].y - m.y;
                    const float e = std::sqrt(dx * dx + dz * dz);
                    for (std::size_t k = 0; k < block; ++k) sums[k] += e;
                    continue;
                }
                const float* xs = i <= h ? past + i : ahead + (i - h - 1);
                const float* zs = i <= h ? pastZ + i : aheadZ + (i - h - 1);
                for (std::size_t k = 0; k < block; ++k) {
                    const float dx = xs[k] - m.x, dz = zs[k] - m.y;
                    sums[k] += std::sqrt(dx * dx + dz * dz);
                }
            }
            for (std::size_t k = 0; k < block; ++k, f = step(f)) {
                // With no entries to compare the trajectory says nothing: the pose alone ranks.
                const float tc = n ? sums[k] / static_cast<float>(n) : 0.0f;
                const float fc = poses[k] * (1 - Responsivness) + Responsivness * tc;
                if (fc < best) {
                    best = fc;
                    chosen = true;
                    r = static_cast<std::uint32_t>(f);
                    TargetClip = ref;
                    ChosenFrame = static_cast<float>(f);
                    ChoseFrameCost = fc;
                    ChosenTrajectory = tc;
                    ChosenPose = poses[k];
                }
                trajectoryCost = tc, poseCost = poses[k], frameCost = fc;
            }
            // The block's last candidate leaves its trajectory and distances behind.
            const std::size_t last = block - 1;
            for (std::size_t i = 0; i <= h && n; ++i) t[i] = {past[last + i], pastZ[last + i]};
            for (std::size_t i = 1; i <= coming; ++i) t[h + i] = {ahead[last + i - 1], aheadZ[last + i - 1]};
            for (std::size_t i = 0; i < n; ++i) trajectory[i] = glm::distance(t[i], movingAt(i));
            // The last h flat directions and coming - 1 coming entries go on into the next block.
            for (std::size_t i = 0; i < h; ++i) past[i] = past[block + i], pastZ[i] = pastZ[block + i];
            for (std::size_t i = 0; i + 1 < coming; ++i) ahead[i] = ahead[block + i], aheadZ[i] = aheadZ[block + i];
            done += static_cast<std::int32_t>(block);
        }
    }
    if (hasPose && chosen) std::copy(slots, slots + 4, cost.begin());  // the last candidate's, as PoseCost leaves them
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
