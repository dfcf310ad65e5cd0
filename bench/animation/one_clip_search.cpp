// The motion search over a database of one clip whose rows fit in the caches
// (the game's case: each walker searches one clip at a time), against the plain
// loop over the same rows in the same run, in alternating searches:
//
//   OneClipSearch/R   MotionMatching::MotionMatchingUpdate over R candidates
//                     of a 1,200-frame clip, trajectories of 9 entries
//   (its plain loop)  the same arithmetic straight over the clip's search
//                     columns: each row's coming direction once, then every
//                     candidate's pose and trajectory cost, then the lowest;
//                     no blocks, nothing carried, nothing kept for later
//
// Both choose the same candidate with the same cost bits (checked before
// timing). Counters: ns per search of each and their ratio (goal <= 1.3).
#include <benchmark/benchmark.h>

#include <bit>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <vector>

#include "animation/mixamo_motion_data.h"
#include "animation/mo_ma_animator.h"
#include "animation/motion_matching.h"
#include "engine/animation/skeleton.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "player/character_movement.h"
#include "tests/support/game_types.h"

namespace {

using Clock = std::chrono::steady_clock;
using Quillfen::MotionMatching::MixamoMotionData;
using Quillfen::MotionMatching::MoMaAnimator;
using Quillfen::MotionMatching::MotionMatching;
using Quillfen::MotionMatching::SearchColumns;

constexpr int kFrames = 1200, kEntries = 9;

/// The lowest-cost candidate as the plain loop finds it.
struct PlainChoice {
    std::size_t frame = 0;
    float cost = std::numeric_limits<float>::max(), trajectory = 0, pose = 0;
};

/// The plain loop: rows f0 .. f0 + range - 1 of one clip, none wrapping, the
/// candidates before the first being the rows before it.
struct PlainLoop {
    std::vector<float> comingX, comingZ, sums, poses;

    PlainChoice Run(const SearchColumns& col, std::size_t f0, std::size_t range, const Engine::Quaternion (&shown)[4],
                    const std::vector<Engine::Vector2>& moving, const std::vector<Engine::Vector2>& t, float speed,
                    float dt, float responsiveness) {
        const std::size_t n = moving.size(), h = n / 2, coming = n >= 4 ? h - 1 : 0;
        comingX.resize(range + coming + 1), comingZ.resize(range + coming + 1), sums.resize(range), poses.resize(range);
        for (std::size_t j = 0; j <= range + coming; ++j) {
            const std::size_t g = f0 + j;
            const float sx = col.velocityX[g] * speed * dt, sy = col.velocityY[g] * speed * dt, sz = col.velocityZ[g] * speed * dt;
            const float length = std::sqrt(sx * sx + sy * sy + sz * sz);
            comingX[j] = length > 1e-5f ? sx / length : 0.0f;
            comingZ[j] = length > 1e-5f ? sz / length : 0.0f;
        }
        for (std::size_t k = 0; k < range; ++k) poses[k] = 0;
        for (int q = 0; q < 4; ++q) {
            const float *bx = col.pose[4 * q].data() + f0, *by = col.pose[4 * q + 1].data() + f0;
            const float *bz = col.pose[4 * q + 2].data() + f0, *bw = col.pose[4 * q + 3].data() + f0;
            for (std::size_t k = 0; k < range; ++k) {
                const float d = bx[k] * shown[q].x + by[k] * shown[q].y + bz[k] * shown[q].z + bw[k] * shown[q].w;
                poses[k] += 1 - (d > 0.0f ? d : 0.0f);
            }
        }
        for (std::size_t k = 0; k < range; ++k) poses[k] /= 4;
        for (std::size_t k = 0; k < range; ++k) sums[k] = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const Engine::Vector2 m = moving[i];
            if (i > h + coming) {
                const float dx = t[i].x - m.x, dz = t[i].y - m.y, e = std::sqrt(dx * dx + dz * dz);
                for (std::size_t k = 0; k < range; ++k) sums[k] += e;
                continue;
            }
            const float* xs = i <= h ? col.flatX.data() + f0 - h + i : comingX.data() + (i - h);
            const float* zs = i <= h ? col.flatZ.data() + f0 - h + i : comingZ.data() + (i - h);
            for (std::size_t k = 0; k < range; ++k) {
                const float dx = xs[k] - m.x, dz = zs[k] - m.y;
                sums[k] += std::sqrt(dx * dx + dz * dz);
            }
        }
        PlainChoice best;
        for (std::size_t k = 0; k < range; ++k) {
            const float tc = sums[k] / static_cast<float>(n);
            const float fc = poses[k] * (1 - responsiveness) + responsiveness * tc;
            if (fc < best.cost) best = {f0 + k, fc, tc, poses[k]};
        }
        return best;
    }
};

struct OneClip {
    std::unique_ptr<Engine::World> world = std::make_unique<Engine::World>(QuillfenTest::GameTypes(), std::filesystem::path());
    std::shared_ptr<MixamoMotionData> clip = std::make_shared<MixamoMotionData>();
    MotionMatching* search = nullptr;
    MoMaAnimator* animator = nullptr;
    Quillfen::Player::CharacterMovement* movement = nullptr;
    PlainLoop plain;

