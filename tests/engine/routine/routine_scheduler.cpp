// Stepped routines: the frame and phase in which each kind of wait resumes,
// stopping, and waiting on other routines and on background loads.
#include "engine/routine/routine_scheduler.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/reflect/type_info.h"
#include "tests/engine/core/test_world.h"

using namespace Engine;

namespace {

/// Notes which part of the frame ran last, so a routine can tell where it resumed.
const char* phase = "outside";

// The note outlasts its frame: until OnFrame runs again it still reads "after OnLateFrame" from
// the frame before. A phase therefore means something only together with the frame number noted
// beside it.
class PhaseProbe : public Component {
public:
    void OnFrame() override { phase = "after Update"; }
    void OnLateFrame() override { phase = "after OnLateFrame"; }
};

// Both fields keep their initial values if the routine never goes on, which is what the paused
// case expects: -1 and an empty phase.
struct Resumed {
    std::int64_t frame = -1;  ///< Frame in which the routine went on, -1 while it waits.
    std::string phase;        ///< What had run last in that frame.
};

// The wait is taken by value, so it lives in the coroutine's own frame while suspended. The world
// and the result are plain pointers and must outlive the routine.
template <class Wait>
Routine WaitOnce(Wait wait, World* world, Resumed* out) {
    co_await wait;
    out->frame = world->time().framesBegun();
    out->phase = phase;
}

// Waits before it notes, so starting it records nothing. With a count of 3, started before frame
// 1, it notes 1, 2 and 3 and ends in frame 3.
Routine Frames(int count, std::vector<std::int64_t>* seen, World* world) {
    for (int i = 0; i < count; ++i) {
        co_await NextFrame{};
        seen->push_back(world->time().framesBegun());
    }
}

Routine WaitForRoutine(RoutineHandle other, World* world, Resumed* out) {
    co_await other;
    out->frame = world->time().framesBegun();
    out->phase = phase;
}

/// A world with one surviving object whose component runs the routines.
struct Stage {
    Stage() {
        // The order of the scenes is their index: "Next" is 1, which a test below uses to load it
        // by number.
        content.Write("manifest.json", R"({"scenes": ["Empty", "Next"]})");
        content.Write("scenes/Empty.scene", R"({"objects": []})");
        content.Write("scenes/Next.scene", R"({"objects": [{"id": 1, "name": "Arrived"}]})");
        world = std::make_unique<World>(types, content.path());
        holder = &world->CreateGameObject("Holder");
        // Without this the holder would go with the old scene at a switch, and its routines with
        // it.
        world->KeepAcrossLoads(*holder);
        host = &holder->AddComponent<PhaseProbe>();
        // The note is global and would otherwise carry over from the test or case before.
        phase = "outside";
    }

