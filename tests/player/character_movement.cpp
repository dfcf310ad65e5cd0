/*
 * Runs CharacterMovement frame by frame in a small navigation world and checks its position, path
 * and trajectory against worked numbers. A test adds a character, steps the world once so that its
 * start has run, then gives it a path through CalculatePath or by writing IsMoving, Waypoints and
 * PositionOnPath directly. Further steps walk that path, and the public fields show the outcome.
 * CalculatePath takes a Vector2 as a tap on the screen and a Vector3 as a place in the world, and
 * the two differ in the ground they accept. The later tests cover stopping, saved positions, the
 * player slot, allocations and the event for unreachable taps.
 */
#include "player/character_movement.h"

#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "core/data/game_object_variable.h"
#include "engine/core/alloc_counter.h"
#include "engine/log/log.h"
#include "tests/player/player_world.h"

namespace {

using Engine::Vector2;
using Engine::Vector3;
using Quillfen::Player::CharacterMovement;

// Many expected values rest on this step: at speed 5 a frame covers 5 × 0.02 = 0.1, so changing it
// changes the trajectories, arrival frames and step lengths below.
constexpr float kDt = 0.02f;
constexpr float kTolerance = 1e-4f;

// Compares entry by entry within the tolerance. The size check must come first, because the loop
// indexes both lists by the expected size. A failed ASSERT leaves this helper but not the test
// that called it.
void ExpectTrajectory(const std::vector<Vector2>& actual, const std::vector<Vector2>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, kTolerance) << "entry " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, kTolerance) << "entry " << i;
    }
}

class CharacterMovementTest : public ::testing::Test {
protected:
    // Must stay above the reference below, which binds to a member of this object.
    QuillfenTest::PlayerWorld field;
    Engine::World& world = field.world;
};

// An odd length gives the trajectory a middle entry for the current frame: with 9 entries, indices
// 0 to 3 are the past, 4 is now and 5 to 8 are the future.
TEST_F(CharacterMovementTest, StartMakesTheTrajectoryLengthOddAndLeavesNoPath) {
    // Pairs of authored and resulting length: an even length grows by one, so 8 becomes 9 and 0
    // becomes 1, while an odd one stays.
    const std::pair<int, int> lengths[] = {{8, 9}, {9, 9}, {0, 1}, {1, 1}};
    for (const auto& [authored, made] : lengths) {
        auto& c = field.AddCharacter("Npc" + std::to_string(authored), {-10, 0, 3},
                                     [&](CharacterMovement& m) { m.TrajectoryLength = authored; });
        world.Step(kDt);
        EXPECT_EQ(c.TrajectoryLength, made);
        EXPECT_EQ(c.Trajectory, std::vector<Vector2>(static_cast<std::size_t>(made), Vector2(0, 0)));
        // Having no path is represented by a single corner at the origin, not by an empty list.
        // Other tests compare with this same state.
        EXPECT_EQ(c.Waypoints, std::vector<Vector3>{Vector3(0, 0, 0)});
        EXPECT_EQ(c.previousPosition, Vector3(-10, 0, 3));
        EXPECT_EQ(c.posID, "Npc" + std::to_string(authored) + "_position");
        EXPECT_EQ(c.rotID, "Npc" + std::to_string(authored) + "_rotation");
        EXPECT_FALSE(c.IsMoving);
        EXPECT_TRUE(c.PlayerCanMove);
    }
    // Installed before the character is added, so that a message from its start is caught.
    Engine::CapturingLogSink log;
    // A negative length is reported and becomes 1, the smallest odd length, instead of being
    // rounded to a negative odd number.
    auto& negative = field.AddCharacter("Broken", {0, 0, 0}, [](CharacterMovement& m) { m.TrajectoryLength = -4; });
    world.Step(kDt);
    EXPECT_EQ(negative.TrajectoryLength, 1);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "TrajectoryLength is -4"));
}

