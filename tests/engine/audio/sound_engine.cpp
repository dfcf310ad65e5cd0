// What is heard from posted events, stops, game parameters, states, the
// listener and emitters, measured on the offline render.
#include "engine/audio/sound_engine.h"

#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "engine/core/alloc_counter.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "tests/engine/audio/audio_fixture.h"

using namespace Engine::Audio;
using AudioTest::PeakDb;

namespace {

// Puts two full-scale files in place, a 1 kHz tone of 2 s and a short one of 0.3 s. Each test then
// loads a bank of its own that refers to them, so levels, curves and buses stand beside the
// expectations that depend on them.
class SoundEngineTest : public AudioTest::AudioFixture {
protected:
    void SetUp() override {
        AudioTest::WriteSound(root() / "sfx/tone.wav", AudioTest::Sine(2.0));
        AudioTest::WriteSound(root() / "sfx/short.wav", AudioTest::Sine(0.3));
    }
};

// Levels in decibels add along the path from sound to bus, so heardDb is soundDb plus busDb: -6
// and -6 give -12.
struct LevelCase {
    const char* name;
    float soundDb;
    float busDb;
    double heardDb;
};

TEST_F(SoundEngineTest, APostedEventIsHeardAtTheSoundsAndBussesLevel) {
    const LevelCase cases[] = {
        {"full scale", 0, 0, 0}, {"minus six", -6, 0, -6}, {"quiet", -20, 0, -20}, {"bus minus six", -6, -6, -12},
    };
    for (const LevelCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The tone lasts 2 s but a case renders just 0.5 s. A new engine drops the rest of it,
        // which would otherwise sound under the next case.
        sound = std::make_unique<SoundEngine>();
        const std::string bank = std::string(R"({"buses": [{"name": "sfx", "parent": "effects", "volumeDb": )") +
                                 std::to_string(c.busDb) + R"(}], "sounds": [{"name": "Tone", "file": "sfx/tone.wav", "bus": "sfx", "volumeDb": )" +
                                 std::to_string(c.soundDb) + R"(}], "events": [{"name": "Play_Tone", "actions": [{"play": "Tone"}]}]})";
        // The pointer difference is the case's index, giving level_0 to level_3. It works because
        // c is a reference into the array; a copy would have an unrelated address.
        ASSERT_TRUE(LoadBank(std::string("level_") + std::to_string(&c - cases), bank));
        ASSERT_NE(sound->PostEvent("Play_Tone", nullptr), 0u);
        auto out = Render(0.5);
        // The sound is not spatial, so both channels carry the same level. Measuring from 0.1 s
        // skips the start of the sound.
        EXPECT_NEAR(PeakDb(out, 0, 0.1, 0.5), c.heardDb, 0.05);
        EXPECT_NEAR(PeakDb(out, 1, 0.1, 0.5), c.heardDb, 0.05);
    }
}

// Two equal tones in phase double the amplitude, and 20 * log10(2) is 6.02 dB. The output must
// come down by that much and no more, then return to unity gain when one tone is stopped.
TEST_F(SoundEngineTest, AMixPastFullScaleIsTurnedDownNotClipped) {
    ASSERT_TRUE(LoadBank("loud", R"({"sounds": [{"name": "Tone", "file": "sfx/tone.wav", "loop": true}],
        "events": [{"name": "Play_Tone", "actions": [{"play": "Tone"}]}]})"));
    const PlayingId first = sound->PostEvent("Play_Tone", nullptr);
    sound->PostEvent("Play_Tone", nullptr);  // in phase: the sum peaks at +6 dBFS
    auto out = Render(0.5);
    float peak = 0;
    // PeakDb looks at one channel over a window; this scan covers the whole render in both
    // channels, including the first samples, where a limiter that reacts late would overshoot.
    for (float v : out) peak = std::max(peak, std::fabs(v));
    EXPECT_LE(peak, 1.0f) << "never past full scale";
    EXPECT_NEAR(PeakDb(out, 0, 0.1, 0.5), 0, 0.1) << "held at full scale, not turned further down";
    EXPECT_NEAR(sound->BusLevel("master"), 6.02, 0.1) << "the meter shows the mix before the limiter";
    sound->StopPlaying(first);
    out = Render(0.6);
    // The window opens 500 ms after the stop, leaving time for the first tone to end and for the
    // limiter to let go.
    EXPECT_NEAR(PeakDb(out, 0, 0.5, 0.6), 0, 0.05) << "one tone alone is let through untouched once released";
}

TEST_F(SoundEngineTest, AnUnknownEventPostsNothingAndSaysWhich) {
    ASSERT_TRUE(LoadBank("b", R"({"events": [{"name": "Known", "actions": []}]})"));
    // Created after the bank is loaded, so the entry count covers the posts alone.
    Engine::CapturingLogSink log;
    EXPECT_EQ(sound->PostEvent("Play_Nothing", nullptr), 0u);
    EXPECT_EQ(sound->PostEvent("Play_Nothing", nullptr), 0u);
    ASSERT_EQ(log.Entries().size(), 1u) << "said once, not at every post";
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "'Play_Nothing'"));
    // Known has no actions, yet posting it still returns a nonzero playing id; zero is kept for a
    // post that finds no event.
    EXPECT_NE(sound->PostEvent(IdOf("Known"), nullptr), 0u) << "posting by id finds the same event";
}

