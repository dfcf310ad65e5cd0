/*
 * Checks a timeline player end to end: a world is stepped with chosen frame lengths, then the test
 * looks at what the tracks did to the scene objects and which signals arrived. The fixture holds
 * one four-second cut with the objects it drives, and wires its signals to a log, so that order
 * and repeats can be compared as a plain list. Some tests rewire one signal first, so that it
 * stops or pauses the player that sent it.
 */
#include "engine/timeline/timeline_player.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/alloc_counter.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/reflect/describe.h"
#include "engine/render/camera.h"
#include "engine/render/register_types.h"
#include "engine/timeline/clip_animator.h"
#include "engine/timeline/register_types.h"
#include "engine/timeline/timeline_file.h"

namespace Engine {
namespace {

// Writes down the signals it is sent, with the timeline's time when each came.
class SignalLog : public Component {
public:
    // These names are what Answer looks up in the registry; a method left out here could not be
    // found for a signal.
    static void Describe(TypeBuilder<SignalLog>& t) {
        t.Base<Component>();
        t.Method("Note", &SignalLog::Note);
        t.Method("StopIt", &SignalLog::StopIt);
        t.Method("PauseIt", &SignalLog::PauseIt);
    }
    void Note(const std::string& what) { notes.push_back(what); }
    void StopIt() { notes.push_back("stop"), player->Stop(); }
    void PauseIt() { notes.push_back("pause"), player->Pause(); }

    std::vector<std::string> notes;
    TimelinePlayer* player = nullptr;
};

const TypeRegistry& Types() {
    static TypeRegistry* r = [] {
        auto* t = new TypeRegistry();
        RegisterRenderTypes(*t);
        RegisterTimelineTypes(*t);
        Register<SignalLog>(*t, "Test.SignalLog");
        return t;
    }();
    return *r;
}

// A cut of four seconds: the mother walks 4 m along x over the first two, the
// camera narrows, a fire burns from 1 s to 3 s, the mother waves at 1.5 s, and
// signals come at 0, 1, 1, 2.5 and 4 s.
constexpr const char* kCut = R"({ "Duration": 4, "Tracks": [
    { "Name": "Walk", "Kind": "Transform", "Target": "Mother",
      "Keys": [ { "Time": 0, "Position": [0, 0, 0], "Rotation": [0, 0, 0] },
                { "Time": 2, "Position": [4, 0, 0], "Rotation": [0, 90, 0] } ] },
    { "Name": "Shot", "Kind": "Camera", "Target": "Cam",
      "Keys": [ { "Time": 0, "Position": [0, 2, -5], "Rotation": [0, 0, 0], "FieldOfView": 60 },
                { "Time": 4, "Position": [0, 2, -1], "Rotation": [0, 0, 0], "FieldOfView": 20 } ] },
    { "Name": "Fire", "Kind": "Activation", "Target": "Campfire", "Spans": [ { "From": 1, "To": 3 } ] },
    { "Name": "Wave", "Kind": "Clip", "Target": "Mother", "Events": [ { "Time": 1.5, "Name": "Wave", "Speed": 0.5 } ] },
    { "Name": "Cues", "Kind": "Signal", "Events": [ { "Time": 0, "Name": "begin" }, { "Time": 1, "Name": "one" },
        { "Time": 1, "Name": "one more" }, { "Time": 2.5, "Name": "late" }, { "Time": 4, "Name": "end" } ] } ] })";

// The mother's wave: her arm (a child object) turns 90 degrees about z over one second.
constexpr const char* kWave = R"({ "Duration": 1, "Tracks": [
    { "Name": "Arm", "Kind": "Transform", "Target": "Arm",
      "Keys": [ { "Time": 0, "Position": [0, 1, 0], "Rotation": [0, 0, 0] },
                { "Time": 1, "Position": [0, 1, 0], "Rotation": [0, 0, 90] } ] } ] })";