// With previousPosition stuck at the origin, the displacements 0.5, 1.0 and 1.5 all normalise to
// (1, 0). Three frames therefore push three equal entries into the past half, the newest at index
// 4, and two zeros from the start remain in front of them.
TEST_F(CharacterMovementTest, WithoutAPathTheDisplacedCharacterRecordsTheSameStaleDirectionAndKeepsItsFuture) {
    auto& c = field.AddCharacter("Npc", {0, 0, 0});
    world.Step(kDt);
    // Marks the future half with a value the movement would not produce here, so an overwritten
    // entry would show.
    for (std::size_t s = 5; s < 9; ++s) c.Trajectory[s] = {7, 7};
    for (int frame = 1; frame <= 3; ++frame) {
        c.placement().SetPosition({0.5f * frame, 0, 0});
        world.Step(kDt);
        EXPECT_EQ(c.previousPosition, Vector3(0, 0, 0));  // never completed, so never renewed
    }
    ExpectTrajectory(c.Trajectory, {{0, 0}, {0, 0}, {1, 0}, {1, 0}, {1, 0}, {7, 7}, {7, 7}, {7, 7}, {7, 7}});
}

// One path and the trajectory it gives after a single frame of walking.
struct FutureCase {
    const char* what;
    Vector3 start;                 ///< The character before the frame (W0 is the origin).
    std::vector<Vector3> corners;  ///< W0 onwards.
    std::vector<Vector2> expected; ///< The trajectory after one frame.
};

// A future entry is a point minus the point before it, the first being measured from the
// character. The point lies back from a corner, against the direction to the next corner, by the
// character's distance to that corner less the entry's reach. In the first case she stands at z
// 0.1, 9.9 from W1; entry 5 reaches 0.5, so the point is 9.4 back from W1, at (-9.4, 10), which
// gives (-9.4, 9.9).
TEST_F(CharacterMovementTest, TheFutureHalfHeadsAlongTheCornersBeyondTheNextAndThenForward) {
    // Speed 5 and 0.02 s frames: the entry at index s reaches 0.1 × s along the path.
    const FutureCase cases[] = {
        {"W0 W1 W2, far from W1: one entry short of W1 towards W2, then forward",
         {0, 0, 0},
         {{0, 0, 0}, {0, 0, 10}, {5, 0, 10}},
         {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 1}, {-9.4f, 9.9f}, {0, 1}, {0, 1}, {0, 1}}},
        {"W0..W3: each entry uses the next corner pair",
         {0, 0, 0},
         {{0, 0, 0}, {0, 0, 10}, {10, 0, 10}, {10, 0, 20}},
         {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 1}, {-9.4f, 9.9f}, {19.4f, -13.471627f}, {0, 1}, {0, 1}}},
        {"within the first entry's reach of W1: forward throughout",
         {0, 0, 9.7f},
         {{0, 0, 0}, {0, 0, 10}, {5, 0, 10}},
         {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}}},
    };
    // Characters of earlier cases stay in the world, so the number keeps the names apart.
    int n = 0;
    for (const FutureCase& f : cases) {
        SCOPED_TRACE(f.what);
        auto& c = field.AddCharacter("Npc" + std::to_string(n++), f.start);
        // The start has to run before the path is written, since it leaves the one-corner list
        // that means no path.
        world.Step(kDt);
        // What a controller does to start a path.
        c.IsMoving = true;
        c.Waypoints = f.corners;
        // Index 0 means the character has left corner 0 and is heading for corner 1.
        c.PositionOnPath = 0;
        world.Step(kDt);
        EXPECT_NEAR(c.placement().position().z, f.start.z + 0.1f, kTolerance);
        // In the second case entry 6 turns to W2, at a straight distance of √(10² + 9.9²) =
        // 14.0716. Less its reach of 0.6 that is 13.4716 back from W2 against the way to W3, at
        // (10, -3.4716). Minus the previous point (-9.4, 10) this gives (19.4, -13.4716). Entry 7
        // has no further corner pair and falls back to the facing direction.
        ExpectTrajectory(c.Trajectory, f.expected);
        EXPECT_EQ(c.previousPosition, c.placement().position());
        // targetDir is not normalised: its length is the distance still to go to the next corner,
        // measured after the step, so 9.9 in the first case.
        EXPECT_NEAR(glm::length(c.targetDir), glm::distance(c.placement().position(), f.corners[1]), kTolerance);
    }
}

