// The motion search over a large synthetic database, 100 clips searched over a
// range of 1,000 frames with trajectories of 9 entries, in ns per candidate:
//
//   StreamedSearch   MotionMatching::MotionMatchingUpdate over the clips' search columns
//   DesignedSearch   the same search step by step as designed (no layout work)
//   MemoryFloor      the bytes a candidate must read (one frame's columns) at this
//                    machine's read bandwidth, measured by a streaming read
//
// Goal: the streamed search within 2x the memory floor.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "animation/mixamo_motion_data.h"
#include "animation/mo_ma_animator.h"
#include "animation/motion_matching.h"
#include "bench/support/run_length.h"
#include "engine/animation/skeleton.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "player/character_movement.h"
#include "tests/animation/reference_search.h"
#include "tests/support/game_types.h"

namespace {

using Quillfen::MotionMatching::MixamoMotionData;
using Quillfen::MotionMatching::MoMaAnimator;
using Quillfen::MotionMatching::MotionMatching;

// Every search weighs kRange candidates in each of kClips clips, 100,000 in all; PerCandidate
// divides by that number, so it must change with the search settings.
constexpr int kClips = 100, kRange = 1000, kFrames = 1200, kEntries = 9;
constexpr double kCandidates = static_cast<double>(kClips) * kRange;

// The seed is fixed, so each run of a build searches the same data. The clips are held here by
// shared pointer, while the raw pointers refer to components owned by the world.
struct Database {
    std::unique_ptr<Engine::World> world = std::make_unique<Engine::World>(QuillfenTest::GameTypes(), std::filesystem::path());
    std::vector<std::shared_ptr<MixamoMotionData>> clips;
    MotionMatching* search = nullptr;
    MoMaAnimator* animator = nullptr;
    Quillfen::Player::CharacterMovement* movement = nullptr;