struct FadeCase {
    FadeCurve curve;
    double midpointGain;  // gain halfway through a fade-out
};

// The expected level is the midpoint gain in decibels: 0.5 gives about -6.0, 0.75 about -2.5, and
// the logarithmic 1 - sin(45°) = 0.293 about -10.7. The curves differ most clearly here, while
// they share the same start and end.
TEST_F(SoundEngineTest, AStopFadesOutInItsCurveAndEndsAfterItsTime) {
    const FadeCase cases[] = {
        {FadeCurve::Linear, 0.5},
        {FadeCurve::Logarithmic, 1 - std::sin(3.14159265 / 4)},
        {FadeCurve::Exponential, 0.75},
        {FadeCurve::SCurve, 0.5},
    };
    ASSERT_TRUE(LoadBank("fade", R"({"sounds": [{"name": "Tone", "file": "sfx/tone.wav", "loop": true}],
        "events": [{"name": "Play_Tone", "actions": [{"play": "Tone"}]}]})"));
    for (const FadeCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.curve));
        bool ended = false;
        // The flag lives for one pass of the loop and is captured by reference. The 1.2 s render
        // below outlasts the 1 s fade, so the callback has run before the flag goes away.
        sound->PostEvent("Play_Tone", nullptr, NotifyEndOfEvent, [&](const Notification&) { ended = true; });
        Render(0.2);
        sound->StopEvent("Play_Tone", nullptr, 1000, c.curve);
        auto out = Render(1.2);
        // Half way: 500 ms after the stop, over a few cycles of the 1 kHz tone.
        EXPECT_NEAR(PeakDb(out, 0, 0.498, 0.502), 20 * std::log10(c.midpointGain), 0.15);
        // The window starts 10 ms, one 480-frame block, after the nominal end of the fade, and
        // asks for exact silence, not just a low level.
        EXPECT_EQ(PeakDb(out, 0, 1.01, 1.2), -96.3) << "silent once the fade is over";
        EXPECT_TRUE(ended);
    }
}

// Game code may ask for the same stop on each frame. A fade that began again at each request would
// never get far down, so a repeated stop must leave the running fade alone, while a shorter one
// must still take over.
TEST_F(SoundEngineTest, AStopRepeatedEveryFrameKeepsItsFadeAndEnds) {
    ASSERT_TRUE(LoadBank("again", R"({"sounds": [{"name": "Tone", "file": "sfx/tone.wav", "loop": true}],
        "events": [{"name": "Play_Tone", "actions": [{"play": "Tone"}]}]})"));
    bool ended = false;
    sound->PostEvent("Play_Tone", nullptr, NotifyEndOfEvent, [&](const Notification&) { ended = true; });
    Render(0.1);
    std::vector<float> out;
    for (int frame = 0; frame < 60; ++frame) {  // 20 ms frames for 1.2 s
        sound->StopEvent("Play_Tone", nullptr, 1000, FadeCurve::Linear);
        auto part = Render(0.02);
        // The parts are joined so that times in out count from the first stop; the window around
        // 0.5 s then straddles the border between two frames.
        out.insert(out.end(), part.begin(), part.end());
    }
    EXPECT_NEAR(PeakDb(out, 0, 0.498, 0.502), -6.02, 0.15) << "one fade, not one per stop";
    EXPECT_EQ(PeakDb(out, 0, 1.01, 1.2), -96.3);
    EXPECT_TRUE(ended);

    // A quicker stop during a fade cuts it short.
    ended = false;
    sound->PostEvent("Play_Tone", nullptr, NotifyEndOfEvent, [&](const Notification&) { ended = true; });
    Render(0.1);
    sound->StopEvent("Play_Tone", nullptr, 1000, FadeCurve::Linear);
    Render(0.2);
    // At this point the first fade still has 800 ms to go. The new stop has to finish within its
    // own 100 ms, so both the end and the silence are expected inside the next 150 ms.
    sound->StopEvent("Play_Tone", nullptr, 100, FadeCurve::Linear);
    auto after = Render(0.15);
    EXPECT_TRUE(ended);
    EXPECT_EQ(PeakDb(after, 0, 0.11, 0.15), -96.3);
}