    // Members are destroyed in reverse order, so the world goes before the types and the content
    // folder it was built on.
    TypeRegistry types;
    EngineTest::ContentFolder content;
    std::unique_ptr<World> world;
    GameObject* holder = nullptr;
    Component* host = nullptr;
};

// Inheriting the stage gives each test its own world and direct use of its members, while the
// table test can still build further stages by itself.
class EngineCoreRoutines : public ::testing::Test, public Stage {};

struct WaitCase {
    const char* name;
    std::function<Routine(World*, Resumed*)> start;  ///< Started between frames, after frame 0.
    float gameSpeed;
    std::int64_t frame;  ///< Frame it resumes in, at 0.1 s per frame.
    const char* phase;
};

// Game waits add up 0.1 s times the game speed per frame. 0.25 s is passed in frame 3 (0.1, 0.2,
// 0.3), and 0.3 s ends there too, since reaching the time is enough. At half speed 0.2 s takes
// four steps of 0.05, while real seconds ignore the speed and take two. At speed 0 game time never
// advances.
TEST_F(EngineCoreRoutines, EachWaitResumesOnItsFrameAndInItsPhase) {
    const WaitCase cases[] = {
        {"next frame", [](World* w, Resumed* r) { return WaitOnce(NextFrame{}, w, r); }, 1, 1, "after Update"},
        {"zero seconds", [](World* w, Resumed* r) { return WaitOnce(GameSeconds{0}, w, r); }, 1, 1, "after Update"},
        {"0.25 s", [](World* w, Resumed* r) { return WaitOnce(GameSeconds{0.25f}, w, r); }, 1, 3, "after Update"},
        {"0.3 s exactly", [](World* w, Resumed* r) { return WaitOnce(GameSeconds{0.3f}, w, r); }, 1, 3, "after Update"},
        {"0.2 s at half speed", [](World* w, Resumed* r) { return WaitOnce(GameSeconds{0.2f}, w, r); }, 0.5f, 4,
         "after Update"},
        {"0.2 real s at half speed", [](World* w, Resumed* r) { return WaitOnce(RealSeconds{0.2f}, w, r); },
         0.5f, 2, "after Update"},
        {"paused game time", [](World* w, Resumed* r) { return WaitOnce(GameSeconds{0.1f}, w, r); }, 0, -1, ""},
        {"end of frame", [](World* w, Resumed* r) { return WaitOnce(FrameEnd{}, w, r); }, 1, 1,
         "after OnLateFrame"},
        {"until frame 3",
         [](World* w, Resumed* r) { return WaitOnce(Until{[w] { return w->time().framesBegun() >= 3; }}, w, r); }, 1,
         3, "after Update"},
    };
    for (const WaitCase& c : cases) {
        SCOPED_TRACE(c.name);
        Stage fresh;  // a world of its own per case
        fresh.world->time().gameSpeed = c.gameSpeed;
        Resumed resumed;
        fresh.host->StartRoutine(c.start(fresh.world.get(), &resumed));
        // Stops at the first frame in which the routine went on. Six frames leave room past the
        // latest expected one, 4, and bound the case that never resumes.
        for (int frame = 1; frame <= 6 && resumed.frame < 0; ++frame) fresh.world->Step(0.1f);
        EXPECT_EQ(resumed.frame, c.frame);
        EXPECT_EQ(resumed.phase, c.phase);
    }
}

TEST_F(EngineCoreRoutines, ARoutineRunsAtOnceUpToItsFirstWaitAndThenOncePerFrame) {
    std::vector<std::int64_t> seen;
    RoutineHandle h = host->StartRoutine(Frames(3, &seen, world.get()));
    EXPECT_TRUE(h.IsRunning());
    EXPECT_TRUE(seen.empty());
    // Two frames more than the routine needs, to show that a finished one is neither resumed again
    // nor kept in the count.
    for (int i = 0; i < 5; ++i) world->Step(0.1f);
    EXPECT_EQ(seen, (std::vector<std::int64_t>{1, 2, 3}));
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(world->routines().Count(), 0u);
}

// The inner routine ends in frame 2, on its second resumption, and the waiter goes on in that same
// frame rather than in frame 3.
TEST_F(EngineCoreRoutines, ARoutineWaitingForAnotherGoesOnInTheFrameTheOtherEnds) {
    std::vector<std::int64_t> seen;
    RoutineHandle inner = host->StartRoutine(Frames(2, &seen, world.get()));
    Resumed resumed;
    host->StartRoutine(WaitForRoutine(inner, world.get(), &resumed));
    for (int i = 0; i < 4; ++i) world->Step(0.1f);
    EXPECT_EQ(resumed.frame, 2);
}

TEST_F(EngineCoreRoutines, StoppingTheAwaitedRoutineReleasesItsWaiterNextRoutinePhase) {
    std::vector<std::int64_t> seen;
    RoutineHandle inner = host->StartRoutine(Frames(10, &seen, world.get()));
    Resumed resumed;
    host->StartRoutine(WaitForRoutine(inner, world.get(), &resumed));
    world->Step(0.1f);
    // The handle reports the stop at once, but the waiter isn't resumed from inside this call; it
    // goes on during the next step, frame 2. The inner routine never gets to note that frame.
    host->StopRoutine(inner);
    EXPECT_FALSE(inner.IsRunning());
    world->Step(0.1f);
    EXPECT_EQ(resumed.frame, 2);
    EXPECT_EQ(seen, std::vector<std::int64_t>{1});
}

TEST_F(EngineCoreRoutines, RoutinesStopWhenTheirObjectIsDeactivatedOrDestroyedButNotWhenDisabled) {
    std::vector<std::int64_t> seen;
    host->StartRoutine(Frames(10, &seen, world.get()));
    world->Step(0.1f);
    host->SetEnabled(false);  // a disabled component keeps its routines
    world->Step(0.1f);
    EXPECT_EQ(seen.size(), 2u);
    holder->SetActive(false);
    // Checked before any step: deactivating drops the routines immediately, not at the next frame.
    EXPECT_EQ(world->routines().Count(), 0u);
    world->Step(0.1f);
    EXPECT_EQ(seen.size(), 2u);

    holder->SetActive(true);
    host->StartRoutine(Frames(10, &seen, world.get()));
    // One, not two: activating the object again doesn't bring back the routine that was dropped.
    EXPECT_EQ(world->routines().Count(), 1u);
    world->Destroy(*holder);
    // The count is read only after a step has followed the call to Destroy.
    world->Step(0.1f);
    EXPECT_EQ(world->routines().Count(), 0u);
}

TEST_F(EngineCoreRoutines, StartingOnAnInactiveObjectIsRefused) {
    // Has to exist before the refused start, or the warning would not be captured.
    CapturingLogSink log;
    holder->SetActive(false);
    std::vector<std::int64_t> seen;
    RoutineHandle h = host->StartRoutine(Frames(1, &seen, world.get()));
    EXPECT_FALSE(h);
    EXPECT_EQ(world->routines().Count(), 0u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "A routine cannot be started on an inactive object"));
}