    OneClip() {
        std::uint32_t seed = 11;
        auto random = [&] {
            seed = seed * 1664525u + 1013904223u;
            return static_cast<float>(seed >> 8) / static_cast<float>(1 << 24) * 2 - 1;
        };
        clip->Timestamp.resize(kFrames);
        clip->FeatureVectors.resize(kFrames);
        for (auto& v : clip->FeatureVectors) {
            v.FlatDirection = {random(), random()};
            v.Velocity = {random(), 0.1f * random(), random()};
            for (auto* r : {&v.Pose.LeftFoot, &v.Pose.RightFoot, &v.Pose.LeftHand, &v.Pose.RightHand})
                r->Rotations = glm::normalize(Engine::Quaternion(random(), random(), random(), random()));
        }
        clip->BuildSearchFrames();
        Engine::GameObject& o = world->CreateGameObject("Walker");
        o.SetActive(false);
        o.AddComponent<Engine::Skeleton>().BuildRig = true;
        animator = &o.AddComponent<MoMaAnimator>();
        animator->CurrentClip = Engine::Ref<MixamoMotionData>(clip);
        movement = &o.AddComponent<Quillfen::Player::CharacterMovement>();
        movement->SetEnabled(false);
        movement->TrajectoryLength = kEntries;
        movement->MovementSpeed.Constant = 1.8f;
        movement->IsMoving = true;
        for (int i = 0; i < kEntries; ++i) movement->Trajectory.push_back({random(), random()});
        search = &o.AddComponent<MotionMatching>();
        search->Character = Engine::Ref<Quillfen::Player::CharacterMovement>(movement);
        search->Animator = Engine::Ref<MoMaAnimator>(animator);
        search->LocomotionDB.emplace_back(clip);
        search->IdleDB.emplace_back(clip);
        search->FrameSearchOffset = 1;
        o.SetActive(true);
        world->Step(1.0f / 60);
        search->SetEnabled(false);
        animator->PlayAnimation = false;
    }

    /// The frame played before the `i`th search: candidates start past the trajectory's past, and do not wrap.
    std::uint32_t FrameOf(long i, std::size_t range) const {
        const std::size_t room = kFrames - range - kEntries - 2;
        return static_cast<std::uint32_t>(kEntries + (static_cast<std::size_t>(i) * 17) % room);
    }

    /// The search's carried past set to the rows before its first candidate, as the plain loop reads them.
    void CarryRowsBefore(std::uint32_t frame) {
        const std::size_t f0 = frame + 1, h = kEntries / 2;
        for (std::size_t i = 0; i < h; ++i)
            search->animationTrajectory[i + 1] = {clip->SearchFrames.flatX[f0 - h + i], clip->SearchFrames.flatZ[f0 - h + i]};
    }

    PlainChoice Plain(std::uint32_t frame, std::size_t range) {
        const Quillfen::MotionMatching::MoMaPose& p = clip->GetCurrentPose(frame);
        const Engine::Quaternion shown[4] = {p.LeftHand.Rotations, p.RightHand.Rotations, p.LeftFoot.Rotations, p.RightFoot.Rotations};
        return plain.Run(clip->SearchFrames, frame + 1, range, shown, movement->Trajectory, search->animationTrajectory, 1.8f,
                         world->time().frameSeconds(), search->Responsivness);
    }
};

OneClip& Data() {
    static OneClip d;
    return d;
}

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

void OneClipSearch(benchmark::State& state) {
    OneClip& d = Data();
    const auto range = static_cast<std::size_t>(state.range(0));
    d.search->FrameSearchRange = static_cast<std::int32_t>(range);
    for (long i = 0; i < 50; ++i) {  // the same choice, bit for bit
        const std::uint32_t frame = d.FrameOf(i, range);
        d.animator->CurrentFrame = frame;
        d.CarryRowsBefore(frame);
        const PlainChoice plain = d.Plain(frame, range);
        d.search->MotionMatchingUpdate();
        if (d.search->ChosenFrame != static_cast<float>(plain.frame) ||
            std::bit_cast<std::uint32_t>(d.search->ChoseFrameCost) != std::bit_cast<std::uint32_t>(plain.cost) ||
            std::bit_cast<std::uint32_t>(d.search->ChosenTrajectory) != std::bit_cast<std::uint32_t>(plain.trajectory) ||
            std::bit_cast<std::uint32_t>(d.search->ChosenPose) != std::bit_cast<std::uint32_t>(plain.pose)) {
            state.SkipWithError("the search and its plain loop chose differently");
            return;
        }
    }
    double searching = 0, looping = 0;
    long i = 0;
    for (auto _ : state) {
        const std::uint32_t frame = d.FrameOf(++i, range);
        d.animator->CurrentFrame = frame;
        d.CarryRowsBefore(frame);
        auto start = Clock::now();
        d.search->MotionMatchingUpdate();
        benchmark::DoNotOptimize(d.search->ChosenFrame);
        searching += Seconds(start);
        start = Clock::now();
        benchmark::DoNotOptimize(d.Plain(frame, range));
        looping += Seconds(start);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["search_ns"] = searching / n * 1e9;
    state.counters["plain_ns"] = looping / n * 1e9;
    state.counters["ratio"] = searching / looping;
}
// The game's ranges (32 to 86 candidates) and a long one.
BENCHMARK(OneClipSearch)->Arg(60)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
