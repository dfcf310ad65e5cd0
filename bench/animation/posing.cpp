// Posing 100 characters a frame while each blends from one clip to another:
// the pose animator's rule (slerp on 18 bones, the recorded heading taken out
// and the character's put in, bone world rotations written parents first)
// through MoMaAnimator::LerpPose, against the same arithmetic written as a
// plain loop over arrays. Goal: within 1.3 times the plain loop.
#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <memory>
#include <vector>

#include "animation/mixamo_motion_data.h"
#include "animation/mo_ma_animator.h"
#include "engine/animation/skeleton.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "tests/support/game_types.h"

namespace {

using Engine::Quaternion;
using Quillfen::MotionMatching::MixamoMotionData;
using Quillfen::MotionMatching::MoMaAnimator;

// PoseAnimator and PlainLoop share these sizes, so both do the same amount of work per iteration
// and their ns_per_character figures compare directly.
constexpr int kCharacters = 100;
constexpr int kFrames = 200;
constexpr int kPosed = 18;

// The heading multiplies on the left, so it turns the finished bone rotation about the up axis.
// The axis always has a z of 1 before normalizing, so its length is never zero. Track 4 at frame
// 10 gives axis (2, 2, 1) / 3 and angle 7 + 8 = 15.
Quaternion Recorded(int track, int frame, float heading) {
    const Engine::Vector3 axis = glm::normalize(Engine::Vector3(1 + track % 3, 0.5f * static_cast<float>(track % 5), 1));
    return Engine::AngleAxis(heading, Engine::Vectors::up) *
           Engine::AngleAxis(0.7f * static_cast<float>(frame) + 2.0f * static_cast<float>(track), axis);
}

// Gives every track exactly kFrames records, so one frame index fits them all. Track 1 keeps a
// constant rotation, the heading with a tilt of 5, while the other tracks also turn with the
// frame.
std::shared_ptr<MixamoMotionData> Clip(float heading) {
    auto clip = std::make_shared<MixamoMotionData>();
    for (int f = 0; f < kFrames; ++f) {
        clip->Timestamp.push_back(static_cast<float>(f) / 100);
        clip->FeatureVectors.emplace_back();
        for (int t = 0; t < MixamoMotionData::kTrackCount; ++t)
            clip->Track(t).push_back({{0, 0, 0}, t == 1 ? Engine::AngleAxis(heading, Engine::Vectors::up) * Engine::AngleAxis(5, {1, 0, 0})
                                                        : Recorded(t, f, heading)});
    }
    return clip;
}

// All characters share the two clips. The animator pointers belong to objects in the world, so
// they must not be used after it is gone.
struct Crowd {
    std::unique_ptr<Engine::World> world = std::make_unique<Engine::World>(QuillfenTest::GameTypes(), std::filesystem::path());
    std::shared_ptr<MixamoMotionData> walk = Clip(40), turn = Clip(-25);
    std::vector<MoMaAnimator*> animators;