// Arrival clears IsMoving inside the deadzone, but the path stays and the character still closes
// the remaining gap. The trajectory goes on recording meanwhile.
TEST_F(CharacterMovementTest, AfterArrivalTheFutureIsStillTheGapIsClosedAndThePastKeepsRecording) {
    auto& c = field.AddCharacter("Npc", {0, 0, 0}, [](CharacterMovement& m) { m.waypointDeadzone = 0.5f; });
    world.Step(kDt);
    c.IsMoving = true;
    c.Waypoints = {{0, 0, 0}, {0, 0, 1}};
    c.PositionOnPath = 0;
    // Zero stands for not arrived yet, which is why the frames are counted from 1.
    int arrivedAt = 0;
    for (int frame = 1; frame <= 12; ++frame) {
        world.Step(kDt);
        if (!c.IsMoving && !arrivedAt) arrivedAt = frame;
    }
    EXPECT_EQ(arrivedAt, 6);  // 0.6 is within 0.5 of the destination
    // A path of two corners has a single leg, so the index has nowhere to advance to.
    EXPECT_EQ(c.PositionOnPath, 0);
    // Exact equality holds because the last step ends on the destination instead of passing it.
    // Frames 7 to 10 cover the 0.4 and frames 11 and 12 stand still.
    EXPECT_EQ(c.placement().position(), Vector3(0, 0, 1));  // kept walking the last 0.4 after arriving
    c.placement().SetPosition({-1, 0, 1});
    world.Step(kDt);
    EXPECT_EQ(c.previousPosition, Vector3(-0.9f, 0, 1));  // a step back towards the destination, then completed
    // The past half holds frames 9 to 13: two steps along z, two frames at rest, then the
    // displacement. That last entry is (-1, 0) although she stepped towards +x, because it
    // compares (-0.9, 0, 1) with the previous position (0, 0, 1).
    ExpectTrajectory(c.Trajectory, {{0, 1}, {0, 1}, {0, 0}, {0, 0}, {-1, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}});
}

// The straight line between start and destination crosses the wall, so the path has to round one
// of its ends: at least the start, two corners at the wall and the destination.
TEST_F(CharacterMovementTest, AWorldDestinationWalksAroundTheWallToIt) {
    auto& c = field.AddCharacter("PlayerController", {-10, 0, 0});
    world.Step(kDt);
    c.CalculatePath(Vector3{10, 0, 0});
    ASSERT_TRUE(c.IsMoving);
    EXPECT_EQ(c.PositionOnPath, 0);
    ASSERT_GE(c.Waypoints.size(), 4u);
    // The ends are compared loosely, since a path runs between points on the mesh, which may
    // differ slightly from the places asked for.
    EXPECT_NEAR(glm::distance(c.Waypoints.front(), Vector3(-10, 0, 0)), 0, 0.3f);
    EXPECT_NEAR(glm::distance(c.Waypoints.back(), Vector3(10, 0, 0)), 0, 0.3f);
    for (const Vector3& corner : c.Waypoints)
        EXPECT_TRUE(std::abs(corner.x) > 1 || std::abs(corner.z) > 15) << "a corner inside the wall";
    // The limit of 3000 frames, one minute of game time, ends the loop if the walk never arrives.
    int frames = 0;
    while (c.IsMoving && frames < 3000) {
        world.Step(kDt);
        ++frames;
    }
    EXPECT_FALSE(c.IsMoving);
    EXPECT_LT(glm::distance(c.placement().position(), c.Waypoints.back()), 0.1f);
    // Either end of the wall is a valid way round, so the last leg may run towards +z or -z. A
    // positive product means that the facing and the leg agree in sign, whichever way was taken.
    const Vector3 facing = c.placement().forward();
    EXPECT_GT(facing.z * (c.Waypoints.back() - c.Waypoints[c.Waypoints.size() - 2]).z, 0) << "faces its last leg";
}

