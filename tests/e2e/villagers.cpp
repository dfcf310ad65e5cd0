// The villagers on their rounds, headless: each walks on its own walking clip
// and stands on its own standing clip, chosen by the motion search, and its
// planted feet hold the ground.
#include <cstdio>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "animation/mo_ma_animator.h"
#include "animation/motion_matching.h"
#include "player/character_movement.h"
#include "tests/e2e/game_run.h"
#include "tests/e2e/planted_feet.h"

namespace {

// Plays 3600 frames with three villagers and tallies, for each, how often the clip fits the
// movement and how far planted feet slide. The checks come after the loop, so the figures are
// printed even when one fails.
TEST(Villagers, WalkAndStandOnTheirOwnClipsWithPlantedFeet) {
    QuillfenTest::GameRun run(QuillfenTest::ShippedContent());
    run.Frames(2);
    struct Villager {
        const char* name;
        Quillfen::Player::CharacterMovement* movement = nullptr;
        Quillfen::MotionMatching::MoMaAnimator* animator = nullptr;
        Quillfen::MotionMatching::MotionMatching* search = nullptr;
        QuillfenTest::PlantedFeet* feet = nullptr;
        int sinceStart = 0;  ///< Frames since the walk began.
        int walkingOnWalk = 0, standingOnIdle = 0, frames = 0;
    } villagers[] = {{"Farmer"}, {"Carter"}, {"Herbwife"}};
    // Owns the trackers while `villagers` holds plain pointers to them. The vector may move its
    // unique_ptrs as it grows, but the trackers stay where they are on the heap.
    std::vector<std::unique_ptr<QuillfenTest::PlantedFeet>> feet;
    for (Villager& v : villagers) {
        Engine::GameObject& o = run.Object(v.name);
        v.movement = o.FindComponent<Quillfen::Player::CharacterMovement>();
        v.animator = o.FindComponent<Quillfen::MotionMatching::MoMaAnimator>();
        v.search = o.FindComponent<Quillfen::MotionMatching::MotionMatching>();
        ASSERT_TRUE(v.movement && v.animator && v.search) << v.name;
        // One clip in each database lets the loop below compare against element 0 alone. A failed
        // ASSERT leaves the test, so the loop never meets a null component or an empty database.
        ASSERT_EQ(v.search->LocomotionDB.size(), 1u) << v.name;
        ASSERT_EQ(v.search->IdleDB.size(), 1u) << v.name;
        feet.push_back(std::make_unique<QuillfenTest::PlantedFeet>(o));
        v.feet = feet.back().get();
    }
    for (int frame = 0; frame < 60 * 60; ++frame) {
        run.Frame();
        for (Villager& v : villagers) {
            // Reads 1 on the first moving frame and drops to 0 on any frame without movement, so
            // `steady` below is first true on the fortieth moving frame in a row. A foot set down
            // on the 38th and lifted on the 50th therefore still counts under startsAndStops.
            v.sinceStart = v.movement->IsMoving ? v.sinceStart + 1 : 0;
            // Contacts that see standing, a walk's first steps or its end are counted apart.
            v.feet->Follow(v.sinceStart >= 40);
            // Counted before the blending test, so frames spent between two clips stay in the
            // total but add to neither clip counter.
            ++v.frames;
            const bool blending = v.animator->TargetClip != v.animator->CurrentClip;
            if (blending) continue;
            if (v.movement->IsMoving && v.animator->CurrentClip == v.search->LocomotionDB[0]) ++v.walkingOnWalk;
            if (!v.movement->IsMoving && v.animator->CurrentClip == v.search->IdleDB[0]) ++v.standingOnIdle;
        }
    }
    for (const Villager& v : villagers) {
        const auto &walking = v.feet->walking, &starting = v.feet->startsAndStops;
        std::printf("[ villagers ] %s: %d of %d frames walking on its walk, %d standing on its idle; planted-foot "
                    "drift %d contacts %.2f cm on average (%.2f at most), standing, starting and stopping %d contacts %.2f cm\n",
                    v.name, v.walkingOnWalk, v.frames, v.standingOnIdle, walking.count, walking.Average() * 100,
                    walking.worst * 100, starting.count, starting.Average() * 100);
        // With 3600 frames the bound is 900, so at least 901 must show the walking clip while
        // moving.
        EXPECT_GT(v.walkingOnWalk, v.frames / 4) << v.name;
        EXPECT_GT(v.standingOnIdle, 0) << v.name;
        // Average() gives 0 when no contact has ended, which would pass the drift limit below;
        // this count makes sure there is something to average. A contact still down after the last
        // frame is in neither tally.
        EXPECT_GT(walking.count, 20) << v.name;
        EXPECT_LT(walking.Average(), 0.03f) << v.name;
    }
    EXPECT_TRUE(run.Errors().empty()) << run.Errors().front();
}

}  // namespace
