// The mother walks a path with turns, stops and walks on, her motion chosen by
// the motion search, and her child follows her; the planted feet of both are
// followed in world space (how far a heel or a toe ball slides while it is
// down), and the child's walk is watched: how often she starts and stops, and
// whether her walking clip is shown while she moves. Both have their feet
// locked down by the skeleton's foot lock.
#include <cstdio>

#include <gtest/gtest.h>

#include "animation/mo_ma_animator.h"
#include "animation/motion_matching.h"
#include "engine/render/camera.h"
#include "player/character_movement.h"
#include "tests/e2e/game_run.h"
#include "tests/e2e/planted_feet.h"

namespace {

using Engine::Vector3;

// How a walker's walk went over a run.
struct WalkWatch {
    explicit WalkWatch(Engine::GameObject& who)
        : movement(*who.FindComponent<Quillfen::Player::CharacterMovement>()),
          animator(*who.FindComponent<Quillfen::MotionMatching::MoMaAnimator>()),
          search(*who.FindComponent<Quillfen::MotionMatching::MotionMatching>()), feet(who) {}

    // After a frame; `steady` tells whether the frame is one of steady walking.
    void Follow(bool steady) {
        feet.Follow(steady);
        starts += movement.IsMoving && !wasMoving;
        wasMoving = movement.IsMoving;
        if (!movement.IsMoving) return;
        ++moving;
        walkingShown += ShowsWalking();
    }
    // A walking clip has the larger share of the pose: it plays, or a blend to it is half done.
    bool ShowsWalking() const {
        const bool blendingIn = animator.TargetClip.Get() != animator.CurrentClip.Get() && animator.blendStep >= 0.5f;
        for (const auto& clip : search.LocomotionDB)
            if (clip.Get() == (blendingIn ? animator.TargetClip.Get() : animator.CurrentClip.Get())) return true;
        return false;
    }
    float WalkingShare() const { return moving ? static_cast<float>(walkingShown) / static_cast<float>(moving) : 0; }
    void Print(const char* who, int frames) const {
        std::printf("%s over %d frames: %d walks begun, moving in %d frames, walking shown in %.1f%% of them; "
                    "planted-foot drift walking %d contacts, %.2f cm on average, %.2f cm at most; standing, starting "
                    "and stopping %d contacts, %.2f cm on average, %.2f cm at most\n",
                    who, frames, starts, moving, WalkingShare() * 100, feet.walking.count, feet.walking.Average() * 100,
                    feet.walking.worst * 100, feet.startsAndStops.count, feet.startsAndStops.Average() * 100,
                    feet.startsAndStops.worst * 100);
    }

    Quillfen::Player::CharacterMovement& movement;
    const Quillfen::MotionMatching::MoMaAnimator& animator;
    const Quillfen::MotionMatching::MotionMatching& search;
    QuillfenTest::PlantedFeet feet;
    bool wasMoving = false;
    int starts = 0, moving = 0, walkingShown = 0;
};

// Contacts that see standing, or the first frames of a walk while she speeds
// up and the blend from standing catches up with her, or the end of a walk,
// are counted apart from the walking ones.
constexpr int kStartFrames = 40;

class FamilyWalk : public ::testing::Test {
protected:
    // Taps the mother along three legs with stops between, following both.
    void WalkTheLegs() {
        run.Frames(20);
        const Vector3 start = mother.placement().position();
        const Vector3 legs[] = {start + Vector3(-7, 0, -4), start + Vector3(-3, 0, -10), start + Vector3(2, 0, -5)};
        for (const Vector3& target : legs) {
            const Vector3 onScreen = Engine::Camera::Main(run.world())->ToScreen(target);
            run.Tap({onScreen.x, onScreen.y});
            ASSERT_TRUE(her.movement.IsMoving);
            int legFrame = 0;
            for (; legFrame < 600 && (her.movement.IsMoving || legFrame < 60); ++legFrame, ++frames) {
                run.Frame();
                her.Follow(her.movement.IsMoving && legFrame >= kStartFrames);
                child.Follow(child.movement.IsMoving && child.moving > kStartFrames);
            }
            EXPECT_FALSE(her.movement.IsMoving);
        }
        for (int f = 0; f < 240; ++f, ++frames) {  // the child catches up and settles
            run.Frame();
            child.Follow(false);
        }
    }

    QuillfenTest::GameRun run{QuillfenTest::ShippedContent()};
    Engine::GameObject& mother = run.Object("PlayerController");
    WalkWatch her{mother}, child{run.Object("Child")};
    int frames = 0;
};

TEST_F(FamilyWalk, PlantedFeetHoldTheirGroundThroughTurnsStopsAndStarts) {
    WalkTheLegs();
    her.Print("mother", frames);
    const QuillfenTest::DriftTally& walking = her.feet.walking;
    ASSERT_GT(walking.count, 30);
    EXPECT_LT(walking.Average(), 0.02f);
    EXPECT_LT(her.feet.startsAndStops.Average(), 0.04f) << "her feet are locked down through starts and stops";
    EXPECT_GE(her.WalkingShare(), 0.95f);
    EXPECT_TRUE(run.Errors().empty()) << run.Errors().front();
}

TEST_F(FamilyWalk, TheChildWalksBesideHerMotherAndShowsHerWalk) {
    WalkTheLegs();
    child.Print("child", frames);
    ASSERT_GT(child.moving, 300) << "she followed her mother's three walks";
    EXPECT_LE(child.starts, 6) << "she starts walking when her mother has gone ahead, not at every corner";
    EXPECT_GE(child.WalkingShare(), 0.95f);
    EXPECT_LT(child.feet.walking.Average(), 0.02f);
    EXPECT_LT(child.feet.startsAndStops.Average(), 0.04f);
    EXPECT_TRUE(run.Errors().empty()) << run.Errors().front();
}

}  // namespace