TEST_F(SoundEngineTest, AnEventsEndIsNotifiedOnceAfterTheSoundsLength) {
    ASSERT_TRUE(LoadBank("end", R"({"sounds": [{"name": "Short", "file": "sfx/short.wav"}],
        "events": [{"name": "Play_Short", "actions": [{"play": "Short"}]},
                   {"name": "Only_State", "actions": []}]})"));
    std::vector<Notification> heard;
    // Taken before the post so that the end can be checked in rendered frames: 0.3 s at 48 kHz is
    // 14400 frames, with one block of 480 allowed on top because rendering goes block by block.
    const auto start = sound->RenderedFrames();
    // The mask also asks for markers, so the count of one further down shows that playing this
    // file brings the end and nothing else.
    const PlayingId id = sound->PostEvent("Play_Short", nullptr, NotifyEndOfEvent | NotifyMarker,
                                          [&](const Notification& n) { heard.push_back(n); });
    Render(0.25);
    EXPECT_TRUE(heard.empty()) << "not before the sound has played out";
    Render(0.2);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].type, NotificationType::EndOfEvent);
    EXPECT_EQ(heard[0].playingId, id);
    EXPECT_EQ(heard[0].eventId, IdOf("Play_Short"));
    EXPECT_GE(heard[0].renderFrame, start + 14400);
    EXPECT_LT(heard[0].renderFrame, start + 14400 + 480);
    // Renders well past the end to show that it is not reported a second time.
    Render(0.5);
    EXPECT_EQ(heard.size(), 1u);

    // An event with nothing to play ends at once; one posted from that end, at the next delivery.
    std::function<void(const Notification&)> again = [&](const Notification& n) {
        heard.push_back(n);
        // The callback posts its own event again until six notifications are held, one of them
        // left from the first half. It is a std::function because it has to name itself, and it is
        // held by reference, so it must outlive the deliveries.
        if (heard.size() < 6) sound->PostEvent("Only_State", nullptr, NotifyEndOfEvent, again);
    };
    sound->PostEvent("Only_State", nullptr, NotifyEndOfEvent, again);
    sound->DeliverNotifications();
    // One delivery adds one entry, taking the count from 1 to 2. If events posted from a callback
    // were handled in the same pass, the count would already be 6.
    EXPECT_EQ(heard.size(), 2u);
    // Four of these deliveries bring the count from 2 to 6; the fifth finds nothing waiting
    // because the callback has stopped posting.
    for (int i = 0; i < 5; ++i) sound->DeliverNotifications();
    EXPECT_EQ(heard.size(), 6u);
}