class TimelinePlayerTest : public ::testing::Test {
protected:
    TimelinePlayerTest() {
        // With the default cap a frame of 5 s would be cut short, and the tests with long frames
        // would not get as far as they expect.
        world.time().longestFrame = 10;  // frames that skip past several moments
        cam.AddComponent<Camera>();
        arm.placement().SetParent(&mother.placement(), false);
        ClipAnimator& animator = mother.AddComponent<ClipAnimator>();
        // The name must match the event of the cut's Wave track, which asks for the clip by it.
        animator.Clips.push_back({"Wave", wave, false});
        player.Timeline = cut;
        // The arm is left out, as no track of the cut names it; the clip on the mother's animator
        // turns it.
        player.Bindings = {&mother, &cam, &campfire};
        log.player = &player;
        for (const char* name : {"begin", "one", "one more", "late", "end"}) Answer(name, "Note", std::string(name));
        world.Step(0);
    }
    // Wires a signal to a method of the log, replacing what it was wired to before. The
    // constructor adds the five entries through it; a later Answer("one", "StopIt") finds the
    // entry and swaps its call list, so "one" no longer reaches Note.
    void Answer(const std::string& signal, const char* method, Argument argument = {}) {
        const MethodInfo* m = Types().Find<SignalLog>()->FindMethod(method);
        for (TimelineSignal& s : player.Signals)
            if (s.Name == signal) {
                s.Response.calls = {{Ref<Object>(&log), m, argument}};
                return;
            }
        player.Signals.push_back({signal, {}});
        player.Signals.back().Response.calls.push_back({Ref<Object>(&log), m, argument});
    }
    void Steps(const std::vector<float>& frames) {
        for (float f : frames) world.Step(f);
    }
    using Notes = std::vector<std::string>;

    std::shared_ptr<Timeline> cut = ReadTimelineText(kCut, "cut.timeline");
    std::shared_ptr<Timeline> wave = ReadTimelineText(kWave, "wave.timeline");
    // Declared ahead of the objects and components, which are references obtained from it: members
    // are initialised in the order of declaration, so the world has to exist first.
    World world{Types(), std::filesystem::path()};
    GameObject& mother = world.CreateGameObject("Mother");
    GameObject& arm = world.CreateGameObject("Arm");
    GameObject& cam = world.CreateGameObject("Cam");
    GameObject& campfire = world.CreateGameObject("Campfire");
    GameObject& director = world.CreateGameObject("Director");
    TimelinePlayer& player = director.AddComponent<TimelinePlayer>();
    SignalLog& log = director.AddComponent<SignalLog>();
};

// At 1 s the walk is halfway between its keys, so x is 2 and the turn 45 degrees. The camera is a
// quarter of the way through its 4 s: z has gone from -5 to -4 and the field of view from 60 to
// 50. The fire's span includes its start, so it burns at exactly 1 s.
TEST_F(TimelinePlayerTest, TracksPoseTheirObjectsAtTheTimelinesTime) {
    player.Play();
    Steps({0.5f, 0.5f});
    EXPECT_NEAR(mother.placement().localPosition.x, 2, 1e-4f);
    EXPECT_NEAR(Angle(mother.placement().localRotation, FromEuler({0, 45, 0})), 0, 0.05f);
    EXPECT_NEAR(cam.placement().localPosition.z, -4, 1e-4f);
    EXPECT_NEAR(cam.FindComponent<Camera>()->FieldOfView, 50, 1e-3f);
    EXPECT_TRUE(campfire.switchedOn());
    Steps({2.5f});
    EXPECT_NEAR(mother.placement().localPosition.x, 4, 1e-4f) << "the last key holds";
    EXPECT_FALSE(campfire.switchedOn()) << "the span ended at 3 s";
}

TEST_F(TimelinePlayerTest, SignalsFireOnceEachInTimeOrderWhateverTheFrames) {
    for (const std::vector<float>& frames : {std::vector<float>(50, 0.1f), std::vector<float>{0.05f, 5},
                                             std::vector<float>{1, 1, 1, 1, 1, 1}}) {
        // The same player runs all three lists, so this also checks that Play after the end begins
        // again from 0, signals included.
        log.notes.clear();
        player.Play();
        Steps(frames);
        EXPECT_EQ(log.notes, (Notes{"begin", "one", "one more", "late", "end"})) << frames.size() << " frames";
        EXPECT_EQ(player.state(), PlayState::Stopped) << "the end stops it";
    }
}

TEST_F(TimelinePlayerTest, ASignalComesInTheFrameThatReachesItsTime) {
    player.Play();
    Steps({0.9f});
    EXPECT_EQ(log.notes, Notes{"begin"});
    // A moment at the end of a frame belongs to that frame: 0.9 and 0.1 reach 1, and both signals
    // there come in file order.
    Steps({0.1f});
    EXPECT_EQ(log.notes, (Notes{"begin", "one", "one more"}));
}

TEST_F(TimelinePlayerTest, PausingHoldsPoseAndSignalsAndResumingGoesOnFromThere) {
    player.Play();
    Steps({0.5f});
    player.Pause();
    Steps({3, 3});
    EXPECT_TRUE(player.IsPaused());
    EXPECT_FLOAT_EQ(player.time(), 0.5f);
    EXPECT_NEAR(mother.placement().localPosition.x, 1, 1e-4f);
    EXPECT_EQ(log.notes, Notes{"begin"});
    player.Resume();
    Steps({0.5f});
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_EQ(log.notes, (Notes{"begin", "one", "one more"}));
}

