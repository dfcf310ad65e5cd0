#include "animation/motion_matching.h"

#include <bit>
#include <cmath>
#include <string>
#include <limits>

#include <gtest/gtest.h>

#include "animation_world.h"
#include "engine/core/alloc_counter.h"
#include "player/character_movement.h"
#include "reference_search.h"

namespace QuillfenTest {
namespace {

using Engine::Quaternion;
using Engine::Vector2;
using Engine::Vector3;
using Quillfen::MotionMatching::MotionMatching;
using Quillfen::Player::CharacterMovement;

// A clip whose frame f has the flat direction (f, 0) and the velocity
// (cos f, sin f, 0.5) in x, z and y, so each candidate shows which frame it was.
std::shared_ptr<MixamoMotionData> Numbered(int frames, int offset = 0) {
    auto clip = SyntheticClip(frames, offset);
    for (int f = 0; f < frames; ++f) {
        auto& v = clip->FeatureVectors[static_cast<std::size_t>(f)];
        v.FlatDirection = {static_cast<float>(f), 0};
        // The length is the root of 1.25 and so never zero, which leaves a defined direction for
        // every frame.
        v.Velocity = {std::cos(static_cast<float>(f)), 0.5f, std::sin(static_cast<float>(f))};
    }
    return clip;
}

// The coming direction for Make's speed of 1.8 and a step of 0.01. Both normalisations include y,
// which is dropped last, so the result is shorter than 1: a Numbered velocity has length 1.118 and
// its flat part comes out as 1 / 1.118 = 0.894. v must not be zero.
Vector2 FlatOfUnit(Vector3 v) {
    const Vector3 u = glm::normalize(v);
    const Vector3 s = glm::normalize(u * 1.8f * 0.01f);
    return {s.x, s.z};
}

class Search : public ::testing::Test {
protected:
    // A walker whose movement is posed by hand (its component never runs).
    void Make(int trajectoryLength, std::vector<std::shared_ptr<MixamoMotionData>> idle,
              std::vector<std::shared_ptr<MixamoMotionData>> walk, int range = 0, int offset = 0) {
        animator = &w.Character(idle.empty() ? SyntheticClip(100) : idle[0]);
        Engine::GameObject& o = *animator->entity();
        o.SetActive(false);
        movement = &o.AddComponent<CharacterMovement>();
        movement->SetEnabled(false);
        movement->TrajectoryLength = trajectoryLength;
        movement->Trajectory.assign(static_cast<std::size_t>(trajectoryLength), Vector2(0));
        movement->MovementSpeed.Constant = 1.8f;
        search = &o.AddComponent<MotionMatching>();
        search->Character = Engine::Ref<CharacterMovement>(movement);
        search->Animator = Engine::Ref<MoMaAnimator>(animator);
        for (auto& c : idle) search->IdleDB.emplace_back(c), w.clips.push_back(c);
        for (auto& c : walk) search->LocomotionDB.emplace_back(c), w.clips.push_back(c);
        search->FrameSearchRange = range;
        search->FrameSearchOffset = offset;
        o.SetActive(true);
        w.Step(0.01f);  // starts: the first idle clip plays
    }