TEST_F(SoundEngineTest, AGameParameterCurveSetsTheVolumeGloballyAndPerObject) {
    ASSERT_TRUE(LoadBank("rtpc", R"({"parameters": [{"name": "Health", "min": 0, "max": 100, "default": 100}],
        "sounds": [{"name": "Tone", "file": "sfx/tone.wav", "loop": true,
                    "curves": [{"parameter": "Health", "target": "volume", "points": [[0, -24], [100, 0]]}]}],
        "events": [{"name": "Play_Tone", "actions": [{"play": "Tone"}]}]})"));
    // The curve runs from -24 dB at 0 to 0 dB at 100, which is 0.24 dB per unit: 50 gives -12 and
    // 25 gives -18. The value 250 lies outside the range and is heard as 100.
    const struct {
        float value;
        double heardDb;
    } cases[] = {{100, 0}, {50, -12}, {25, -18}, {0, -24}, {250, 0}};
    sound->PostEvent("Play_Tone", nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_TRUE(sound->SetGameParameter("Health", c.value));
        // One looping tone plays through all the cases. The first 50 ms after a change are not
        // measured, so the gain may glide to its new value.
        auto out = Render(0.1);
        EXPECT_NEAR(PeakDb(out, 0, 0.05, 0.1), c.heardDb, 0.05);
    }
    float value = 0;
    EXPECT_TRUE(sound->GetGameParameter("Health", value));
    EXPECT_EQ(value, 100) << "clamped to the parameter's range";

    // An object's own value wins over the global one, for that object only.
    sound->StopAll();
    Engine::GameObject& mother = Object("Mother");
    sound->SetGameParameter("Health", 100);
    sound->SetGameParameter("Health", 50, &mother);
    sound->PostEvent("Play_Tone", &mother);
    // With the global value at 100 the tone would be at 0 dB; -12 can come only from the 50 set on
    // the object.
    auto out = Render(0.2);
    EXPECT_NEAR(PeakDb(out, 0, 0.1, 0.2), -12, 0.05);
    EXPECT_TRUE(sound->GetGameParameter("Health", value, &mother));
    EXPECT_EQ(value, 50);
    EXPECT_FALSE(sound->SetGameParameter("Nope", 1));
}

// Rising zero crossings of the left channel per second over [from, to).
double FrequencyHz(const std::vector<float>& out, double from, double to) {
    int crossings = 0;
    // Samples are interleaved in pairs, so stepping by 2 stays on the left channel. Starting one
    // pair in keeps out[i - 2] inside the window: from 0.1 s, i begins at 9602 and its predecessor
    // is 9600.
    for (auto i = static_cast<std::size_t>(from * 48000) * 2 + 2; i < static_cast<std::size_t>(to * 48000) * 2; i += 2)
        crossings += out[i - 2] < 0 && out[i] >= 0;
    // Counting is coarse: over a 0.2 s window one crossing is worth 5 Hz, so a tolerance of 10 Hz
    // allows two crossings either way.
    return crossings / (to - from);
}

// Three sounds bend to the same parameter through different targets. They share Speed, so each
// part stops its sound before the next one starts, and the levels and pitches measured belong to
// one sound alone.
TEST_F(SoundEngineTest, GameParameterCurvesDrivePitchLowPassAndSend) {
    AudioTest::WriteSound(root() / "sfx/high.wav", AudioTest::Sine(2.0, 1.0, 6000));
    ASSERT_TRUE(LoadBank("targets", R"({"parameters": [{"name": "Speed", "min": 0, "max": 1}],
        "buses": [{"name": "reverb", "parent": "master"}],
        "sounds": [{"name": "Pitched", "file": "sfx/tone.wav", "loop": true,
                    "curves": [{"parameter": "Speed", "target": "pitch", "points": [[0, -1200], [1, 1200]]}]},
                   {"name": "Muffled", "file": "sfx/high.wav", "loop": true,
                    "curves": [{"parameter": "Speed", "target": "lowpass", "points": [[0, 300], [1, 20000]]}]},
                   {"name": "Sent", "file": "sfx/tone.wav", "loop": true, "bus": "music",
                    "send": {"bus": "reverb", "volumeDb": 0},
                    "curves": [{"parameter": "Speed", "target": "send", "points": [[0, -96.3], [1, -6]]}]}],
        "events": [{"name": "Play_Pitched", "actions": [{"play": "Pitched"}]},
                   {"name": "Play_Muffled", "actions": [{"play": "Muffled"}]},
                   {"name": "Play_Sent", "actions": [{"play": "Sent"}]}]})"));
    // Pitch is in cents, 1200 to the octave. Speed 0 gives -1200 and halves the 1 kHz tone, 0.5
    // falls on 0 cents, and 1 doubles it.
    const struct {
        float speed;
        double hz;
    } pitches[] = {{0, 500}, {0.5f, 1000}, {1, 2000}};
    sound->PostEvent("Play_Pitched", nullptr);
    for (const auto& c : pitches) {
        SCOPED_TRACE(c.speed);
        sound->SetGameParameter("Speed", c.speed);
        auto out = Render(0.3);
        EXPECT_NEAR(FrequencyHz(out, 0.1, 0.3), c.hz, 10);
    }
    sound->StopAll();

    sound->PostEvent("Play_Muffled", nullptr);
    sound->SetGameParameter("Speed", 1);
    auto open = Render(0.2);
    sound->SetGameParameter("Speed", 0);
    auto muffled = Render(0.2);
    EXPECT_NEAR(PeakDb(open, 0, 0.1, 0.2), 0, 0.1) << "no filtering at 20 kHz";
    // 6 kHz lies more than four octaves above the cutoff, so a loose bound of -20 dB proves the
    // filtering without fixing its exact slope.
    EXPECT_LT(PeakDb(muffled, 0, 0.1, 0.2), -20) << "6 kHz through a 300 Hz low-pass";
    sound->StopAll();

    sound->PostEvent("Play_Sent", nullptr);
    sound->SetGameParameter("Speed", 1);
    Render(0.1);
    // The send's own level is 0 dB and the curve gives -6 at Speed 1, so the reverb bus meters the
    // curve's value.
    EXPECT_NEAR(sound->BusLevel("reverb"), -6, 0.1);
    EXPECT_NEAR(sound->BusLevel("music"), 0, 0.1) << "the dry signal is untouched";
    sound->SetGameParameter("Speed", 0);
    Render(0.1);
    EXPECT_EQ(sound->BusLevel("reverb"), kSilenceDb);
}

