#pragma once
// Chooses the recorded motion a character plays. Every QueryFrequency seconds,
// and at once when the character starts or stops walking, it scores candidate
// frames of the standing or the walking clips against the character's
// movement trajectory and the hands and feet being shown, and hands the best
// one to the pose animator, which blends to it.
//
// A candidate's cost is poseCost × (1 − Responsivness) + Responsivness ×
// trajectoryCost; the earliest of equal costs wins. The candidates of a clip
// are FrameSearchRange consecutive frames from the frame being played plus
// FrameSearchOffset, wrapping at the clip's end. The candidate trajectory's
// past half holds the flat directions of the candidates evaluated before, in
// evaluation order across clips and searches, which the authored offsets and
// ranges are tuned for. Nothing is allocated per search.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"

namespace Engine {
class GameObject;
template <class T> class TypeBuilder;
}  // namespace Engine
namespace Quillfen::Player { class CharacterMovement; }

namespace Quillfen::MotionMatching {

class MixamoMotionData;
class MoMaAnimator;
struct SearchColumns;
struct SearchSettings;
struct BlockArrays;
struct BestCandidate;

using ClipDatabase = std::vector<Engine::Ref<MixamoMotionData>>;

class MotionMatching : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<MotionMatching>& t);

    Engine::Ref<Player::CharacterMovement> Character;  ///< Source of the trajectory, IsMoving and MovementSpeed.
    Engine::Ref<MoMaAnimator> Animator;                ///< Plays the result.
    ClipDatabase IdleDB;                 ///< Searched while standing; its first clip is played from the start.
    ClipDatabase LocomotionDB;           ///< Searched while walking.
    const ClipDatabase* AnimationDB = nullptr;  ///< The database of the current search: LocomotionDB or IdleDB.
    Engine::Ref<MixamoMotionData> TargetClip;   ///< Clip of the best candidate so far, kept from search to search.
    float QueryFrequency = 0.25f;        ///< Seconds between regular searches.
    std::int32_t FrameSearchOffset = 0;  ///< First candidate frame counted from the frame played; 0 or more.
    std::int32_t FrameSearchRange = 0;   ///< Consecutive candidate frames examined per clip.
    float elapsedTime = 0;               ///< Seconds since the last search.
    float Responsivness = 0.5f;          ///< Weight of the trajectory cost against the pose cost, 0..1.
    float ChosenFrame = 0;               ///< Frame of the chosen candidate.
    float ChoseFrameCost = 0;            ///< Total cost of the chosen candidate.
    float ChosenTrajectory = 0;          ///< Trajectory cost of the chosen candidate.
    float ChosenPose = 0;                ///< Pose cost of the chosen candidate.
    float frameCost = 0, trajectoryCost = 0, poseCost = 0;  ///< Costs of the candidate examined last.
    std::int32_t arrayLength = 0;        ///< Trajectory entries compared (n).
    const std::vector<Engine::Vector2>* movementTrajectory = nullptr;  ///< The character's trajectory, refreshed at every search.
    std::vector<Engine::Vector2> animationTrajectory;  ///< The candidate's trajectory, n entries, kept between candidates and searches.
    std::vector<float> trajectory;       ///< Per-entry distances of the candidate examined last, n entries.
    Engine::Ref<Engine::GameObject> root;  ///< The empty "MoMaRoot" object made at start.
    bool previousMovementState = false;  ///< Character.IsMoving as seen the frame before.

    /// Pose cost of every slot (left hand, right hand, left foot, right foot),
    /// shared by all instances and overwritten by each PoseCost.
    static std::array<float, 4> cost;

    /// Sizes the work arrays from Character.TrajectoryLength.
    void InitializeArrays();
    /// Runs one search and hands the result to Animator.
    void MotionMatchingUpdate();
    /// Rebuilds the candidate trajectory `t` in place for frame `frame` of `clip`.
    void PopulateTrajectory(std::vector<Engine::Vector2>& t, const MixamoMotionData& clip, std::int32_t frame);
    /// 1 − max(0, dot) of the four matched bones' rotations between the pose
    /// played (`clip` at `frame`) and the candidate (`target` at `targetFrame`).
    static const std::array<float, 4>& PoseCost(const MixamoMotionData& clip, const MixamoMotionData& target,
                                                std::uint32_t frame, std::uint32_t targetFrame);

    void OnBegin() override;
    void OnFrame() override;

private:
    // The steps of a search (animation/candidate_block.h holds the arithmetic over a block).
    /// What stays fixed through the search: sizes, speed, frame time, the shown pose.
    SearchSettings Settings(const MoMaAnimator& animator, const Player::CharacterMovement* character) const;
    /// Scores the candidates of `clip` (database place `place`), block by block, into `best`.
    void SearchClip(const MixamoMotionData& clip, std::size_t place, std::uint32_t c, const SearchSettings& s,
                    const BlockArrays& a, BestCandidate& best);
    /// Keeps the costs, trajectory, distances and pose slots of candidate `last` of a block (frame g).
    void LeaveLastCandidate(const SearchColumns& col, std::size_t g, const SearchSettings& s, const BlockArrays& a,
                            std::size_t last);
    /// Hands the best candidate, or without one the next frame, to the animator.
    void HandOver(MoMaAnimator& animator, const BestCandidate& best, std::uint32_t c, const SearchSettings& s);

    std::vector<Engine::Vector2> firstTrajectory;  ///< Stands in for the character's until the first search.
    static constexpr std::size_t kBlock = 256;  ///< Candidates scored together.
    std::vector<float> work;  ///< A block's flat directions, coming entries, sums and pose costs.
    std::array<float, 4> lastSlots{};  ///< Pose cost per slot of the last candidate examined.
};

}  // namespace Quillfen::MotionMatching