    AnimationWorld w;
    MoMaAnimator* animator = nullptr;
    CharacterMovement* movement = nullptr;
    MotionMatching* search = nullptr;
};

TEST_F(Search, AtStartTheFirstIdleClipPlaysAndAnEmptyRootIsMade) {
    auto idle = Numbered(100), walk = Numbered(80);
    Make(9, {idle}, {walk});
    EXPECT_EQ(animator->CurrentClip.Get(), idle.get());
    EXPECT_EQ(search->TargetClip.Get(), idle.get());
    ASSERT_NE(search->root.Get(), nullptr);
    EXPECT_EQ(search->root->Name(), "MoMaRoot");
    EXPECT_EQ(search->arrayLength, 9);
    EXPECT_EQ(search->animationTrajectory.size(), 9u);
    EXPECT_EQ(search->trajectory.size(), 9u);
}

TEST_F(Search, WithTheDefaultRangeNoCandidateIsExaminedAndTheNextFrameIsHandedOver) {
    auto idle = Numbered(100), other = Numbered(30);
    Make(9, {idle, other}, {});
    // Past the end of the 30-frame clip, which makes the modulus visible: 41 % 30 = 11, although
    // the target clip has 100 frames.
    animator->CurrentFrame = 40;
    animator->blendStep = 0.5f;
    search->MotionMatchingUpdate();
    EXPECT_EQ(animator->TargetClip.Get(), idle.get());  // what the start left
    EXPECT_EQ(animator->TargetFrame, 41u % 30u);         // modulo the last clip's length
    EXPECT_EQ(animator->blendStep, 0);
}

TEST_F(Search, StartingToWalkSearchesTheWalkingClipsInThatFrame) {
    auto idle = Numbered(100), walk = Numbered(80, 7);
    Make(9, {idle}, {walk}, 10);
    w.Step(0.1f);
    // 0.01 from Make's step plus 0.1. The next step would bring it to 0.12, short of a quarter
    // second, so the search that follows comes from the change of IsMoving and not from the timer.
    EXPECT_NEAR(search->elapsedTime, 0.11f, 1e-6f);
    movement->IsMoving = true;
    w.Step(0.01f);
    EXPECT_EQ(search->elapsedTime, 0);
    EXPECT_EQ(search->AnimationDB, &search->LocomotionDB);
    EXPECT_EQ(animator->TargetClip.Get(), walk.get());
    movement->IsMoving = false;
    w.Step(0.01f);
    EXPECT_EQ(search->AnimationDB, &search->IdleDB);
    EXPECT_EQ(animator->TargetClip.Get(), idle.get());
}

TEST_F(Search, SearchesComeEveryQuarterSecondAndTheExcessIsDropped) {
    auto idle = Numbered(100);
    Make(9, {idle}, {}, 5);
    search->elapsedTime = 0;
    // The third step reaches 0.3, which is past 0.25, and the timer restarts at 0 and not at 0.05.
    const float expected[] = {0.1f, 0.2f, 0, 0.1f, 0.2f, 0};
    for (float e : expected) {
        // Set anew before each step, so that a hand-over in that step shows as a 0.
        animator->blendStep = 0.7f;
        w.Step(0.1f);
        EXPECT_NEAR(search->elapsedTime, e, 1e-6f);
        // Every search hands over, also the clip already playing.
        if (e == 0) EXPECT_EQ(animator->blendStep, 0);
        else EXPECT_NE(animator->blendStep, 0);
    }
}

TEST_F(Search, OnEqualCostsTheCandidateExaminedFirstWins) {
    auto idle = Numbered(100);
    auto same = CopyOf(*idle), twin = CopyOf(*idle);
    for (auto* clip : {same.get(), twin.get()})
        for (auto& v : clip->FeatureVectors) v.FlatDirection = {0, 1}, v.Velocity = {0, 0, 1};
    Make(3, {same, twin}, {}, 6, 0);
    animator->CurrentFrame = 10;
    // With offset 0 and range 6 the search goes through frames 10 to 15 of same, then of twin.
    // Frame 10 of same is the frame being played, so its pose cost is 0 and no later candidate can
    // have a lower one.
    search->MotionMatchingUpdate();
    EXPECT_EQ(search->TargetClip.Get(), same.get());
    EXPECT_EQ(search->ChosenFrame, 10);
}

// One clip matches the trajectory and not the pose, the other the pose and not
// the trajectory.
TEST_F(Search, ResponsivenessWeighsTheTrajectoryAgainstThePose) {
    auto idle = Numbered(100);
    auto path = Numbered(100), pose = Numbered(100);
    for (auto& v : path->FeatureVectors) {
        v.FlatDirection = {0, 1};
        for (auto* r : {&v.Pose.LeftFoot, &v.Pose.RightFoot, &v.Pose.LeftHand, &v.Pose.RightHand})
            r->Rotations = -r->Rotations;  // the same turns, signed the other way: the full cost
    }
    for (std::size_t f = 0; f < pose->FeatureVectors.size(); ++f) {
        pose->FeatureVectors[f].Pose = idle->FeatureVectors[f].Pose;
        pose->FeatureVectors[f].FlatDirection = {-1, 0};
    }
    Make(1, {idle}, {path, pose}, 1);
    movement->IsMoving = true;
    // One entry, matching the length given to Make. path has a trajectory distance of 0 and pose
    // one of 1.414, while their pose costs are 1 and 0, so weight 1 picks path and weight 0 picks
    // pose.
    movement->Trajectory = {{0, 1}};
    for (auto [responsiveness, winner] : {std::pair{1.0f, path.get()}, std::pair{0.0f, pose.get()}}) {
        search->Responsivness = responsiveness;
        search->MotionMatchingUpdate();
        EXPECT_EQ(search->TargetClip.Get(), winner) << responsiveness;
    }
    // The last round picked the pose clip. Range 1 and offset 0 leave the played frame as its one
    // candidate, hence no pose cost.
    EXPECT_NEAR(search->ChosenPose, 0, 1e-6f);
}

TEST_F(Search, ACandidateTrajectoryHasThePresentThenTheComingDirectionsAndALastEntryOfZero) {
    auto idle = Numbered(100);
    Make(5, {idle}, {});
    std::vector<Vector2> t(5, Vector2(9, 9));
    // Keeps the frame time at the 0.01 that FlatOfUnit assumes.
    w.Step(0.01f);
    // The vector passed in sets the layout: with 5 entries the present goes to index 2, older
    // entries shift down by one, and index 3 takes the direction of frame 8.
    search->PopulateTrajectory(t, *idle, 7);
    EXPECT_EQ(t[0], Vector2(9, 9));
    EXPECT_EQ(t[1], Vector2(9, 9));
    EXPECT_EQ(t[2], Vector2(7, 0));
    const Vector2 next = FlatOfUnit(idle->FeatureVectors[8].Velocity);
    EXPECT_NEAR(t[3].x, next.x, 1e-6f);
    EXPECT_NEAR(t[3].y, next.y, 1e-6f);
    EXPECT_EQ(t[4], Vector2(9, 9));  // never written
    // Below 4 entries no coming direction is written, so index 2 keeps its old value.
    std::vector<Vector2> short3(3, Vector2(5, 5));
    search->PopulateTrajectory(short3, *idle, 4);
    EXPECT_EQ(short3[0], Vector2(5, 5));
    EXPECT_EQ(short3[1], Vector2(4, 0));
    EXPECT_EQ(short3[2], Vector2(5, 5));
    // Without speed the coming entries are zero.
    movement->MovementSpeed.Constant = 0;
    // The scaled velocity is a zero vector here, which must give zero and not the 0/0 of a plain
    // normalise.
    search->PopulateTrajectory(t, *idle, 7);
    EXPECT_EQ(t[3], Vector2(0, 0));
}

TEST_F(Search, CandidatesWrapAtTheClipsEndAndThePastHoldsTheCandidatesBefore) {
    auto idle = Numbered(100);
    Make(9, {idle}, {}, 4, 1);
    animator->CurrentFrame = 98;
    // Candidates are (98 + 1 + j) % 100 for j from 0 to 3: frames 99, 0, 1 and 2. Each one shifts
    // the past down before writing the present at index 4, so the last stays there and the others
    // end at 1 to 3.
    search->MotionMatchingUpdate();
    const auto& t = search->animationTrajectory;
    EXPECT_EQ(t[1], Vector2(99, 0));
    EXPECT_EQ(t[2], Vector2(0, 0));
    EXPECT_EQ(t[3], Vector2(1, 0));
    EXPECT_EQ(t[4], Vector2(2, 0));
    // Velocity lookups wrap too: from 99, the next frame is 0.
    search->FrameSearchOffset = 0;
    search->FrameSearchRange = 2;
    animator->CurrentFrame = 98;
    // Examines frames 98 and 99. Two shifts move the earlier 2 from index 4 to index 2, 98 ends at
    // index 3, and index 5 looks up frame (99 + 1) % 100 = 0.
    search->MotionMatchingUpdate();
    const Vector2 next = FlatOfUnit(idle->FeatureVectors[0].Velocity);
    EXPECT_NEAR(t[5].x, next.x, 1e-6f);
    EXPECT_NEAR(t[5].y, next.y, 1e-6f);
    EXPECT_EQ(t[3], Vector2(98, 0));  // the candidates of this search follow those of the last one
    EXPECT_EQ(t[2], Vector2(2, 0));
}

TEST_F(Search, PoseCostIsZeroForTheSamePoseAndOnePerSlotForOppositeSigns) {
    auto a = Numbered(10);
    auto b = CopyOf(*a);
    for (auto& v : b->FeatureVectors)
        for (auto* r : {&v.Pose.LeftFoot, &v.Pose.RightFoot, &v.Pose.LeftHand, &v.Pose.RightHand}) r->Rotations = -r->Rotations;
    // PoseCost returns a reference to the static cost array, so same must be read before the next
    // call writes over it.
    const auto& same = MotionMatching::PoseCost(*a, *a, 3, 3);
    for (float c : same) EXPECT_NEAR(c, 0, 1e-6f);
    EXPECT_EQ(&same, &MotionMatching::cost);
    // A negated quaternion is the same rotation, but the cost heeds the sign and gives the full 1
    // per slot.
    for (float c : MotionMatching::PoseCost(*a, *b, 3, 3)) EXPECT_EQ(c, 1);
}

// With no trajectory entries every trajectory cost would be 0/0: the pose ranks alone.
TEST_F(Search, WithoutTrajectoryEntriesThePoseAloneRanks) {
    auto idle = Numbered(100);
    auto far = CopyOf(*idle);
    for (auto& v : far->FeatureVectors) v.Pose.LeftHand.Rotations = -v.Pose.LeftHand.Rotations;
    // far stands first, so it would win a tie. One negated slot of four gives it a pose cost of 1
    // / 4 = 0.25 at the played frame, against 0 for idle.
    Make(0, {idle}, {far, idle}, 3);
    movement->IsMoving = true;
    search->MotionMatchingUpdate();
    EXPECT_EQ(search->TargetClip.Get(), idle.get());
    EXPECT_EQ(search->ChosenTrajectory, 0);
    // A cost that is not a number fails any less-than comparison and could never become the
    // lowest.
    EXPECT_TRUE(std::isfinite(search->ChoseFrameCost));
}

// Random clips, poses and trajectories: the streamed search chooses what the
// search as designed chooses, with the same costs and the same candidate
// trajectory left behind, search after search.
TEST_F(Search, TheStreamedSearchGivesTheDesignsResultsBitForBit) {
    std::uint32_t seed = 12345;
    auto random = [&] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1 << 24) * 2 - 1;
    };
    auto quaternion = [&] { return glm::normalize(Quaternion(random(), random(), random(), random())); };
    std::vector<std::shared_ptr<MixamoMotionData>> walk;
    for (int k = 0; k < 4; ++k) {
        auto clip = SyntheticClip(k < 3 ? 37 + 11 * k : 700);  // the long one fills whole blocks
        for (auto& v : clip->FeatureVectors) {
            v.FlatDirection = {random(), random()};
            v.Velocity = {random(), random() * 0.2f, random()};
            if (random() > 0.8f) v.Velocity = {0, 0, 0};
            for (auto* r : {&v.Pose.LeftFoot, &v.Pose.RightFoot, &v.Pose.LeftHand, &v.Pose.RightHand}) r->Rotations = quaternion();
        }
        walk.push_back(clip);
    }
    // Trajectory lengths odd, even and short; ranges within a block, across
    // blocks and wrapping a clip several times.
    const struct {
        int n, range, offset;
    } cases[] = {{9, 25, 3}, {9, 150, 1}, {8, 70, 0}, {3, 100, 2}, {5, 64, 7}, {1, 9, 0}, {9, 300, 5}, {8, 530, 2}};
    for (const auto& k : cases) {
        Make(k.n, {Numbered(60)}, walk, k.range, k.offset);
        movement->IsMoving = true;
        search->SetEnabled(false);        // searches only when asked here
        animator->PlayAnimation = false;  // and the frame played stays put
        ReferenceSearch reference{k.offset, k.range, search->Responsivness, 1.8f, 0};
        reference.t = search->animationTrajectory;
        for (auto& e : reference.t) e = {random(), random()};
        search->animationTrajectory = reference.t;
        for (int round = 0; round < 4; ++round) {
            for (auto& e : movement->Trajectory) e = {random(), random()};
            search->Responsivness = reference.responsiveness = 0.5f + 0.4f * random();
            animator->SetClip(Engine::Ref<MixamoMotionData>(walk[static_cast<std::size_t>(round % 3)]));
            animator->CurrentFrame = static_cast<std::uint32_t>(round * 7);
            w.Step(1.0f / 60 + 0.001f * static_cast<float>(round));  // the frame time the coming entries use
            reference.dt = w.world->time().frameSeconds();
            search->MotionMatchingUpdate();
            const ReferenceChoice expected =
                reference.Run(search->LocomotionDB, *animator->CurrentClip, animator->CurrentFrame, movement->Trajectory);
            SCOPED_TRACE("n " + std::to_string(k.n) + ", range " + std::to_string(k.range) + ", round " + std::to_string(round));
            EXPECT_EQ(search->TargetClip.Get(), expected.clip);
            EXPECT_EQ(search->ChosenFrame, static_cast<float>(expected.frame));
            EXPECT_EQ(search->ChoseFrameCost, expected.cost);
            EXPECT_EQ(search->ChosenPose, expected.pose);
            EXPECT_EQ(search->ChosenTrajectory, expected.trajectory);
            ASSERT_EQ(search->animationTrajectory.size(), reference.t.size());
            for (std::size_t i = 0; i < reference.t.size(); ++i) EXPECT_EQ(search->animationTrajectory[i], reference.t[i]) << i;
            for (std::size_t i = 0; i < reference.distances.size(); ++i) EXPECT_EQ(search->trajectory[i], reference.distances[i]) << i;
            const auto last = MotionMatching::cost;
            const auto& again = MotionMatching::PoseCost(*animator->CurrentClip, *walk.back(), animator->CurrentFrame,
                                                         static_cast<std::uint32_t>((animator->CurrentFrame + k.offset + k.range - 1) % walk.back()->Timestamp.size()));
            EXPECT_EQ(last, again);  // the shared costs are the last candidate's
        }
    }
}