TEST_F(SoundEngineTest, AStateChangesItsBusOverTheTransitionTime) {
    ASSERT_TRUE(LoadBank("state", R"({"states": [{"group": "Health", "states": ["Normal", "Low"], "transitionMs": 500,
            "effects": [{"state": "Low", "bus": "music", "volumeDb": -12}]}],
        "sounds": [{"name": "Music", "file": "sfx/tone.wav", "bus": "music", "loop": true},
                   {"name": "Sfx", "file": "sfx/tone.wav", "loop": true, "volumeDb": -40}],
        "events": [{"name": "Play_Music", "actions": [{"play": "Music"}]},
                   {"name": "Go_Normal", "actions": [{"setState": "Health", "state": "Normal"}]}]})"));
    sound->PostEvent("Play_Music", nullptr);
    Render(0.1);
    EXPECT_NEAR(sound->BusLevel("music"), 0, 0.05);
    ASSERT_TRUE(sound->SetState("Health", "Low"));
    auto out = Render(1.0);
    // The volume moves 12 dB in 500 ms, or 24 dB per second, and passes -6 at 250 ms. The peak is
    // taken where the window opens, 10 ms early, at about -5.76, hence the wider tolerance.
    EXPECT_NEAR(PeakDb(out, 0, 0.24, 0.26), -6, 0.3) << "half way through the transition";
    EXPECT_NEAR(PeakDb(out, 0, 0.6, 1.0), -12, 0.05);
    EXPECT_NEAR(sound->BusLevel("music"), -12, 0.05);
    sound->PostEvent("Go_Normal", nullptr);  // an event's state action
    out = Render(0.8);
    // Normal lists no effect, so returning to it brings the bus back to 0 dB, again over 500 ms;
    // the window opens after that.
    EXPECT_NEAR(PeakDb(out, 0, 0.6, 0.8), 0, 0.05);
    // A known group with an unknown state and an unknown group are both refused.
    EXPECT_FALSE(sound->SetState("Health", "Dead"));
    EXPECT_FALSE(sound->SetState("Mood", "Low"));
}

TEST_F(SoundEngineTest, AStateCanMuffleABusAndStatesOfTwoGroupsAddUp) {
    AudioTest::WriteSound(root() / "sfx/high.wav", AudioTest::Sine(2.0, 1.0, 6000));
    ASSERT_TRUE(LoadBank("muffle", R"({"states": [
            {"group": "Health", "states": ["Normal", "Low"], "effects": [{"state": "Low", "bus": "ambience", "lowPassHz": 400}]},
            {"group": "Place", "states": ["Outside", "Inside"], "effects": [{"state": "Inside", "bus": "ambience", "volumeDb": -6}]}],
        "sounds": [{"name": "Birds", "file": "sfx/high.wav", "bus": "ambience", "loop": true}],
        "events": [{"name": "Play_Birds", "actions": [{"play": "Birds"}]}]})"));
    sound->PostEvent("Play_Birds", nullptr);
    // Place is changed first and measured alone, giving the -6 dB that the second group's low-pass
    // is then compared with.
    sound->SetState("Place", "Inside");
    auto out = Render(0.2);
    EXPECT_NEAR(PeakDb(out, 0, 0.1, 0.2), -6, 0.1);
    sound->SetState("Health", "Low");
    out = Render(0.2);
    EXPECT_LT(PeakDb(out, 0, 0.1, 0.2), -6 - 20) << "muffled as well as quieter";
    // Neither Normal nor Outside has an effect, so leaving both states must undo the filter and
    // the volume completely.
    sound->SetState("Health", "Normal");
    sound->SetState("Place", "Outside");
    out = Render(0.2);
    EXPECT_NEAR(PeakDb(out, 0, 0.1, 0.2), 0, 0.1);
}