TEST_F(CharacterMovementTest, WorldDestinationsWithinTheDeadzoneOffTheMeshOrTooFarAway) {
    auto& c = field.AddCharacter("PlayerController", {-10, 0, 0}, [](CharacterMovement& m) { m.waypointDeadzone = 0.5f; });
    world.Step(kDt);
    c.CalculatePath(Vector3{-10, 0, 8});
    // A copy to compare with after the calls that must leave the path alone. The check for two
    // corners below makes sure it differs from the no-path state.
    const std::vector<Vector3> path = c.Waypoints;
    ASSERT_GE(path.size(), 2u);

    // No frame has run since the first call, so she still stands at (-10, 0, 0), and the offset of
    // 0.3 and 0.2 is a distance of about 0.36, below the deadzone of 0.5.
    c.CalculatePath(Vector3{-10.3f, 0, 0.2f});  // within the deadzone: stop, keep the path
    EXPECT_FALSE(c.IsMoving);
    EXPECT_EQ(c.Waypoints, path);

    c.CalculatePath(Vector3{200, 0, 0});  // more than 100 from the mesh: nothing changes
    EXPECT_FALSE(c.IsMoving);
    EXPECT_EQ(c.Waypoints, path);

    c.CalculatePath(Vector3{60, 0, 0});  // off the mesh within 100: to the nearest mesh point, over the road
    EXPECT_TRUE(c.IsMoving);
    EXPECT_EQ(c.PositionOnPath, 0);
    EXPECT_GT(c.Waypoints.back().x, 19);
    EXPECT_NEAR(c.Waypoints.back().z, 0, 0.5f);
}

// A tap is turned down when its ray meets nothing or its target cannot be reached over terrain. A
// refusal leaves the current walk running, with the same corners and the same index.
TEST_F(CharacterMovementTest, ATapWalksOverTerrainOnlyAndAFailedTapChangesNothing) {
    auto& c = field.AddCharacter("PlayerController", {-10, 0, 0});
    world.Step(kDt);
    c.CalculatePath(field.ScreenOf({5, 0, -5}));
    ASSERT_TRUE(c.IsMoving);
    EXPECT_LT(glm::distance(c.Waypoints.back(), Vector3(5, 0, -5)), 0.3f);
    // Puts her in the middle of the walk, so that a refused tap would have progress to disturb.
    for (int i = 0; i < 10; ++i) world.Step(kDt);
    const std::vector<Vector3> path = c.Waypoints;
    const int onPath = c.PositionOnPath;

    c.CalculatePath(field.ScreenOf({16, 0, 0}));  // the road: no "Terrain" path
    EXPECT_EQ(c.Waypoints, path);
    EXPECT_TRUE(c.IsMoving);
    c.CalculatePath(Engine::Vector2(400, 599));  // the sky: the ray hits nothing
    EXPECT_EQ(c.Waypoints, path);
    EXPECT_EQ(c.PositionOnPath, onPath);
    EXPECT_TRUE(c.IsMoving);

    c.CalculatePath(Vector3{16, 0, 0});  // a world destination may use the road
    EXPECT_LT(glm::distance(c.Waypoints.back(), Vector3(16, 0, 0)), 0.3f);
}

// Replaces the mesh with a flat square of 40 by 40 made of two triangles, both of area 0, so the
// area that taps look for is missing.
TEST_F(CharacterMovementTest, AMeshWithoutTheTerrainAreaIsReportedOnceAndTapsFindNoPath) {
    Engine::NavBakeInput input;
    input.vertices = {{-20, 0, -20}, {-20, 0, 20}, {20, 0, 20}, {20, 0, -20}};
    input.indices = {0, 1, 2, 0, 2, 3};
    // One area per triangle, in the order of the index triples above.
    input.triangleAreas = {0, 0};
    const Engine::Result<Engine::NavMeshData> plain = Engine::BakeNavMesh(input, {});
    ASSERT_TRUE(plain) << plain.error();
    const Engine::Status loaded = field.nav.Load(*plain);
    ASSERT_TRUE(loaded) << loaded.error();
    auto& c = field.AddCharacter("PlayerController", {-10, 0, 0});
    world.Step(kDt);
    // Starts listening after the character's first frame, so the count below covers the taps
    // alone: three taps, one message.
    Engine::CapturingLogSink log;
    for (int i = 0; i < 3; ++i) c.CalculatePath(field.ScreenOf({5, 0, 5}));
    EXPECT_FALSE(c.IsMoving);
    EXPECT_EQ(c.Waypoints.size(), 1u);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "no area \"Terrain\""));
    c.CalculatePath(Vector3{5, 0, 5});  // a world destination needs no particular area
    EXPECT_TRUE(c.IsMoving);
}

