#pragma once
// The motion search's arithmetic over a block of consecutive candidate frames
// of one clip. Candidate k's entry i <= h is the flat direction of the
// candidate evaluated h - i places before it (across clips and searches), and
// its coming entry h + i that of frame f + k + i of its clip: both are laid out
// in evaluation order, so each step runs over the whole block at once, with the
// same operations in the same order per candidate as one candidate at a time.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "animation/mixamo_motion_data.h"
#include "engine/math/math.h"

namespace Quillfen::MotionMatching {

/// What stays fixed through one search.
struct SearchSettings {
    std::size_t n = 0;         ///< Trajectory entries compared.
    std::size_t h = 0;         ///< n / 2: entries 0..h are the past and present.
    std::size_t coming = 0;    ///< Coming entries written, h+1 .. h+coming: h - 1 from 4 entries on, else 0.
    float speed = 0;           ///< The character's movement speed, units per second.
    float dt = 0;              ///< Seconds of the frame, by which the coming entries are scaled.
    float responsiveness = 0;  ///< Weight of the trajectory cost against the pose cost, 0..1.
    bool hasPose = false;      ///< A pose is shown; without one only the trajectory ranks.
    float shown[SearchColumns::kPoseColumns] = {};  ///< The shown LeftHand, RightHand, LeftFoot, RightFoot rotations, x y z w each.
    const std::vector<Engine::Vector2>* moving = nullptr;  ///< The character's trajectory; entries past its end count as zero.

    Engine::Vector2 MovingAt(std::size_t i) const { return i < moving->size() ? (*moving)[i] : Engine::Vector2(0); }
};

/// The block's work arrays, views into the search's scratch.
struct BlockArrays {
    float* past;    ///< h flat directions carried from before, then the block's.
    float* pastZ;
    float* ahead;   ///< coming - 1 coming entries carried from before, then the block's.
    float* aheadZ;
    float* sums;    ///< Per candidate: the trajectory entries' distances summed.
    float* poses;   ///< Per candidate: the pose cost.

    /// Floats of scratch a search with `h` and `coming` needs for blocks of `block` candidates.
    static std::size_t ScratchSize(std::size_t h, std::size_t coming, std::size_t block) {
        return 2 * (h + block) + 2 * (block + coming) + 2 * block;
    }
    /// The arrays laid out in `scratch` (ScratchSize floats).
    static BlockArrays In(float* scratch, std::size_t h, std::size_t coming, std::size_t block);
};

/// The coming entries of frames g .. g + count - 1 of a clip (wrapping at its
/// end), as a candidate trajectory's coming half holds them, into x and z.
void ComingEntries(const SearchColumns& col, const SearchSettings& s, std::size_t g, std::size_t count, float* x, float* z);

/// The pose cost of `count` candidates from frame f into `poses` (zero without a shown pose).
void PoseCosts(const SearchColumns& col, const SearchSettings& s, std::size_t f, std::size_t count, float* poses);

/// The sums of the entries' distances from the character's trajectory of `count`
/// candidates into a.sums; `t` gives the entries past h + coming, which stay put.
void TrajectorySums(const SearchSettings& s, const BlockArrays& a, const Engine::Vector2* t, std::size_t count);

/// A candidate's cost from its pose cost and its trajectory sum.
inline float TrajectoryCost(const SearchSettings& s, float sum) { return s.n ? sum / static_cast<float>(s.n) : 0.0f; }
inline float FrameCost(const SearchSettings& s, float pose, float trajectory) {
    return pose * (1 - s.responsiveness) + s.responsiveness * trajectory;
}

/// The lowest cost so far and where it was found; the earliest of equal costs stays.
struct BestCandidate {
    float cost = std::numeric_limits<float>::max();  ///< Total cost; none examined yet: the largest float.
    bool chosen = false;         ///< Some candidate was examined.
    std::uint32_t frame = 0;     ///< Its frame.
    std::size_t clip = 0;        ///< Its clip's place in the database.
    float trajectory = 0, pose = 0;  ///< Its trajectory and pose costs.
};

/// Takes a candidate of the block when it costs less than `best`.
void ChooseInBlock(const SearchSettings& s, const BlockArrays& a, std::size_t count, std::size_t f, std::size_t clip,
                   BestCandidate& best);

/// Moves the last h flat directions and coming - 1 coming entries of a block of `count` to its front.
void CarryOver(const SearchSettings& s, const BlockArrays& a, std::size_t count);

}  // namespace Quillfen::MotionMatching