// Runs what a game does in a frame, from parameters and a state to a moving emitter, now and then
// a new post, and a step that also delivers. After a warm-up none of it may touch the heap.
TEST_F(SoundEngineTest, AFrameOfParameterPushesPosesAndNotificationsAllocatesNothing) {
    ASSERT_TRUE(LoadBank("frame", R"({"parameters": [{"name": "Health", "min": 0, "max": 100}],
        "states": [{"group": "Mood", "states": ["Calm", "Tense"]}],
        "sounds": [{"name": "Tone", "file": "sfx/tone.wav", "loop": true, "spatial": true},
                   {"name": "Short", "file": "sfx/short.wav"}],
        "events": [{"name": "Play_Tone", "actions": [{"play": "Tone"}]},
                   {"name": "Play_Short", "actions": [{"play": "Short"}]}]})"));
    Engine::GameObject& mother = Object("Mother", {2, 0, 3});
    Engine::GameObject& camera = Object("Camera");
    world->AddSystem(*sound);
    sound->SetListener(&camera);
    sound->PostEvent("Play_Tone", &mother);
    sound->SetGameParameter("Health", 1, &mother);
    // Allocated up front and reused. The Render helper returns a new vector, which would itself be
    // counted.
    std::vector<float> block(2 * 480);
    auto frame = [&](int i) {
        sound->SetGameParameter("Health", static_cast<float>(i % 100));
        sound->SetGameParameter("Health", static_cast<float>(i % 50), &mother);
        sound->SetState("Mood", i % 2 ? "Tense" : "Calm");
        // A post comes every 200 ms while the sound lasts 300 ms, so two of them overlap at times.
        // The 50 warm-up frames include three posts, such an overlap and a finished sound, so the
        // counted frames meet no new situation.
        if (i % 20 == 0) sound->PostEvent("Play_Short", &mother);
        mother.placement().SetPosition({static_cast<float>(i % 7), 0, 3});
        world->Step(0.01f);
        // One block is 480 frames, or 10 ms, which keeps the rendered time level with the 0.01 s
        // step.
        sound->RenderOffline(block.data(), 1);
    };
    for (int i = 0; i < 50; ++i) frame(i);  // warm up: first posts make the containers' records
    Engine::AllocationCounter counter;
    for (int i = 0; i < 500; ++i) frame(i);
    EXPECT_EQ(counter.Count(), 0u);
    world->RemoveSystem(*sound);
}

struct SpatialCase {
    const char* name;
    Engine::Vector3 source;
    Engine::Vector3 listenerForward;
    double leftDb, rightDb;
};

