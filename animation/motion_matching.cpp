/*
 * Picks the recorded frame that best continues the character's motion and hands it to the
 * animator. OnBegin prepares the packed search data and the buffers; OnFrame decides when to
 * search. MotionMatchingUpdate gathers the query in Settings, runs SearchClip over the idle or the
 * locomotion database with one running best, and ends in HandOver, which sets the animator's
 * target. SearchClip scores frames in blocks, and LeaveLastCandidate keeps the final candidate's
 * values in the members.
 */
#include "animation/motion_matching.h"

#include <algorithm>

#include "animation/candidate_block.h"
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

/// `to` = `from`, without touching the shared counts when it already is (the common case: the same clip again).
void Assign(Engine::Ref<MixamoMotionData>& to, const Engine::Ref<MixamoMotionData>& from) {
    // Equal addresses are not enough, since a new clip can lie where a released one was;
    // owner_before false both ways shows a shared owner.
    const bool same = to.Raw() == from.Raw() && !to.Weak().owner_before(from.Weak()) && !from.Weak().owner_before(to.Weak());
    if (!same) to = from;
}

}  // namespace

// Shared by all instances: PoseCost returns a reference to it, so a later call or HandOver
// overwrites the values.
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

// Without a character the length is 0, and OnFrame calls this again until it is positive.
// movementTrajectory points at zeros until a search turns it to the character's own trajectory.
void MotionMatching::InitializeArrays() {
    const Player::CharacterMovement* character = Character.Get();
    arrayLength = character ? character->TrajectoryLength : 0;
    const auto n = static_cast<std::size_t>(std::max(0, arrayLength));
    const std::size_t h = n / 2;
    animationTrajectory.assign(n, Engine::Vector2(0));
    trajectory.assign(n, 0.0f);
    work.assign(BlockArrays::ScratchSize(h, h, kBlock), 0.0f);  // coming entries are fewer than h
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
    // QueryFrequency is an interval in seconds. With 0.25 and frames of 0.1 s the search runs on
    // the third frame and the surplus 0.05 is dropped; starting or stopping to move searches at
    // once.
    if (elapsedTime >= QueryFrequency || moving != previousMovementState) {
        elapsedTime = 0;
        MotionMatchingUpdate();
    }
    previousMovementState = moving;
}

// Slides the trajectory on by one entry. With 10 entries h is 5: entries 1 to 5 move to 0 to 4,
// entry 5 takes the frame's FlatDirection, and 6 to 9 take the directions of the next four frames,
// wrapping at the clip's end.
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
        // Normalising again means speed and dt decide only whether the entry is zero: speed 0
        // clears it, while speed 2 with dt 0.016 gives v back.
        const Engine::Vector3 s = SearchDirection(v * speed * dt);
        t[h + i] = {s.x, s.z};
    }
}

// A slot costs 0 for equal unit rotations; 60° apart it costs 1 - cos 30° = 0.134. Negative dot
// products count as 0, which caps the cost at 1. Both frames must lie within their clips.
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

// Gathers what stays the same for all candidates of one search. Without a playing clip, or with
// CurrentFrame past its records, hasPose is false and shown is not filled.
SearchSettings MotionMatching::Settings(const MoMaAnimator& animator, const Player::CharacterMovement* character) const {
    SearchSettings s;
    s.n = animationTrajectory.size();
    s.h = s.n / 2;
    s.coming = s.n >= 4 ? s.h - 1 : 0;
    s.speed = character ? character->MovementSpeed.Value() : 0.0f;
    s.dt = world().time().frameSeconds();
    s.responsiveness = Responsivness;
    s.moving = movementTrajectory;
    const std::uint32_t c = animator.CurrentFrame;
    const MixamoMotionData* playing = animator.CurrentClip.Get();
    s.hasPose = playing && c < playing->FeatureVectors.size();
    if (s.hasPose) {
        const MoMaPose& p = playing->GetCurrentPose(c);
        const Engine::Quaternion* order[4] = {&p.LeftHand.Rotations, &p.RightHand.Rotations, &p.LeftFoot.Rotations,
                                              &p.RightFoot.Rotations};
        for (int q = 0; q < 4; ++q) {
            s.shown[4 * q] = order[q]->x, s.shown[4 * q + 1] = order[q]->y;
            s.shown[4 * q + 2] = order[q]->z, s.shown[4 * q + 3] = order[q]->w;
        }
    }
    return s;
}

