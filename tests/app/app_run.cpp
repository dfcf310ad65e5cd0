// Whole runs of the program: frames, exit statuses, recording and replaying input.
#include "app/app_run.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/world.h"
#include "engine/reflect/type_info.h"
#include "tests/engine/core/test_world.h"

using namespace Engine;

namespace {

/// Presses a key on given frames (as a device would) and writes down what each frame saw.
class FakeDevice : public AppModule {
public:
    std::vector<std::string>* seen;
    World* world = nullptr;
    explicit FakeDevice(std::vector<std::string>* s) : seen(s) {}
    void Attach(World& w) override { world = &w; }
    bool PollInput(InputState& input) override {
        // Polling happens before the world counts the new frame, so the coming frame is
        // framesBegun() + 1: the first poll sees 0 and gets 1. EndFrame reads the counter without
        // the addition and logs the same number.
        const std::int64_t frame = world->time().framesBegun() + 1;
        if (frame == 2) input.SetKey(Key::Space, true);
        if (frame == 3) input.SetKey(Key::Space, false);
        // No later frame ends this touch, so it is still counted in frame 5 and the log reads "4
        // touch", "5 touch".
        if (frame == 4) input.SetTouch({1, {30, 40}, {0, 0}, TouchPhase::Began});
        return true;
    }
    void EndFrame(World& w) override {
        const InputState& in = w.input();
        seen->push_back(std::to_string(w.time().framesBegun()) + (in.GetKeyDown(Key::Space) ? " space down" : "") +
                        (in.GetKey(Key::Space) ? " space held" : "") + (in.touchCount() ? " touch" : ""));
    }
};

// Holds a content folder with two scenes: Start has one plain object, and Broken names the
// component type 'Nope', which the empty registry cannot know. Error text of every run in a test
// gathers in the one errors stream.
class App : public ::testing::Test {
protected:
    App() {
        content.Write("manifest.json", R"({"scenes": ["Start", "Broken"]})");
        content.Write("scenes/Start.scene", R"({"objects": [{"id": 1, "name": "World"}]})");
        content.Write("scenes/Broken.scene", R"({"objects": [{"id": 1, "name": "World", "components": [{"type": "Nope"}]}]})");
    }
    AppOptions Options() {
        AppOptions o;
        o.content = content.path().string();
        o.headless = true;
        o.frames = 5;
        o.dt = 0.02f;
        return o;
    }
    /// Runs with the fake device attached (while replaying it is not polled, only watches).
    int Run(const AppOptions& o, std::vector<std::string>* seen) {
        AppServices services;
        // The factory keeps only the pointer, so the caller's vector must outlive the run. Each
        // run makes its own device, which starts with no world until Attach.
        services.modules.push_back([seen](const AppOptions&) { return std::make_unique<FakeDevice>(seen); });
        return RunApp(o, types, services, errors);
    }
    TypeRegistry types;
    EngineTest::ContentFolder content;
    std::ostringstream errors;
};

TEST_F(App, ReplayingARecordingGivesEveryFrameTheSameInput) {
    std::vector<std::string> live, replayed;
    AppOptions record = Options();
    record.record = (content.path() / "run.jsonl").string();
    ASSERT_EQ(Run(record, &live), kExitOk) << errors.str();
    EXPECT_EQ(live, (std::vector<std::string>{"1", "2 space down space held", "3", "4 touch", "5 touch"}));

    AppOptions replay = Options();
    replay.replay = record.record;
    ASSERT_EQ(Run(replay, &replayed), kExitOk) << errors.str();
    // The device is not polled while replaying, so the key and the touch in this log can only have
    // come from the recording.
    EXPECT_EQ(replayed, live);
}

TEST_F(App, BrokenContentEndsTheRunWithItsMessage) {
    std::vector<std::string> seen;
    AppOptions o = Options();
    // The scene is listed in the manifest, so its name is accepted and the run fails only while
    // loading. The message counts components from one: '#1' is the sole entry.
    o.scene = "Broken";
    EXPECT_EQ(Run(o, &seen), kExitFailure);
    EXPECT_EQ(errors.str(), "quillfen: scenes/Broken.scene: object 'World' (id 1), component #1: unknown type 'Nope'\n");
    EXPECT_TRUE(seen.empty()) << "no frame ran";

    // The stream would otherwise still hold the first message, and the exact comparison below
    // would fail.
    errors.str("");
    o = Options();
    o.content = (content.path() / "nowhere").string();
    EXPECT_EQ(Run(o, &seen), kExitFailure);
    EXPECT_EQ(errors.str(), "quillfen: " + (content.path() / "nowhere" / "manifest.json").string() + ": not found\n");
}

TEST_F(App, AReplayEndsWithTheRecordingAndStepsItsFrameTime) {
    std::vector<std::string> live, replayed;
    AppOptions record = Options();
    record.frames = 7;  // the last input comes in frame 4: the run goes on without any
    record.dt = 0.05f;
    record.record = (content.path() / "run.jsonl").string();
    ASSERT_EQ(Run(record, &live), kExitOk) << errors.str();

    AppOptions replay = Options();
    // With no frame limit here and no dt below, both the end of the run and its frame time have to
    // come from the recording.
    replay.frames = -1;
    replay.dt.reset();
    replay.replay = record.record;
    double seconds = 0;
    AppServices services;
    // RunApp is called directly because Run attaches only the fake device, and this test needs a
    // second module to read the clock.
    services.modules.push_back([&](const AppOptions&) { return std::make_unique<FakeDevice>(&replayed); });
    services.modules.push_back([&](const AppOptions&) {
        struct Clock : AppModule {
            double* seconds;
            explicit Clock(double* s) : seconds(s) {}
            // Each frame overwrites the value, so after the run it holds the time of the last
            // frame: 7 * 0.05 = 0.35 seconds.
            void EndFrame(World& w) override { *seconds = w.time().time(); }
        };
        return std::make_unique<Clock>(&seconds);
    });
    ASSERT_EQ(RunApp(replay, types, services, errors), kExitOk) << errors.str();
    EXPECT_EQ(replayed, live) << "every recorded frame, then the end";
    EXPECT_NEAR(seconds, 7 * 0.05, 1e-4) << "the recorded frame time, not the measured one";
}

TEST_F(App, AnUnknownSceneIsRefusedWithTheValidNames) {
    std::vector<std::string> seen;
    AppOptions o = Options();
    o.scene = "Menu";
    // A name absent from the manifest counts as a usage error, unlike a listed scene that fails to
    // load, which gives kExitFailure.
    EXPECT_EQ(Run(o, &seen), kExitUsage);
    EXPECT_EQ(errors.str(), "quillfen: --scene: no scene 'Menu' (scenes: Start, Broken)\n");
    EXPECT_TRUE(seen.empty());
}

}  // namespace