// Expected levels are the distance curve plus the pan. The curve falls 0.6 dB per metre up to 10
// m, so 5 m gives -3; a centred source loses another 3.01 dB in each channel, so 10 m ahead is
// about -9.01.
TEST_F(SoundEngineTest, DistanceAttenuatesAndTheListenersOrientationPans) {
    ASSERT_TRUE(LoadBank("3d", R"({"attenuations": [{"name": "Near", "volumeDb": [[0, 0], [10, -6], [20, -96.3]]}],
        "sounds": [{"name": "Tone", "file": "sfx/tone.wav", "loop": true, "attenuation": "Near"}],
        "events": [{"name": "Play_Tone", "actions": [{"play": "Tone"}]}]})"));
    const double centre = 20 * std::log10(std::sqrt(0.5));
    // With the listener facing +z, +x is on the right; facing +x, +z is on the left. A source
    // behind is expected at the same levels as one ahead, and past the last point the curve holds
    // its final value.
    const SpatialCase cases[] = {
        {"ahead, 1 m", {0, 0, 1}, {0, 0, 1}, centre - 0.6, centre - 0.6},
        {"ahead, 10 m", {0, 0, 10}, {0, 0, 1}, centre - 6, centre - 6},
        {"right, 10 m", {10, 0, 0}, {0, 0, 1}, -96.3, -6},
        {"left, 5 m", {-5, 0, 0}, {0, 0, 1}, -3, -96.3},
        {"facing +x, source ahead-left", {0, 0, 10}, {1, 0, 0}, -6, -96.3},
        {"behind", {0, 0, -10}, {0, 0, 1}, centre - 6, centre - 6},
        {"beyond the curve", {30, 0, 0}, {0, 0, 1}, -96.3, -96.3},
    };
    for (const SpatialCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new object for each case, so no position or sound is left on it from the one before.
        Engine::GameObject& bird = Object(c.name);
        sound->SetListenerPose({0, 0, 0}, c.listenerForward, {0, 1, 0});
        sound->SetEmitterPosition(bird, c.source);
        sound->PostEvent("Play_Tone", &bird);
        auto out = Render(0.2);
        EXPECT_NEAR(PeakDb(out, 0, 0.1, 0.2), c.leftDb, 0.05);
        EXPECT_NEAR(PeakDb(out, 1, 0.1, 0.2), c.rightDb, 0.05);
        sound->StopAll();
        // Lets the stopped loop die away before the next case moves the listener and posts its own
        // tone.
        Render(0.05);
    }
}

TEST_F(SoundEngineTest, AMinusSixDbSineIsMeteredAtMinusSix) {
    // The amplitude is 10^(-6/20), about 0.501, so the meter is expected to read a sine's peak: an
    // RMS reading would be about 3 dB lower.
    AudioTest::WriteSound(root() / "sfx/minus6.wav", AudioTest::Sine(1.0, std::pow(10.0, -6.0 / 20)));
    ASSERT_TRUE(LoadBank("meter", R"({"parameters": [{"name": "MasterLevel", "meter": "master"},
                                                     {"name": "MusicLevel", "meter": "music"}],
        "sounds": [{"name": "Tone", "file": "sfx/minus6.wav", "bus": "music", "loop": true}],
        "events": [{"name": "Play_Tone", "actions": [{"play": "Tone"}]}]})"));
    float level = 0;
    ASSERT_TRUE(sound->GetGameParameter("MasterLevel", level));
    // Read before anything is rendered, so a meter must hold a defined value from the start.
    EXPECT_EQ(level, kSilenceDb) << "silence reads the floor";
    sound->PostEvent("Play_Tone", nullptr);
    Render(0.2);
    EXPECT_NEAR(sound->BusLevel("master"), -6, 0.1);
    ASSERT_TRUE(sound->GetGameParameter("MusicLevel", level));
    EXPECT_NEAR(level, -6, 0.1);
    EXPECT_EQ(sound->BusLevel("ambience"), kSilenceDb);
    // An unknown bus reads the same as a silent one, so a caller cannot tell the two apart from
    // the level.
    EXPECT_EQ(sound->BusLevel("no such bus"), kSilenceDb);
    EXPECT_FALSE(sound->SetGameParameter("MasterLevel", 0)) << "a meter is read, not set";
}

// The random container is what puts this at risk: five picks between a long and a short sound must
// come out the same in both runs.
TEST_F(SoundEngineTest, TheSameCallsRenderTheSameSamples) {
    const char* bank = R"({"sounds": [{"name": "A", "file": "sfx/tone.wav"}, {"name": "B", "file": "sfx/short.wav"}],
        "containers": [{"name": "Any", "type": "random", "children": ["A", "B"]}],
        "events": [{"name": "Play", "actions": [{"play": "Any"}]}]})";
    auto run = [&] {
        // A new engine for each run starts the random choice and the frame count afresh; with the
        // old one, the second run would go on from where the first ended.
        sound = std::make_unique<SoundEngine>();
        EXPECT_TRUE(LoadBank("same", bank));
        std::vector<float> all;
        for (int i = 0; i < 5; ++i) {
            sound->PostEvent("Play", nullptr);
            auto part = Render(0.1);
            all.insert(all.end(), part.begin(), part.end());
        }
        return all;
    };
    // Compares 48000 floats, five parts of 0.1 s in stereo, for exact equality with no tolerance.
    EXPECT_EQ(run(), run());
}

}  // namespace
