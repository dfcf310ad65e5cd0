#pragma once
// The motion search step by step as its design reads, with no layout work:
// every candidate rebuilds its trajectory from the clip's feature records and
// takes its pose cost through MotionMatching::PoseCost. The search's own
// streamed form must give the same results bit for bit; the benchmark times
// this one as its baseline.
#include <cstdint>
#include <limits>
#include <vector>

#include "animation/mixamo_motion_data.h"
#include "animation/motion_matching.h"

namespace QuillfenTest {

struct ReferenceChoice {
    const Quillfen::MotionMatching::MixamoMotionData* clip = nullptr;
    std::uint32_t frame = 0;
    float cost = 0, pose = 0, trajectory = 0;
};

struct ReferenceSearch {
    int offset = 0, range = 0;
    float responsiveness = 0.5f, speed = 1.8f, dt = 1.0f / 60;
    std::vector<Engine::Vector2> t;  ///< The candidate trajectory, kept between candidates and searches.
    std::vector<float> distances;

    void Populate(const Quillfen::MotionMatching::MixamoMotionData& clip, std::size_t f) {
        const std::size_t n = t.size(), h = n / 2, L = clip.Timestamp.size();
        for (std::size_t i = 1; i <= h; ++i) t[i - 1] = t[i];
        t[h] = clip.FeatureVectors[f].FlatDirection;
        if (n < 4) return;
        for (std::size_t i = 1; i < h; ++i) {
            const Engine::Vector3 v = Quillfen::MotionMatching::SearchDirection(clip.FeatureVectors[(f + i) % L].Velocity);
            const Engine::Vector3 s = Quillfen::MotionMatching::SearchDirection(v * speed * dt);
            t[h + i] = {s.x, s.z};
        }
    }

    ReferenceChoice Run(const Quillfen::MotionMatching::ClipDatabase& db,
                        const Quillfen::MotionMatching::MixamoMotionData& playing, std::uint32_t c,
                        const std::vector<Engine::Vector2>& moving) {
        ReferenceChoice best;
        float lowest = std::numeric_limits<float>::max();
        const std::size_t n = t.size();
        distances.resize(n);
        for (const auto& ref : db) {
            const auto& clip = *ref.Get();
            const std::size_t L = clip.Timestamp.size();
            for (int j = 0; j < range; ++j) {
                const std::size_t f = (c + static_cast<std::size_t>(offset) + static_cast<std::size_t>(j)) % L;
                Populate(clip, f);
                float sum = 0;
                for (std::size_t i = 0; i < n; ++i) {
                    distances[i] = glm::distance(t[i], moving[i]);
                    sum += distances[i];
                }
                const float trajectory = n ? sum / static_cast<float>(n) : 0.0f;
                const auto& slots = Quillfen::MotionMatching::MotionMatching::PoseCost(playing, clip, c, static_cast<std::uint32_t>(f));
                const float pose = (slots[0] + slots[1] + slots[2] + slots[3]) / 4;
                const float cost = pose * (1 - responsiveness) + responsiveness * trajectory;
                if (cost < lowest) {
                    lowest = cost;
                    best = {&clip, static_cast<std::uint32_t>(f), cost, pose, trajectory};
                }
            }
        }
        return best;
    }
};

}  // namespace QuillfenTest