TEST_F(CharacterMovementTest, AWalkFromStandingAcceleratesToItsSpeedAndANewPathWhileWalkingKeepsIt) {
    // Speed 5 at 0.02 s a frame: a full step is 0.1.
    struct Case {
        // Speed gained per second. Zero or less means full speed from the first frame. With 50 a
        // frame adds 50 × 0.02 = 1 to the speed, so the steps grow by 0.02 until the fifth reaches
        // speed 5.
        float acceleration;
        // Its size also sets how many frames are measured.
        std::vector<float> steps;  ///< The first frames' steps from standing.
    } cases[] = {
        {0, {0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f}},
        {-3, {0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f}},
        {50, {0.02f, 0.04f, 0.06f, 0.08f, 0.1f, 0.1f}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.acceleration);
        auto& c = field.AddCharacter("Npc", {-10, 0, 0}, [&](CharacterMovement& m) { m.Acceleration = k.acceleration; });
        world.Step(kDt);
        // Sets a destination straight ahead along z, so the change in z is the whole step. At 10
        // units away it is far enough that these few frames don't come near arrival.
        auto stepsFromStanding = [&] {
            c.CalculatePath(Vector3{-10, 0, 10});
            std::vector<float> steps;
            for (std::size_t i = 0; i < k.steps.size(); ++i) {
                const float before = c.placement().position().z;
                world.Step(kDt);
                steps.push_back(c.placement().position().z - before);
            }
            return steps;
        };
        auto expectSteps = [&](const std::vector<float>& steps, const std::vector<float>& expected) {
            ASSERT_EQ(steps.size(), expected.size());
            for (std::size_t i = 0; i < steps.size(); ++i) EXPECT_NEAR(steps[i], expected[i], kTolerance) << "step " << i;
        };
        expectSteps(stepsFromStanding(), k.steps);
        // Turning onto a new path mid-walk is no fresh start.
        const float before = c.placement().position().z;
        // Asked for while IsMoving still holds, so the speed carries over. With acceleration 50 a
        // fresh start would give a step of 0.02 here instead of 0.1.
        c.CalculatePath(Vector3{-10, 0, 10});
        world.Step(kDt);
        EXPECT_NEAR(c.placement().position().z - before, 0.1f, kTolerance);
        // Stopped (switched off), she starts from standing again.
        c.CanMove(false);
        world.Step(kDt);
        c.CanMove(true);
        expectSteps(stepsFromStanding(), k.steps);
        // The next case adds another Npc at the same place. The step after Destroy lets the
        // removal take effect first.
        world.Destroy(*c.entity());
        world.Step(kDt);
    }
}

// Switching off drops the path and freezes the trajectory, past half included, but leaves
// PositionOnPath as it was. Switching on again doesn't bring the old path back; a new
// CalculatePath is needed.
TEST_F(CharacterMovementTest, SwitchedOffTheCharacterDropsItsPathAndStandsUntilANewDestination) {
    auto& c = field.AddCharacter("PlayerController", {-10, 0, 0});
    world.Step(kDt);
    c.CalculatePath(Vector3{-10, 0, 10});
    for (int i = 0; i < 5; ++i) world.Step(kDt);
    const Vector3 stoppedAt = c.placement().position();
    const std::vector<Vector2> trajectory = c.Trajectory;
    const int onPath = c.PositionOnPath;

    c.CanMove(false);
    for (int i = 0; i < 5; ++i) world.Step(kDt);
    EXPECT_FALSE(c.IsMoving);
    EXPECT_EQ(c.Waypoints, std::vector<Vector3>{Vector3(0, 0, 0)});
    EXPECT_EQ(c.PositionOnPath, onPath);
    EXPECT_EQ(c.Trajectory, trajectory);
    EXPECT_EQ(c.placement().position(), stoppedAt);

    c.CanMove(true);
    for (int i = 0; i < 5; ++i) world.Step(kDt);
    EXPECT_EQ(c.placement().position(), stoppedAt);
    c.CalculatePath(Vector3{-10, 0, 10});
    world.Step(kDt);
    EXPECT_GT(c.placement().position().z, stoppedAt.z);

    c.PlayerCanMove = false;  // as a cutscene writes it; activation switches it on again
    // No frame is stepped here: the flag has to be back as soon as SetActive(true) returns.
    c.entity()->SetActive(false);
    c.entity()->SetActive(true);
    EXPECT_TRUE(c.PlayerCanMove);
}

