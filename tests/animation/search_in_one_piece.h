#pragma once
// The motion search as one function, kept to show that the search in steps
// computes the same: the same choice, costs, candidate trajectory, distances
// and pose slots, bit for bit, search after search.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "animation/mixamo_motion_data.h"
#include "animation/mo_ma_animator.h"
#include "animation/motion_matching.h"
#include "engine/core/world.h"
#include "player/character_movement.h"

namespace QuillfenTest {

/// One search of `search` as MotionMatching::MotionMatchingUpdate makes it; `work` is its scratch.
inline void SearchInOnePiece(Quillfen::MotionMatching::MotionMatching& search, std::vector<float>& work) {
    using namespace Quillfen::MotionMatching;
    constexpr std::size_t kBlock = 256;
    MoMaAnimator* animator = search.Animator.Get();
    const Quillfen::Player::CharacterMovement* character = search.Character.Get();
    if (!animator) return;
    const std::uint32_t c = animator->CurrentFrame;
    if (character) search.movementTrajectory = &character->Trajectory;
    search.AnimationDB = character && character->IsMoving ? &search.LocomotionDB : &search.IdleDB;
    const std::vector<Engine::Vector2>& moving = *search.movementTrajectory;
    const std::size_t n = search.animationTrajectory.size(), h = n / 2;
    const std::size_t coming = n >= 4 ? h - 1 : 0;  // future entries written: h+1 .. h+coming
    const float speed = character ? character->MovementSpeed.Value() : 0.0f;
    const float dt = search.world().time().frameSeconds();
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
    Engine::Vector2* t = search.animationTrajectory.data();

    // Candidates are scored kBlock at a time. Candidate j's entry i <= h is the
    // flat direction of the candidate evaluated h - i places before it (across
    // clips and searches), and its coming entry h + i that of frame f_j + i of
    // its clip: both are laid out in evaluation order, so each entry's distance
    // is computed for a whole block at once, with the same arithmetic in the
    // same order per candidate as one candidate at a time.
    work.resize(2 * (h + kBlock) + 2 * (kBlock + coming) + 2 * kBlock);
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
    for (const Engine::Ref<MixamoMotionData>& ref : *search.AnimationDB) {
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
            (static_cast<std::uint64_t>(c) + static_cast<std::uint64_t>(std::max(0, search.FrameSearchOffset))) % L);
        // The first candidate's coming entries but its last are carried into the first block.
        if (coming > 1) comingWrapped(f + 1 == L ? 0 : f + 1, coming - 1, ahead, aheadZ);
        for (std::int32_t done = 0; done < search.FrameSearchRange;) {
            // A block of consecutive frames that does not cross the clip's end.
            const std::size_t block = std::min({kBlock, static_cast<std::size_t>(search.FrameSearchRange - done), L - f});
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
                const float fc = poses[k] * (1 - search.Responsivness) + search.Responsivness * tc;
                if (fc < best) {
                    best = fc;
                    chosen = true;
                    r = static_cast<std::uint32_t>(f + k);
                    search.TargetClip = ref;
                    search.ChosenFrame = static_cast<float>(f + k);
                    search.ChoseFrameCost = fc;
                    search.ChosenTrajectory = tc;
                    search.ChosenPose = poses[k];
                }
            }
            // The block's last candidate leaves its costs, trajectory, distances and pose slots behind.
            const std::size_t last = block - 1;
            search.trajectoryCost = n ? sums[last] / static_cast<float>(n) : 0.0f;
            search.poseCost = poses[last];
            search.frameCost = search.poseCost * (1 - search.Responsivness) + search.Responsivness * search.trajectoryCost;
            for (std::size_t i = 0; i <= h && n; ++i) t[i] = {past[last + i], pastZ[last + i]};
            for (std::size_t i = 1; i <= coming; ++i) t[h + i] = {ahead[last + i - 1], aheadZ[last + i - 1]};
            for (std::size_t i = 0; i < n; ++i) search.trajectory[i] = glm::distance(t[i], movingAt(i));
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
    if (hasPose && chosen) std::copy(slots, slots + 4, MotionMatching::cost.begin());  // the last candidate's, as PoseCost leaves them
    if (!chosen) {
        const MixamoMotionData* last = search.AnimationDB->empty() ? nullptr : search.AnimationDB->back().Get();
        const std::size_t frames = last ? last->Timestamp.size() : 0;
        r = frames ? static_cast<std::uint32_t>((static_cast<std::uint64_t>(c) + 1) % frames) : c + 1;
    }
    animator->TargetFrame = r;
    animator->TargetClip = search.TargetClip;
    animator->blendStep = 0;
}

}  // namespace QuillfenTest