// Every output of a search, floats by their bits: what two searches must agree on.
// Clips by their place in the database searched (-1 for none), so outcomes of different walkers compare.
std::vector<std::pair<std::string, std::uint64_t>> Outcome(const MotionMatching& s, const MoMaAnimator& a) {
    std::vector<std::pair<std::string, std::uint64_t>> o;
    const auto bits = [&](const std::string& name, float v) { o.emplace_back(name, std::bit_cast<std::uint32_t>(v)); };
    const auto place = [&](const MixamoMotionData* clip) -> std::uint64_t {
        for (std::size_t i = 0; s.AnimationDB && i < s.AnimationDB->size(); ++i)
            if ((*s.AnimationDB)[i].Get() == clip) return i;
        return clip == s.IdleDB[0].Get() ? 1000 : std::uint64_t(-1);
    };
    o.emplace_back("TargetClip", place(s.TargetClip.Get()));
    o.emplace_back("AnimationDB", s.AnimationDB == &s.LocomotionDB ? 1 : s.AnimationDB == &s.IdleDB ? 2 : 0);
    bits("ChosenFrame", s.ChosenFrame);
    bits("ChoseFrameCost", s.ChoseFrameCost);
    bits("ChosenTrajectory", s.ChosenTrajectory);
    bits("ChosenPose", s.ChosenPose);
    bits("frameCost", s.frameCost);
    bits("trajectoryCost", s.trajectoryCost);
    bits("poseCost", s.poseCost);
    for (std::size_t i = 0; i < s.animationTrajectory.size(); ++i) {
        bits("animationTrajectory[" + std::to_string(i) + "].x", s.animationTrajectory[i].x);
        bits("animationTrajectory[" + std::to_string(i) + "].y", s.animationTrajectory[i].y);
    }
    for (std::size_t i = 0; i < s.trajectory.size(); ++i) bits("trajectory[" + std::to_string(i) + "]", s.trajectory[i]);
    for (std::size_t i = 0; i < 4; ++i) bits("cost[" + std::to_string(i) + "]", MotionMatching::cost[i]);
    o.emplace_back("animator TargetClip", place(a.TargetClip.Get()));
    o.emplace_back("animator TargetFrame", a.TargetFrame);
    bits("animator blendStep", a.blendStep);
    return o;
}