TEST_F(CharacterMovementTest, ASavedPositionIsInPlaceBeforeTheFirstFrameAndASaveWithoutItLeavesTheScenePlacement) {
    // Facing +x, so a rotation that was not restored would show.
    const Engine::Quaternion turned = Engine::LookRotation({1, 0, 0});
    {
        auto& c = field.AddCharacter("PlayerController", {-10, 0, 0});
        world.Step(kDt);
        c.placement().SetPosition({-12, 0, 4});
        c.placement().SetRotation(turned);
        field.saveManager->SaveCurrentState("Auto");
        // The first character has to be gone before another with the same name is added. Its
        // reference ends with this block.
        world.Destroy(*c.entity());
        world.Step(kDt);
    }
    auto loaded = field.NewSaveManager();
    loaded->Load("Auto");
    // Swapped in before the characters are added, so that their start finds the loaded save in
    // place.
    field.saveManager = loaded;
    auto& restored = field.AddCharacter("PlayerController", {-5, 0, -5});
    // This name was not in the world when the save was made, so there is nothing to restore and
    // the scene's place holds.
    auto& other = field.AddCharacter("Npc", {-5, 0, 5});
    world.Step(kDt);
    EXPECT_EQ(restored.placement().position(), Vector3(-12, 0, 4));
    EXPECT_LT(Engine::Angle(restored.placement().rotation(), turned), 0.01f);
    // Starting from the restored place keeps the jump from the scene's place out of the recorded
    // movement.
    EXPECT_EQ(restored.previousPosition, Vector3(-12, 0, 4));
    EXPECT_EQ(other.placement().position(), Vector3(-5, 0, 5));
}

// The saved place is checked against the mesh: a point beside it moves to the nearest mesh point,
// while one too far away is ignored and the scene's place (-5, 0, -5) stays.
TEST_F(CharacterMovementTest, ASavedPositionOffTheMeshGoesToItsNearestPointOrStaysWithTheScene) {
    struct Case {
        const char* what;
        Vector3 saved;
        float x, z;        ///< Where the character is after loading (x only roughly: the mesh edge).
        const char* said;  ///< Part of the warning; empty when none.
    };
    const Case cases[] = {
        {"on the mesh", {-12, 0, 4}, -12, 4, ""},
        {"beside the mesh", {-30, 0, 4}, -19.5f, 4, "is off the navigation mesh; it goes to the nearest point"},
        {"far away", {5000, 0, 5000}, -5, -5, "is far from the navigation mesh; it stays where the scene put it"},
    };
    for (const Case& c : cases) {
        {
            auto& saver = field.AddCharacter("PlayerController", {-10, 0, 0});
            world.Step(kDt);
            // Set after the first frame, because from the second case on the save of the case
            // before is still loaded and the start may place the character from it.
            saver.placement().SetPosition(c.saved);
            field.saveManager->SaveCurrentState("Auto");
            world.Destroy(*saver.entity());
            world.Step(kDt);
        }
        // Created after the saving half, so it hears what the restoring half logs.
        Engine::CapturingLogSink log;
        auto loaded = field.NewSaveManager();
        loaded->Load("Auto");
        field.saveManager = loaded;
        auto& restored = field.AddCharacter("PlayerController", {-5, 0, -5});
        world.Step(kDt);
        EXPECT_NEAR(restored.placement().position().x, c.x, 0.6f) << c.what;
        EXPECT_NEAR(restored.placement().position().z, c.z, 1e-3f) << c.what;
        // The message after << is evaluated when the check fails, so Entries().front() in the else
        // branch is not reached on an empty log.
        if (*c.said) EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, c.said)) << c.what;
        else EXPECT_TRUE(log.Entries().empty()) << c.what << ": " << log.Entries().front().message;
        world.Destroy(*restored.entity());
        world.Step(kDt);
    }
}