TEST_F(TimelinePlayerTest, ResumingANeverPlayedOrStoppedTimelineDoesNotStartIt) {
    player.Resume();
    Steps({1});
    EXPECT_EQ(player.state(), PlayState::Stopped);
    EXPECT_TRUE(log.notes.empty());
    player.Play();
    Steps({1.5f});
    // Stop puts the time back to 0 but not the objects: x is still 3, from 1.5 s of a walk at 2 m
    // a second.
    player.Stop();
    player.Resume();
    Steps({2});
    EXPECT_EQ(player.state(), PlayState::Stopped);
    EXPECT_FLOAT_EQ(player.time(), 0);
    EXPECT_EQ(log.notes, (Notes{"begin", "one", "one more"}));
    EXPECT_NEAR(mother.placement().localPosition.x, 3, 1e-4f) << "a stopped timeline leaves the pose it had";
}

TEST_F(TimelinePlayerTest, ASignalThatStopsTheTimelineEndsItsFrame) {
    Answer("one", "StopIt");
    player.Play();
    // The frame reaches 3 s, so "begin", both signals at 1 s and "late" are due in it; the stop
    // cuts off what follows it.
    Steps({3});
    EXPECT_EQ(log.notes, (Notes{"begin", "stop"})) << "'one more' and 'late' belong to a stopped timeline";
    EXPECT_EQ(player.state(), PlayState::Stopped);
}

TEST_F(TimelinePlayerTest, ASignalThatPausesTheTimelineLetsItsFrameFinish) {
    Answer("one", "PauseIt");
    player.Play();
    // The first frame covers 0 to 3 s and still sends "late" at 2.5 s after the pause; the second
    // adds nothing, so "end" is missing.
    Steps({3, 3});
    EXPECT_EQ(log.notes, (Notes{"begin", "pause", "one more", "late"}));
    EXPECT_TRUE(player.IsPaused());
}

TEST_F(TimelinePlayerTest, SeekingPosesAtOnceSkipsWhatItPassesAndFiresWhereItLands) {
    player.Play();
    Steps({0.1f});
    player.Seek(1);
    EXPECT_NEAR(mother.placement().localPosition.x, 2, 1e-4f) << "posed before the next frame";
    // Runs from 1 s to 3 s. The seek landed on the two signals at 1 s, so they still fire, while
    // "begin" came earlier and is not repeated.
    Steps({2});
    EXPECT_EQ(log.notes, (Notes{"begin", "one", "one more", "late"}));
    player.Seek(0.5f);
    Steps({0.1f});
    EXPECT_EQ(log.notes.size(), 4u) << "nothing between 0.5 s and 0.6 s";
}

TEST_F(TimelinePlayerTest, SeekingAStoppedTimelinePosesItWithoutStartingIt) {
    player.Seek(2);
    Steps({1});
    EXPECT_EQ(player.state(), PlayState::Stopped);
    EXPECT_NEAR(mother.placement().localPosition.x, 4, 1e-4f);
    player.Play();
    // Runs from 2 s to 2.6 s and so meets "late" at 2.5 s; the earlier signals were jumped over.
    Steps({0.6f});
    EXPECT_EQ(log.notes, Notes{"late"}) << "played from where it was put";
}

TEST_F(TimelinePlayerTest, AClipTrackStartsTheAnimatorsClipAtItsSpeed) {
    ClipAnimator& animator = *mother.FindComponent<ClipAnimator>();
    player.Play();
    Steps({1.5f});
    EXPECT_EQ(animator.current(), "Wave");
    EXPECT_FLOAT_EQ(animator.Speed, 0.5f);
    Steps({1});
    EXPECT_FLOAT_EQ(animator.clipTime(), 0.5f) << "one second at half speed";
    EXPECT_NEAR(Angle(arm.placement().localRotation, FromEuler({0, 0, 45})), 0, 0.05f);
    animator.SetSpeed(0);
    Steps({1});
    EXPECT_FLOAT_EQ(animator.clipTime(), 0.5f) << "speed 0 holds the pose";
}

TEST_F(TimelinePlayerTest, PlayingAllocatesNothingPerFrame) {
    // Makes room beforehand, as a log growing during the count would be taken for an allocation of
    // the player.
    log.notes.reserve(16);
    player.Play();
    Steps({0.05f});  // binds the tracks
    // Built before the counter, so that the list itself is not counted. With the first frame it
    // makes 82 steps of 0.05, or 4.1 s, past the end at 4 s.
    const std::vector<float> frames(81, 0.05f);  // past the wave, the fire's span and every signal
    AllocationCounter counter;
    Steps(frames);
    EXPECT_EQ(counter.Count(), 0u);
    EXPECT_EQ(log.notes.size(), 5u);
}

}  // namespace
}  // namespace Engine