    Database() {
        std::uint32_t seed = 7;
        auto random = [&] {
            // The seed wraps modulo 2^32. Dropping the low 8 bits discards the least random ones
            // and leaves 24, which a float holds exactly, so results lie from -1 up to but not
            // including 1: a seed of 2^31 gives 0.5 * 2 - 1 = 0.
            seed = seed * 1664525u + 1013904223u;
            return static_cast<float>(seed >> 8) / static_cast<float>(1 << 24) * 2 - 1;
        };
        for (int k = 0; k < kClips; ++k) {
            auto clip = std::make_shared<MixamoMotionData>();
            clip->Timestamp.resize(kFrames);
            clip->FeatureVectors.resize(kFrames);
            for (auto& v : clip->FeatureVectors) {
                v.FlatDirection = {random(), random()};
                v.Velocity = {random(), 0.1f * random(), random()};
                for (auto* r : {&v.Pose.LeftFoot, &v.Pose.RightFoot, &v.Pose.LeftHand, &v.Pose.RightHand})
                    r->Rotations = glm::normalize(Engine::Quaternion(random(), random(), random(), random()));
            }
            // Has to come after the feature vectors are filled, since the search columns are built
            // from them.
            clip->BuildSearchFrames();
            clips.push_back(clip);
        }
        Engine::GameObject& o = world->CreateGameObject("Walker");
        o.SetActive(false);
        o.AddComponent<Engine::Skeleton>().BuildRig = true;
        animator = &o.AddComponent<MoMaAnimator>();
        animator->CurrentClip = Engine::Ref<MixamoMotionData>(clips[0]);
        movement = &o.AddComponent<Quillfen::Player::CharacterMovement>();
        // Switched off so that the component does not replace the trajectory filled in by hand
        // below, whose entry count matches TrajectoryLength.
        movement->SetEnabled(false);
        movement->TrajectoryLength = kEntries;
        movement->MovementSpeed.Constant = 1.8f;
        movement->IsMoving = true;
        for (int i = 0; i < kEntries; ++i) movement->Trajectory.push_back({random(), random()});
        search = &o.AddComponent<MotionMatching>();
        search->Character = Engine::Ref<Quillfen::Player::CharacterMovement>(movement);
        search->Animator = Engine::Ref<MoMaAnimator>(animator);
        for (auto& c : clips) search->LocomotionDB.emplace_back(c);
        search->IdleDB.emplace_back(clips[0]);
        search->FrameSearchRange = kRange;
        search->FrameSearchOffset = 1;
        o.SetActive(true);
        // The step length is also the frame time DesignedSearch passes to its reference, so the
        // two must agree. The search is disabled afterwards and then runs only when a benchmark
        // calls it.
        world->Step(1.0f / 60);
        search->SetEnabled(false);
    }
};

// Built on the first call, before that benchmark's timed loop, and then shared by both searches.
Database& Data() {
    static Database d;
    return d;
}

void PerCandidate(benchmark::State& state) {
    // One iteration of 2 ms over 100,000 candidates reads as 20 ns.
    state.counters["ns_per_candidate"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kCandidates * 1e-9,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void StreamedSearch(benchmark::State& state) {
    Database& d = Data();
    std::uint32_t frame = 0;
    for (auto _ : state) {
        // 17 shares no factor with 1,200, so every frame is visited before one repeats: 1190 is
        // followed by 7. Setting the frame before each call keeps the sequence independent of what
        // the last search chose.
        d.animator->CurrentFrame = frame = (frame + 17) % kFrames;
        d.search->MotionMatchingUpdate();
        benchmark::DoNotOptimize(d.search->ChosenFrame);
    }
    PerCandidate(state);
}
BENCHMARK(StreamedSearch)->Unit(benchmark::kMillisecond);

void DesignedSearch(benchmark::State& state) {
    Database& d = Data();
    // Offset, range, speed and frame time repeat the values set in Database; changing one there
    // means changing it here, or the two searches stop being comparable.
    QuillfenTest::ReferenceSearch reference{1, kRange, 0.5f, 1.8f, 1.0f / 60};
    // The carried trajectory needs one entry per query entry before the first run, and starts at
    // zero.
    reference.t.assign(kEntries, Engine::Vector2(0));
    std::uint32_t frame = 0;
    for (auto _ : state) {
        frame = (frame + 17) % kFrames;
        auto choice = reference.Run(d.search->LocomotionDB, *d.clips[0], frame, d.movement->Trajectory);
        benchmark::DoNotOptimize(choice);
    }
    PerCandidate(state);
}
BENCHMARK(DesignedSearch)->Unit(benchmark::kMillisecond);

// Reads a buffer far larger than the caches, as the search reads its records,
// and converts the rate into the time one candidate's record takes to arrive.
void MemoryFloor(benchmark::State& state) {
    const std::size_t bytes = std::size_t(512) << 20;
    // Static, so the 512 MB are allocated and written once, outside the timing, even if the
    // library calls this function again.
    static std::vector<float> buffer(bytes / sizeof(float), 1.0f);
    double seconds = 0;
    std::size_t read = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        float a = 0, b = 0, c = 0, e = 0;
        // Four separate sums let additions overlap; a single one would make each addition wait for
        // the last and could measure the adder instead of memory. The totals mean nothing, since a
        // float stops growing at 2^24 when adding ones; they only keep the reads alive.
        for (std::size_t i = 0; i + 4 <= buffer.size(); i += 4) a += buffer[i], b += buffer[i + 1], c += buffer[i + 2], e += buffer[i + 3];
        benchmark::DoNotOptimize(a + b + c + e);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        read += bytes;
    }
    const double bandwidth = static_cast<double>(read) / seconds;
    state.counters["GB_per_s"] = bandwidth * 1e-9;
    // Bytes divided by bytes per second, scaled to nanoseconds: 100 bytes at 20 GB/s would take 5
    // ns.
    state.counters["ns_per_candidate"] = Quillfen::MotionMatching::SearchColumns::kBytesPerFrame / bandwidth * 1e9;
}
BENCHMARK(MemoryFloor)->Unit(benchmark::kMillisecond)->Iterations(QuillfenBench::SteadyIterations(6));

}  // namespace