TEST_F(CharacterMovementTest, OnlyThePlayerControllerFillsThePlayerSlot) {
    auto slot = std::make_shared<Quillfen::Data::GameObjectVariable>();
    auto& npc = field.AddCharacter("Npc", {0, 0, 0}, [&](CharacterMovement& m) { m.PositionOfPlayer = slot; });
    // The slot is checked without stepping the world, since adding the character is enough to fill
    // it.
    EXPECT_FALSE(slot->Value);
    auto& player = field.AddCharacter("PlayerController", {0, 0, 0}, [&](CharacterMovement& m) { m.PositionOfPlayer = slot; });
    EXPECT_EQ(slot->Value.Get(), player.entity().Get());
    EXPECT_NE(slot->Value.Get(), npc.entity().Get());
}

// The first frames and the first path may allocate, so they come before the counters. Afterwards
// walking and recomputing have to reuse that room.
TEST_F(CharacterMovementTest, WalkingAndRecomputingPathsAllocatesNothingPerFrame) {
    auto& c = field.AddCharacter("PlayerController", {-10, 0, 0});
    world.Step(kDt);
    c.CalculatePath(Vector3{10, 0, 0});
    for (int i = 0; i < 10; ++i) world.Step(kDt);
    ASSERT_TRUE(c.IsMoving);
    Engine::AllocationCounter counter;
    // With the ten frames above this makes 210 frames, or 21 units, less than the way around the
    // wall, so she is still walking throughout.
    for (int i = 0; i < 200; ++i) world.Step(kDt);
    EXPECT_EQ(counter.Count(), 0u);
    c.CalculatePath(field.ScreenOf({10, 0, 0}));
    Engine::AllocationCounter tapCounter;
    // ScreenOf runs inside the counted loop too, so it must not allocate either.
    for (int i = 0; i < 5; ++i) c.CalculatePath(field.ScreenOf({10, 0, 0}));
    EXPECT_EQ(tapCounter.Count(), 0u);
    Engine::AllocationCounter worldCounter;
    for (int i = 0; i < 5; ++i) c.CalculatePath(Vector3{10, 0, 0});
    EXPECT_EQ(worldCounter.Count(), 0u);
    EXPECT_TRUE(c.IsMoving);
}

// A tap that finds no path raises the event exactly once, and a reachable one doesn't raise it.
TEST_F(CharacterMovementTest, ATapThatCannotBeReachedRaisesUnreachable) {
    struct Case {
        const char* where;
        Vector2 screen;
        bool reachable;
    };
    const Case cases[] = {
        {"the meadow", field.ScreenOf({5, 0, -5}), true},
        {"the road", field.ScreenOf({16, 0, 0}), false},
        {"inside the wall", field.ScreenOf({0, 0, 0}), false},
        {"the sky", Vector2(400, 599), false},
    };
    struct Counting final : Quillfen::Events::IEventListener {
        int count = 0;
        void OnEventRaised() override { ++count; }
    } heard;
    auto unreachable = std::make_shared<Quillfen::Events::GameEvent>();
    // The event holds a plain pointer to the listener and the character one to the event, so both
    // locals have to live until the last tap.
    unreachable->Listeners.push_back(&heard);
    auto& c = field.AddCharacter("PlayerController", {-10, 0, 0},
                                 [&](CharacterMovement& m) { m.UnreachableEvent = unreachable.get(); });
    world.Step(kDt);
    for (const Case& k : cases) {
        heard.count = 0;
        c.CalculatePath(k.screen);
        EXPECT_EQ(heard.count, k.reachable ? 0 : 1) << k.where;
    }
}

}  // namespace