// Stops all routines of its component while it is itself running, then carries on to the next
// co_await. The scheduler must keep the coroutine's frame alive until that suspension and not
// resume it afterwards.
Routine StopsItself(Component* self, int* steps) {
    for (;;) {
        ++*steps;
        if (*steps == 2) self->StopAllRoutines();
        co_await NextFrame{};
    }
}

TEST_F(EngineCoreRoutines, ARoutineMayStopItselfMidStep) {
    int steps = 0;
    host->StartRoutine(StopsItself(host, &steps));
    for (int i = 0; i < 4; ++i) world->Step(0.1f);
    // The first step is counted on starting and the second in frame 1, where it stops itself; the
    // three later frames add nothing.
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(world->routines().Count(), 0u);
}

// Progress is stored before the first wait, so the caller can read it as soon as StartRoutine
// returns. The local shared pointer keeps the load alive while the routine is suspended on it. The
// phase field holds the active scene's name here.
Routine LoadAndNote(World* world, Resumed* out, float* progressSeen) {
    std::shared_ptr<SceneLoad> load = world->LoadSceneInBackground("Next");
    *progressSeen = load->progress();
    co_await *load;
    out->frame = world->time().framesBegun();
    out->phase = world->activeScene().name;
}

TEST_F(EngineCoreRoutines, AwaitingABackgroundLoadResumesTheFrameAfterTheSwitch) {
    world->LoadScene("Empty");
    Resumed resumed;
    float progress = -1;
    host->StartRoutine(LoadAndNote(world.get(), &resumed, &progress));
    EXPECT_EQ(progress, 0.0f);
    world->Step(0.1f);  // the switch happens at the end of frame 1
    EXPECT_EQ(world->activeScene().name, "Next");
    EXPECT_EQ(resumed.frame, -1);
    world->Step(0.1f);
    EXPECT_EQ(resumed.frame, 2);
    EXPECT_EQ(resumed.phase, "Next");
}

TEST_F(EngineCoreRoutines, ABackgroundLoadHeldBackStopsAtNinetyPercent) {
    world->LoadScene("Empty");
    std::shared_ptr<SceneLoad> load = world->LoadSceneInBackground(1);
    // Held back, the load stays at 0.9 and the old scene stays active however many frames pass.
    // Once the flag is set again, a single step makes the switch and brings progress to 1.
    load->switchWhenReady = false;
    for (int i = 0; i < 3; ++i) world->Step(0.1f);
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    EXPECT_FALSE(load->isDone());
    EXPECT_EQ(world->activeScene().name, "Empty");
    load->switchWhenReady = true;
    world->Step(0.1f);
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(load->progress(), 1.0f);
    EXPECT_EQ(world->activeScene().name, "Next");
}

}  // namespace