    Crowd() {
        for (int i = 0; i < kCharacters; ++i) {
            Engine::GameObject& o = world->CreateGameObject("Walker");
            // The object stays inactive until its rig flag and clip are set, so it never becomes
            // active half configured.
            o.SetActive(false);
            o.placement().SetEulerAngles({0, 3.6f * static_cast<float>(i), 0});
            auto& skeleton = o.AddComponent<Engine::Skeleton>();
            skeleton.BuildRig = true;
            auto& a = o.AddComponent<MoMaAnimator>();
            a.CurrentClip = Engine::Ref<MixamoMotionData>(walk);
            o.SetActive(true);
            animators.push_back(&a);
        }
        // A step of zero length gets the world's work for the new objects done before the timed
        // loop starts.
        world->Step(0);
    }
};

void PoseAnimator(benchmark::State& state) {
    Crowd crowd;
    int frame = 0;
    for (auto _ : state) {
        // Frame 12 with character 5 plays walk frame 17 towards turn frame 41 at t = 0.3. The walk
        // index stops at 198, so a next frame always exists; the turn index may reach the last
        // frame, 199. The blend weight cycles through 0.1 to 1.0.
        frame = (frame + 1) % (kFrames - 1);
        const float t = 0.1f * static_cast<float>(frame % 10 + 1);
        for (int i = 0; i < kCharacters; ++i) {
            MoMaAnimator& a = *crowd.animators[static_cast<std::size_t>(i)];
            a.CurrentFrame = static_cast<std::uint32_t>((frame + i) % (kFrames - 1));
            a.LerpPose(*crowd.turn, static_cast<std::uint32_t>((frame * 3 + i) % kFrames), t);
        }
        benchmark::ClobberMemory();
    }
    // An inverted rate is time divided by the count, and the 1e-9 makes it nanoseconds: 10
    // iterations taking 500 microseconds cover 1,000 characters, which gives 500.
    state.counters["ns_per_character"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kCharacters * 1e-9,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(PoseAnimator);

// The baseline: the clips' records in plain arrays laid out as the clip holds
// them (one array per bone, a record per frame), each character's bones as an
// array of local rotations with their parents' indices.
void PlainLoop(benchmark::State& state) {
    // The loop reads only the rotation; the position is there to keep the spacing of the records
    // in memory.
    struct Record {
        Engine::Vector3 position;
        Quaternion rotation;
    };
    struct Clip {
        std::vector<Record> hips;
        std::array<std::vector<Record>, kPosed> bones;
    };
    // Must follow the same formulas as the Clip function above: hips here are track 1 there, and
    // bone b is track b + 2.
    auto make = [](float heading) {
        Clip c;
        for (int f = 0; f < kFrames; ++f) {
            c.hips.push_back({{0, 0, 0}, Engine::AngleAxis(heading, Engine::Vectors::up) * Engine::AngleAxis(5, {1, 0, 0})});
            for (int b = 0; b < kPosed; ++b) c.bones[static_cast<std::size_t>(b)].push_back({{0, 0, 0}, Recorded(b + 2, f, heading)});
        }
        return c;
    };
    const Clip walk = make(40), turn = make(-25);
    // Parents of the posed bones in posing order: -1 the hips, -2 the spine
    // (which hangs from the hips with its own turn), else an earlier posed bone.
    const int parent[kPosed] = {-2, 0, 1, 2, -1, -1, 4, 5, 6, 7, 1, 1, 10, 11, 12, 13, 14, 15};
    // The spine's own turn stays at identity, so the product with it below changes nothing but is
    // still paid for.
    std::vector<Quaternion> self(kCharacters), spineLocal(kCharacters, Engine::IdentityRotation());
    std::vector<std::array<Quaternion, kPosed>> local(kCharacters);
    for (int i = 0; i < kCharacters; ++i) self[static_cast<std::size_t>(i)] = Engine::AngleAxis(3.6f * static_cast<float>(i), Engine::Vectors::up);
    int frame = 0;
    for (auto _ : state) {
        frame = (frame + 1) % (kFrames - 1);
        const float t = 0.1f * static_cast<float>(frame % 10 + 1);
        for (int i = 0; i < kCharacters; ++i) {
            const auto c = static_cast<std::size_t>(i);
            const auto fa = static_cast<std::size_t>((frame + i) % (kFrames - 1));
            const auto fb = static_cast<std::size_t>((frame * 3 + i) % kFrames);
            const Quaternion r = self[c];
            // The inverse cancels the character's rotation, leaving the blended hips relative to
            // the character.
            const Quaternion q = glm::inverse(r) * (r * glm::slerp(walk.hips[fa].rotation, turn.hips[fb].rotation, t));
            // Both hips share the same tilt, so the blend only swings the heading from 40 to -25:
            // at t = 0.5 it is 7.5, and that is what gets removed.
            const Quaternion inverseHeading = glm::inverse(Engine::AngleAxis(Engine::ToEuler(q).y, Engine::Vectors::up));
            std::array<Quaternion, kPosed> world;
            const Quaternion spine = r * spineLocal[c];
            for (int k = 0; k < kPosed; ++k) {
                const auto j = static_cast<std::size_t>(k);
                // Taking the heading out on the left works because the character's rotation is
                // also about the up axis, and turns about one axis can swap places.
                world[j] = inverseHeading * (r * glm::slerp(walk.bones[j][fa].rotation, turn.bones[j][fb].rotation, t));
                // Each parent index is smaller than k, so the entry read here was already written
                // in this pass; the array starts out unset, and reordering the bones would break
                // that.
                const Quaternion parentWorld = parent[k] == -1 ? r : parent[k] == -2 ? spine : world[static_cast<std::size_t>(parent[k])];
                local[c][j] = glm::normalize(glm::inverse(parentWorld) * world[j]);
            }
        }
        // Exposing the pointer and then clobbering memory makes the compiler treat the stored
        // rotations as read, so it cannot drop the loop.
        benchmark::DoNotOptimize(local.data());
        benchmark::ClobberMemory();
    }
    state.counters["ns_per_character"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kCharacters * 1e-9,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(PlainLoop);

}  // namespace
