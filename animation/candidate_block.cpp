/*
 * Scores consecutive candidate frames of a clip against the shown pose and the character's
 * trajectory, and keeps the cheapest. The work arrays share one scratch buffer, divided by
 * BlockArrays::In. TrajectorySums and PoseCosts fill the per-candidate values that ChooseInBlock
 * combines, so both must run before it. CarryOver comes after them, since it overwrites the front
 * of the entries TrajectorySums reads. The __restrict loops rely on their outputs not overlapping
 * their inputs.
 */
#include "animation/candidate_block.h"

#include <algorithm>
#include <cmath>

namespace Quillfen::MotionMatching {

// With h = 4, coming = 3 and block = 8 the arrays start at 0, 12, 24, 35, 46 and 54 and end at 62,
// which is what ScratchSize returns.
BlockArrays BlockArrays::In(float* scratch, std::size_t h, std::size_t coming, std::size_t block) {
    BlockArrays a{};
    a.past = scratch;
    a.pastZ = a.past + (h + block);
    a.ahead = a.pastZ + (h + block);
    a.aheadZ = a.ahead + (block + coming);
    a.sums = a.aheadZ + (block + coming);
    a.poses = a.sums + block;
    return a;
}

namespace {
/// ComingEntries for a run of frames that does not cross the clip's end.
void ComingRun(const float* __restrict vx, const float* __restrict vy, const float* __restrict vz, float speed, float dt,
               std::size_t count, float* __restrict x, float* __restrict z) {
    for (std::size_t k = 0; k < count; ++k) {
        const float sx = vx[k] * speed * dt, sy = vy[k] * speed * dt, sz = vz[k] * speed * dt;
        // The length includes the vertical part, so a displacement of (0.06, 0.08, 0) gives x =
        // 0.6, not 1. One of 1e-5 or less gives zeros instead of a division by almost nothing.
        const float length = std::sqrt(sx * sx + sy * sy + sz * sz);
        const bool some = length > 1e-5f;
        x[k] = some ? sx / length : 0.0f;
        z[k] = some ? sz / length : 0.0f;
    }
}
}  // namespace

void ComingEntries(const SearchColumns& col, const SearchSettings& s, std::size_t g, std::size_t count, float* x, float* z) {
    const std::size_t frames = col.size();
    while (count) {
        // For 10 frames, g = 8 and count = 5 the runs are frames 8..9, then 0..2. The clip must
        // have frames, or the loop would not advance.
        const std::size_t run = std::min(count, frames - g);
        ComingRun(col.velocityX.data() + g, col.velocityY.data() + g, col.velocityZ.data() + g, s.speed, s.dt, run, x, z);
        x += run, z += run, count -= run;
        g = 0;
    }
}

namespace {
/// Adds each candidate's cost of one slot, 1 - max(0, dot of the rotations), to its pose cost.
void AddSlotCosts(const float* __restrict bx, const float* __restrict by, const float* __restrict bz,
                  const float* __restrict bw, const float* a, std::size_t count, float* __restrict poses) {
    const float ax = a[0], ay = a[1], az = a[2], aw = a[3];
    for (std::size_t k = 0; k < count; ++k) {
        const float d = bx[k] * ax + by[k] * ay + bz[k] * az + bw[k] * aw;
        poses[k] += 1 - (d > 0.0f ? d : 0.0f);
    }
}
}  // namespace

void PoseCosts(const SearchColumns& col, const SearchSettings& s, std::size_t f, std::size_t count, float* __restrict poses) {
    for (std::size_t k = 0; k < count; ++k) poses[k] = 0;
    if (!s.hasPose) return;
    for (int q = 0; q < 4; ++q)
        AddSlotCosts(col.pose[4 * q].data() + f, col.pose[4 * q + 1].data() + f, col.pose[4 * q + 2].data() + f,
                     col.pose[4 * q + 3].data() + f, s.shown + 4 * q, count, poses);
    for (std::size_t k = 0; k < count; ++k) poses[k] /= 4;
}

namespace {
/// Adds each candidate's distance from `m` of the entry at xs, zs to its sum.
void AddDistances(const float* __restrict xs, const float* __restrict zs, Engine::Vector2 m, std::size_t count,
                  float* __restrict sums) {
    for (std::size_t k = 0; k < count; ++k) {
        const float dx = xs[k] - m.x, dz = zs[k] - m.y;
        sums[k] += std::sqrt(dx * dx + dz * dz);
    }
}
}  // namespace

void TrajectorySums(const SearchSettings& s, const BlockArrays& a, const Engine::Vector2* t, std::size_t count) {
    float* __restrict sums = a.sums;
    for (std::size_t k = 0; k < count; ++k) sums[k] = 0;
    for (std::size_t i = 0; i < s.n; ++i) {
        const Engine::Vector2 m = s.MovingAt(i);
        // With n = 9, h = 4 and coming = 3, entries 0..4 come from `past`, 5..7 from `ahead`, and
        // only entry 8 from `t`.
        if (i > s.h + s.coming) {  // the same for every candidate
            const float dx = t[i].x - m.x, dz = t[i].y - m.y;
            const float e = std::sqrt(dx * dx + dz * dz);
            for (std::size_t k = 0; k < count; ++k) sums[k] += e;
        } else if (i <= s.h) {
            AddDistances(a.past + i, a.pastZ + i, m, count, sums);
        } else {
            AddDistances(a.ahead + (i - s.h - 1), a.aheadZ + (i - s.h - 1), m, count, sums);
        }
    }
}

void ChooseInBlock(const SearchSettings& s, const BlockArrays& a, std::size_t count, std::size_t f, std::size_t clip,
                   BestCandidate& best) {
    for (std::size_t k = 0; k < count; ++k) {
        const float tc = TrajectoryCost(s, a.sums[k]);
        const float fc = FrameCost(s, a.poses[k], tc);
        if (fc < best.cost) best = {fc, true, static_cast<std::uint32_t>(f + k), clip, tc, a.poses[k]};
    }
}

void CarryOver(const SearchSettings& s, const BlockArrays& a, std::size_t count) {
    // Copying upwards works even when count is below h and the ranges overlap: each value is read
    // before its place is overwritten.
    for (std::size_t i = 0; i < s.h; ++i) a.past[i] = a.past[count + i], a.pastZ[i] = a.pastZ[count + i];
    // The test is `i + 1 < coming` because `coming - 1` would wrap round to a huge unsigned value
    // when coming is 0.
    for (std::size_t i = 0; i + 1 < s.coming; ++i) a.ahead[i] = a.ahead[count + i], a.aheadZ[i] = a.aheadZ[count + i];
}

}  // namespace Quillfen::MotionMatching