// Scores FrameSearchRange consecutive frames, wrapping at the clip's end. The clip must have
// frames, as L is a divisor. With 200 frames, c 190, offset 5 and range 40 the start is 195; a
// block ends at frame 199 and the next begins at 0.
void MotionMatching::SearchClip(const MixamoMotionData& clip, std::size_t place, std::uint32_t c, const SearchSettings& s,
                                const BlockArrays& a, BestCandidate& best) {
    const SearchColumns& col = clip.SearchFrames;
    const std::size_t L = col.size();
    std::size_t f = static_cast<std::size_t>(
        (static_cast<std::uint64_t>(c) + static_cast<std::uint64_t>(std::max(0, FrameSearchOffset))) % L);
    // The first candidate's coming entries but its last are carried into the first block.
    if (s.coming > 1) ComingEntries(col, s, f + 1 == L ? 0 : f + 1, s.coming - 1, a.ahead, a.aheadZ);
    for (std::int32_t done = 0; done < FrameSearchRange;) {
        // A block of consecutive frames that does not cross the clip's end.
        const std::size_t block = std::min({kBlock, static_cast<std::size_t>(FrameSearchRange - done), L - f});
        // The h entries before these are the block's history, so candidate j's window runs from
        // past[j] to past[j + h]; moving its start replaces PopulateTrajectory's shift.
        std::copy(col.flatX.data() + f, col.flatX.data() + f + block, a.past + s.h);
        std::copy(col.flatZ.data() + f, col.flatZ.data() + f + block, a.pastZ + s.h);
        if (s.coming) ComingEntries(col, s, (f + s.coming) % L, block, a.ahead + (s.coming - 1), a.aheadZ + (s.coming - 1));
        PoseCosts(col, s, f, block, a.poses);
        TrajectorySums(s, a, animationTrajectory.data(), block);
        // A trace of the candidates' costs reads a.sums and a.poses here, before the choice.
        ChooseInBlock(s, a, block, f, place, best);
        done += static_cast<std::int32_t>(block);
        // Must run before CarryOver, while the arrays still hold this block's windows.
        if (done >= FrameSearchRange) LeaveLastCandidate(col, f + block - 1, s, a, block - 1);
        CarryOver(s, a, block);
        f = f + block == L ? 0 : f + block;
    }
}

void MotionMatching::LeaveLastCandidate(const SearchColumns& col, std::size_t g, const SearchSettings& s,
                                        const BlockArrays& a, std::size_t last) {
    trajectoryCost = TrajectoryCost(s, a.sums[last]);
    poseCost = a.poses[last];
    frameCost = FrameCost(s, poseCost, trajectoryCost);
    Engine::Vector2* t = animationTrajectory.data();
    // The test of n guards an empty trajectory: h is 0 then, and index 0 would still be written.
    for (std::size_t i = 0; i <= s.h && s.n; ++i) t[i] = {a.past[last + i], a.pastZ[last + i]};
    for (std::size_t i = 1; i <= s.coming; ++i) t[s.h + i] = {a.ahead[last + i - 1], a.aheadZ[last + i - 1]};
    for (std::size_t i = 0; i < s.n; ++i) trajectory[i] = glm::distance(t[i], s.MovingAt(i));
    if (s.hasPose)
        for (int q = 0; q < 4; ++q) {
            const float* a4 = s.shown + 4 * q;
            lastSlots[static_cast<std::size_t>(q)] =
                1 - std::max(0.0f, col.pose[4 * q][g] * a4[0] + col.pose[4 * q + 1][g] * a4[1] +
                                       col.pose[4 * q + 2][g] * a4[2] + col.pose[4 * q + 3][g] * a4[3]);
        }
}

// If no candidate was chosen, the target clip stays and the frame after c is handed on, wrapped at
// the length of the database's last clip: 99 of 100 leads to 0. The Chosen values then keep the
// previous choice.
void MotionMatching::HandOver(MoMaAnimator& animator, const BestCandidate& best, std::uint32_t c, const SearchSettings& s) {
    std::uint32_t r = best.frame;
    if (best.chosen) {
        Assign(TargetClip, (*AnimationDB)[best.clip]);
        ChosenFrame = static_cast<float>(best.frame);
        ChoseFrameCost = best.cost;
        ChosenTrajectory = best.trajectory;
        ChosenPose = best.pose;
        if (s.hasPose) cost = lastSlots;  // the last candidate's, as PoseCost leaves them
    } else {
        const MixamoMotionData* last = AnimationDB->empty() ? nullptr : AnimationDB->back().Get();
        const std::size_t frames = last ? last->Timestamp.size() : 0;
        r = frames ? static_cast<std::uint32_t>((static_cast<std::uint64_t>(c) + 1) % frames) : c + 1;
    }
    // Does what SetTargets does, with Assign sparing the reference counts; the zero in blendStep
    // marks the hand-over as fresh.
    animator.TargetFrame = r;
    Assign(animator.TargetClip, TargetClip);
    animator.blendStep = 0;
}

void MotionMatching::MotionMatchingUpdate() {
    MoMaAnimator* animator = Animator.Get();
    const Player::CharacterMovement* character = Character.Get();
    if (!animator) return;
    if (character) movementTrajectory = &character->Trajectory;
    AnimationDB = character && character->IsMoving ? &LocomotionDB : &IdleDB;
    const SearchSettings s = Settings(*animator, character);
    const BlockArrays a = BlockArrays::In(work.data(), s.h, s.coming, kBlock);
    // The first candidate's history is the stored trajectory moved on by one, as in
    // PopulateTrajectory. It is filled once per search, not per clip.
    for (std::size_t i = 0; i < s.h; ++i) a.past[i] = animationTrajectory[i + 1].x, a.pastZ[i] = animationTrajectory[i + 1].y;
    BestCandidate best;
    for (std::size_t place = 0; place < AnimationDB->size(); ++place) {
        MixamoMotionData* clip = (*AnimationDB)[place].Get();
        // Skipped clips still count in place, so best.clip stays a valid index into the database.
        if (!clip || clip->Timestamp.empty() || clip->FeatureVectors.size() != clip->Timestamp.size()) continue;
        if (!clip->HasSearchFrames()) clip->BuildSearchFrames();  // a clip made after the start; once
        SearchClip(*clip, place, animator->CurrentFrame, s, a, best);
    }
    HandOver(*animator, best, animator->CurrentFrame, s);
}

}  // namespace Quillfen::MotionMatching
