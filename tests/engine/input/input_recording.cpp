// A recording played back gives every frame the input it had.
#include "engine/input/input_recording.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/content/content_error.h"
#include "tests/engine/core/test_world.h"

using namespace Engine;

namespace {

// Five frames are recorded while a copy of the input state is kept for each, then the file is
// applied to a fresh state and compared frame by frame. Frame 2 sends no events, so a frame
// without any change is covered too.
TEST(EngineCoreInputRecording, ReplayGivesBackWhatWasRecorded) {
    EngineTest::ContentFolder folder;
    const auto file = folder.path() / "input.jsonl";
    std::vector<InputState> live(5);
    {
        // The inner block destroys the recorder before the file is opened for reading, so the load
        // sees a finished recording.
        InputRecorder recorder(file);
        InputState in;
        for (int frame = 1; frame <= 5; ++frame) {
            in.BeginFrame();
            if (frame == 1) in.SetTouch({0, {100, 50}, {0, 0}, TouchPhase::Began});
            if (frame == 3) in.SetTouch({0, {110, 60}, {10, 10}, TouchPhase::Moved});
            // Frame 4 puts a touch end, a key press, typed text and a mouse position into the same
            // frame, so its recorded line has to carry several kinds of input together.
            if (frame == 4) {
                in.SetTouch({0, {110, 60}, {0, 0}, TouchPhase::Ended});
                in.SetKey(Key::F12, true);
                in.AddText("h");
                in.SetMousePosition({7, 8});
            }
            // The release comes one frame after the press, so the down edge belongs to frame 4
            // alone and the up edge to frame 5 alone.
            if (frame == 5) in.SetKey(Key::F12, false);
            recorder.Record(frame, in, 0.02f);
            // Frames count from 1 and the vector from 0, so frame 1 is kept at index 0. The copy
            // is taken after Record and holds the state the recorder was given.
            live[static_cast<std::size_t>(frame - 1)] = in;
        }
    }
    InputReplay replay = InputReplay::Load(file);
    EXPECT_EQ(replay.lastFrame(), 5);
    InputState in;
    for (int frame = 1; frame <= 5; ++frame) {
        SCOPED_TRACE(frame);
        // BeginFrame comes before Apply, as it comes before the setters in the live loop. It ages
        // touches and clears typed text, so the "h" of frame 4 is gone again in frame 5.
        in.BeginFrame();
        replay.Apply(frame, in);
        const InputState& want = live[static_cast<std::size_t>(frame - 1)];
        // An assertion that stops the test, because the loop below reads both states by the same
        // index.
        ASSERT_EQ(in.touchCount(), want.touchCount());
        for (int t = 0; t < in.touchCount(); ++t) {
            EXPECT_EQ(in.GetTouch(t).position, want.GetTouch(t).position);
            EXPECT_EQ(in.GetTouch(t).phase, want.GetTouch(t).phase);
        }
        EXPECT_EQ(in.GetKey(Key::F12), want.GetKey(Key::F12));
        EXPECT_EQ(in.GetKeyDown(Key::F12), want.GetKeyDown(Key::F12));
        EXPECT_EQ(in.GetKeyUp(Key::F12), want.GetKeyUp(Key::F12));
        EXPECT_EQ(in.inputString(), want.inputString());
        EXPECT_EQ(in.mousePosition(), want.mousePosition());
        EXPECT_EQ(in.anyKeyDown(), want.anyKeyDown());
    }
}

TEST(EngineCoreInputRecording, ABrokenRecordingNamesItsLine) {
    // The message leaves out the file's path, which depends on the temporary folder and is put in
    // front when comparing.
    struct Case {
        std::string text;
        const char* message;
    };
    const Case cases[] = {
        {"{\"frame\": 1}\n{\"frame\": 1}\n", ", line 2: frame 1 does not come after frame 1"},
        {"{\"frame\": 2, \"down\": [\"Hyper\"]}\n", ", line 1: field 'down' is malformed: [\"Hyper\"]"},
        {"{\"frame\": 2, \"tilt\": 1}\n", ", line 1: unknown key 'tilt' (expected frame, touches, down, up, text, wheel, mouse, any, dt, end)"},
        {"\n{frame}\n", ", line 2: not valid JSON"},
        {"{\"frame\": 1, \"end\": true}\n{\"frame\": 2}\n", ", line 2: frame 2 comes after the end of the recording"},
        {"{\"frame\": 1, \"dt\": 0}\n", ", line 1: field 'dt' is malformed: 0"},
        {"{\"touches\": []}\n", ", line 1: expected {\"frame\": N, ..} with N from 1"},
        {"{\"frame\": 1e400}\n", ", line 1: number 1e400 is out of range"},
        {"{\"frame\": 1, \"down\": " + std::string(80, '[') + "}\n", ", line 1: nested deeper than 64 levels"},
        {"{\"frame\": 1, \"touches\": [{\"id\": 0, \"x\": 1, \"y\": 2, \"dx\": \"left\", \"phase\": \"Moved\"}]}\n",
         ", line 1: field 'touches' is malformed: [{\"id\":0,\"x\":1,\"y\":2,\"dx\":\"left\",\"phase\":\"Moved\"}]"},
        {"{\"frame\": 1, \"touches\": [{\"id\": 0, \"x\": 1e39, \"y\": 2, \"phase\": \"Moved\"}]}\n",
         ", line 1: field 'touches' is malformed: [{\"id\":0,\"x\":1e+39,\"y\":2,\"phase\":\"Moved\"}]"},
        {"{\"frame\": 1, \"touches\": [{\"id\": 10000000000, \"x\": 1, \"y\": 2, \"phase\": \"Began\"}]}\n",
         ", line 1: field 'touches' is malformed: [{\"id\":10000000000,\"x\":1,\"y\":2,\"phase\":\"Began\"}]"},
        {"{\"frame\": 1, \"mouse\": [-1e39, 0]}\n", ", line 1: field 'mouse' is malformed: [-1e+39,0]"},
        {"{\"frame\": 1, \"wheel\": [" + std::string(60, '1') + ", 0]}\n",
         ", line 1: field 'wheel' is malformed: [1.1111111111111112e+59,0]"},
        {"{\"frame\": 1, \"down\": [\"A\", " + std::string(10000, '1') + "]}\n",
         ", line 1: number 11111111111111111111... is out of range"},
    };
    for (const Case& c : cases) {
        EngineTest::ContentFolder folder;
        folder.Write("bad.jsonl", c.text);
        const auto file = folder.path() / "bad.jsonl";
        try {
            InputReplay::Load(file);
            // Reached when the load returns normally, which would mean the broken text was
            // accepted.
            ADD_FAILURE() << c.text;
        } catch (const ContentError& e) {
            // The whole message is compared, so the path, the line number and the wording all have
            // to match.
            EXPECT_EQ(std::string(e.what()), file.string() + c.message);
        }
    }
}

TEST(EngineCoreInputRecording, AReplayKnowsTheRecordedFrameTimesAndWhereTheRunEnded) {
    // Measured frame times change from frame to frame; nothing happens after frame 2 but the run goes on to 6.
    const float times[] = {0.016f, 0.016f, 0.021f, 0.021f, 0.016f, 0.040f};
    EngineTest::ContentFolder folder;
    const auto file = folder.path() / "input.jsonl";
    {
        InputRecorder recorder(file);
        InputState in;
        for (int frame = 1; frame <= 6; ++frame) {
            in.BeginFrame();
            // The key stays held from here on, so frames 3 to 6 differ from one another in their
            // frame times alone.
            if (frame == 2) in.SetKey(Key::A, true);
            recorder.Record(frame, in, times[frame - 1]);
        }
    }
    InputReplay replay = InputReplay::Load(file);
    EXPECT_EQ(replay.endFrame(), 6);
    // The optional stays empty until a frame has been applied.
    EXPECT_EQ(replay.frameTime(), std::nullopt) << "before the first frame";
    InputState in;
    for (int frame = 1; frame <= 6; ++frame) {
        in.BeginFrame();
        replay.Apply(frame, in);
        // An exact comparison: the float must survive being written as text and read back, both
        // where it changes (0.016 to 0.021 at frame 3) and where it repeats (frame 4).
        EXPECT_EQ(replay.frameTime(), times[frame - 1]) << frame;
    }
}

TEST(EngineCoreInputRecording, TheFirstLineHoldsWhereThePointerIs) {
    // Even at the window's corner, where the pointer position equals the state's initial one.
    EngineTest::ContentFolder folder;
    const auto file = folder.path() / "input.jsonl";
    {
        InputRecorder recorder(file);
        InputState in;
        in.BeginFrame();
        recorder.Record(1, in, 0.02f);
    }
    // The raw text is read here instead of a replay, which could not tell a written 0,0 from a
    // missing position.
    std::ifstream lines(file);
    std::string first;
    std::getline(lines, first);
    // The float nearest to 0.02 is 0.019999999552965164 when widened to a double, hence the long
    // number. The end mark shares the line because frame 1 is also the last one.
    EXPECT_EQ(first, R"({"frame":1,"mouse":[0.0,0.0],"dt":0.019999999552965164,"end":true})");
}

}  // namespace
