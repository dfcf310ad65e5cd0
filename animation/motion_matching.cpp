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

void MotionMatching::OnBegin() {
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

void MotionMatching::OnFrame() {
    if (arrayLength <= 0) InitializeArrays();
    const Player::CharacterMovement* character = Character.Get();
    const bool moving = character && character->IsMoving;
    elapsedTime += world().time().frameSeconds();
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
    const float dt = world().time().frameSeconds();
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
    const float dt = world().time().frameSeconds();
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
        const SearchColumns& col = clip->SearchFrames;
        const std::size_t L = col.size();
        // The coming entries of frames g .. g + count - 1 (no wrap), as
        // PopulateTrajectory computes them, into x[0..count) and z[0..count).
        const auto comingEntries = [&](std::size_t g, std::size_t count, float* __restrict x, float* __restrict z) {
            const float* vx = col.velocityX.data() + g;
            const float* vy = col.velocityY.data() + g;
            const float* vz = col.velocityZ.data() + g;
            for (std::size_t k = 0; k < count; ++k) {
                const float sx = vx[k] * speed * dt, sy = vy[k] * speed * dt, sz = vz[k] * speed * dt;
                const float length = std::sqrt(sx * sx + sy * sy + sz * sz);
                const bool some = length > 1e-5f;
                x[k] = some ? sx / length : 0.0f;
                z[k] = some ? sz / length : 0.0f;
            }
        };
        // The same for `count` frames from g, wrapping at the clip's end.
        const auto comingWrapped = [&](std::size_t g, std::size_t count, float* x, float* z) {
            while (count) {
                const std::size_t run = std::min(count, L - g);
                comingEntries(g, run, x, z);
                x += run, z += run, count -= run;
                g = 0;
            }
        };
        std::size_t f = static_cast<std::size_t>(
            (static_cast<std::uint64_t>(c) + static_cast<std::uint64_t>(std::max(0, FrameSearchOffset))) % L);
        // The first candidate's coming entries but its last are carried into the first block.
        if (coming > 1) comingWrapped(f + 1 == L ? 0 : f + 1, coming - 1, ahead, aheadZ);
        for (std::int32_t done = 0; done < FrameSearchRange;) {
            // A block of consecutive frames that does not cross the clip's end.
            const std::size_t block = std::min({kBlock, static_cast<std::size_t>(FrameSearchRange - done), L - f});
            std::copy(col.flatX.data() + f, col.flatX.data() + f + block, past + h);
            std::copy(col.flatZ.data() + f, col.flatZ.data() + f + block, pastZ + h);
            if (coming) comingWrapped((f + coming) % L, block, ahead + (coming - 1), aheadZ + (coming - 1));
            if (hasPose) {
                const float* b[SearchColumns::kPoseColumns];
                for (int q = 0; q < SearchColumns::kPoseColumns; ++q) b[q] = col.pose[q].data() + f;
                float a[SearchColumns::kPoseColumns];
                for (int q = 0; q < 4; ++q)
                    a[4 * q] = shown[q].x, a[4 * q + 1] = shown[q].y, a[4 * q + 2] = shown[q].z, a[4 * q + 3] = shown[q].w;
                for (std::size_t k = 0; k < block; ++k) poses[k] = 0;
                for (int q = 0; q < 4; ++q) {
                    const float* __restrict bx = b[4 * q];
                    const float* __restrict by = b[4 * q + 1];
                    const float* __restrict bz = b[4 * q + 2];
                    const float* __restrict bw = b[4 * q + 3];
                    const float ax = a[4 * q], ay = a[4 * q + 1], az = a[4 * q + 2], aw = a[4 * q + 3];
                    for (std::size_t k = 0; k < block; ++k) {
                        const float d = bx[k] * ax + by[k] * ay + bz[k] * az + bw[k] * aw;
                        poses[k] += 1 - (d > 0.0f ? d : 0.0f);  // 1 - max(0, d)
                    }
                }
                for (std::size_t k = 0; k < block; ++k) poses[k] /= 4;
            } else {
                for (std::size_t k = 0; k < block; ++k) poses[k] = 0;
            }
            for (std::size_t k = 0; k < block; ++k) sums[k] = 0;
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
            for (std::size_t k = 0; k < block; ++k) {
                // With no entries to compare the trajectory says nothing: the pose alone ranks.
                const float tc = n ? sums[k] / static_cast<float>(n) : 0.0f;
                const float fc = poses[k] * (1 - Responsivness) + Responsivness * tc;
                if (fc < best) {
                    best = fc;
                    chosen = true;
                    r = static_cast<std::uint32_t>(f + k);
                    TargetClip = ref;
                    ChosenFrame = static_cast<float>(f + k);
                    ChoseFrameCost = fc;
                    ChosenTrajectory = tc;
                    ChosenPose = poses[k];
                }
            }
            // The block's last candidate leaves its costs, trajectory, distances and pose slots behind.
            const std::size_t last = block - 1;
            trajectoryCost = n ? sums[last] / static_cast<float>(n) : 0.0f;
            poseCost = poses[last];
            frameCost = poseCost * (1 - Responsivness) + Responsivness * trajectoryCost;
            for (std::size_t i = 0; i <= h && n; ++i) t[i] = {past[last + i], pastZ[last + i]};
            for (std::size_t i = 1; i <= coming; ++i) t[h + i] = {ahead[last + i - 1], aheadZ[last + i - 1]};
            for (std::size_t i = 0; i < n; ++i) trajectory[i] = glm::distance(t[i], movingAt(i));
            if (hasPose)
                for (int q = 0; q < 4; ++q) {
                    const Engine::Quaternion& a = shown[q];
                    const std::size_t g = f + last;
                    slots[q] = 1 - std::max(0.0f, col.pose[4 * q][g] * a.x + col.pose[4 * q + 1][g] * a.y +
                                                      col.pose[4 * q + 2][g] * a.z + col.pose[4 * q + 3][g] * a.w);
                }
            // The last h flat directions and coming - 1 coming entries go on into the next block.
            for (std::size_t i = 0; i < h; ++i) past[i] = past[block + i], pastZ[i] = pastZ[block + i];
            for (std::size_t i = 0; i + 1 < coming; ++i) ahead[i] = ahead[block + i], aheadZ[i] = aheadZ[block + i];
            done += static_cast<std::int32_t>(block);
            f = f + block == L ? 0 : f + block;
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