// Seeded clips of many lengths (and clips the search passes over), search after
// search so that what one search leaves for the next counts too: every output
// of every search, bit for bit, folded into one digest per case. The digests
// were recorded from the search written as one function, before it was split
// into its steps; the search must keep computing exactly that.
TEST_F(Search, EveryOutputOfTheSearchIsBitForBitTheOneRecorded) {
    std::uint32_t seed = 2024;
    auto random = [&] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1 << 24) * 2 - 1;
    };
    auto quaternion = [&] { return glm::normalize(Quaternion(random(), random(), random(), random())); };
    auto randomClip = [&](int frames) {
        auto clip = SyntheticClip(frames);
        for (auto& v : clip->FeatureVectors) {
            v.FlatDirection = {random(), random()};
            v.Velocity = random() > 0.7f ? Vector3(0) : Vector3(random(), random() * 0.2f, random());
            for (auto* r : {&v.Pose.LeftFoot, &v.Pose.RightFoot, &v.Pose.LeftHand, &v.Pose.RightHand}) r->Rotations = quaternion();
        }
        return clip;
    };
    auto empty = std::make_shared<MixamoMotionData>();
    auto uneven = randomClip(12);
    uneven->FeatureVectors.pop_back();  // fewer records than frames: passed over
    std::vector<std::shared_ptr<MixamoMotionData>> walk = {randomClip(37), randomClip(1), randomClip(700), empty, randomClip(90), uneven};
    walk.push_back(CopyOf(*walk[0]));  // the same rows again: equal costs, of which the earlier must win
    std::vector<std::shared_ptr<MixamoMotionData>> idle = {randomClip(59), randomClip(300)};

    const struct {
        int n, range, offset;
        bool moving, character;
        int playing;             ///< Walking clip played; -1 none.
        std::uint32_t frame;     ///< Frame played (beyond the clip: no pose).
        bool trailingNothing;    ///< The walking clips end with a clip that is not there.
        bool shortMovement;      ///< The character's trajectory is shorter than the candidates'.
        std::uint64_t digest;    ///< Of the outcomes of the case's three searches.
    } cases[] = {
        {9, 60, 0, true, true, 4, 3, false, false, 0x8e1e141557366aa9ull},
        {9, 1, 0, true, true, 0, 36, false, false, 0xf99b6c5e54c6d7b5ull},
        {9, 256, 3, true, true, 2, 650, false, false, 0xeba7be6267a4fedfull},
        {9, 257, 1, true, true, 2, 10, false, false, 0xa78dc1440942e491ull},
        {9, 1000, 5, true, true, 0, 5, false, false, 0xf119d63e62fa6897ull},
        {8, 530, -4, true, true, 4, 89, false, false, 0xc6590c3ce144a242ull},
        {12, 90, 2, true, true, 4, 0, false, true, 0x42a4ac28b2405e99ull},
        {5, 64, 7, false, true, 1, 0, false, false, 0xfc2c2441eed9dbf0ull},
        {4, 30, 0, true, true, 0, 400, false, false, 0x84d797826ac7f674ull},
        {3, 100, 2, true, true, -1, 0, false, false, 0x83ec478617846965ull},
        {2, 40, 1, true, true, 2, 1, false, false, 0xa6b9efff257c8418ull},
        {1, 9, 0, false, true, 0, 2, false, false, 0x63e5601f4de7c754ull},
        {0, 20, 0, true, true, 0, 2, false, false, 0x8d166831624866f7ull},
        {9, 0, 0, true, true, 0, 2, false, false, 0x38b56f838f134226ull},
        {9, 70, 3, true, false, 4, 2, false, false, 0x3098ca44b315bda7ull},
        {9, 70, 3, true, true, 4, 2, true, false, 0x0d5e15e19946f6a8ull},
        {6, 0, 0, true, true, 4, 2, true, false, 0xa27cb219259df92eull},
        {0, 50, 0, true, true, -1, 0, false, false, 0x7a57a2d29d3a0d23ull},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE("n " + std::to_string(k.n) + ", range " + std::to_string(k.range) + ", offset " + std::to_string(k.offset));
        auto late = randomClip(45);  // made after the start: the first search to reach it builds its columns
        Make(k.n, idle, walk, k.range, k.offset);
        search->LocomotionDB.emplace_back(late);
        if (k.trailingNothing) search->LocomotionDB.emplace_back();
        if (!k.character) search->Character = {};
        search->SetEnabled(false);
        animator->PlayAnimation = false;
        const std::size_t n = search->animationTrajectory.size();
        for (auto& e : search->animationTrajectory) e = {random(), random()};
        std::uint64_t digest = 14695981039346656037u;  // FNV-1a over the outputs' values
        for (int round = 0; round < 3; ++round) {
            movement->IsMoving = k.moving;
            movement->MovementSpeed.Constant = 1 + random();
            search->Responsivness = 0.5f + 0.5f * random();
            movement->Trajectory.resize(k.shortMovement ? n - 3 : n);
            for (auto& e : movement->Trajectory) e = {random(), random()};
            animator->SetClip(k.playing < 0 ? Engine::Ref<MixamoMotionData>() : Engine::Ref<MixamoMotionData>(walk[static_cast<std::size_t>(k.playing)]));
            animator->CurrentFrame = k.frame + static_cast<std::uint32_t>(round * 11);
            w.Step(1.0f / 60 + 0.002f * static_cast<float>(round));
            search->MotionMatchingUpdate();
            for (const auto& [name, value] : Outcome(*search, *animator)) digest = (digest ^ value) * 1099511628211u;
        }
        EXPECT_EQ(digest, k.digest);
    }
}

TEST_F(Search, SearchingAllocatesNothing) {
    auto idle = Numbered(100), walk = Numbered(80, 3), turn = Numbered(90, 5);
    Make(9, {idle}, {walk, turn}, 60, 2);
    // Created after Make, so that allocations of the setup are not counted.
    Engine::AllocationCounter counter;
    for (int i = 0; i < 300; ++i) {
        // Changes every 50 steps, so both databases are searched on a change and by the timer: 50
        // steps last 0.83 seconds, room for three timed searches.
        movement->IsMoving = (i / 50) % 2 == 1;
        w.Step(1.0f / 60);
    }
    EXPECT_EQ(counter.Count(), 0u);
}

}  // namespace
}  // namespace QuillfenTest
