// The mixer on its own thread: no allocation and no lock while blocks are
// mixed (counted on that thread), and voices beyond the audible limit kept in
// time while virtual.
#include "engine/audio/mixer.h"

#include <atomic>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <shared_mutex>
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/alloc_counter.h"
#include "engine/log/log.h"
#include "tests/engine/audio/audio_fixture.h"
#include "tests/engine/audio/lock_counter.h"

using namespace Engine::Audio;
using AudioTest::PeakDb;

namespace {

// The mixer shares nothing with other threads but its two queues, whose ends
// meet only through atomic indices, and the meters' atomic floats (see
// spsc_queue.h and mixer.h); it holds no mutex at all. So no lock is taken if
// these atomics never fall back to a lock (and the busy test below counts the
// lock calls the mixing thread makes):
static_assert(std::atomic<std::size_t>::is_always_lock_free);
static_assert(std::atomic<std::uint64_t>::is_always_lock_free);
static_assert(std::atomic<float>::is_always_lock_free);
static_assert(std::atomic<int>::is_always_lock_free);
static_assert(std::atomic<bool>::is_always_lock_free);

// Sets up the sound files and a bank for the busy test. The tests that build an engine of their
// own lose that bank but still use the files.
class MixerTest : public AudioTest::AudioFixture {
protected:
    void SetUp() override {
        // An amplitude of 0.25 is 20 * log10(0.25) = -12.04 dBFS; the levels expected in the tests
        // below are worked out from it.
        AudioTest::WriteSound(root() / "sfx/tone.wav", AudioTest::Sine(2.0, 0.25));
        // Short enough to end many times during the busy test, with a cue that makes a marker
        // notification on the way.
        AudioTest::WriteSound(root() / "sfx/step.wav", AudioTest::Sine(0.15, 0.25, 300), {{0.02, "Heel"}});
        AudioTest::WriteSound(root() / "amb/wind.wav", AudioTest::Sine(3.0, 0.1, 200));
        // Brings as many parts of the mixer into play as it can: distance curves, filters, pitch,
        // a send, a state that moves over 300 ms, a switch container and a looping stream. A
        // failed assertion here also keeps the test's body from running.
        ASSERT_TRUE(LoadBank("busy", R"({
            "attenuations": [{"name": "Near", "volumeDb": [[0, 0], [30, -60]], "lowPassHz": [[0, 18000], [30, 2000]]}],
            "parameters": [{"name": "Speed", "min": 0, "max": 10}, {"name": "Level", "meter": "master"}],
            "states": [{"group": "Health", "states": ["Normal", "Low"], "transitionMs": 300,
                        "effects": [{"state": "Low", "bus": "ambience", "volumeDb": -9, "lowPassHz": 900}]}],
            "switches": [{"group": "Surface", "switches": ["Grass", "Road"]}],
            "buses": [{"name": "reverb", "parent": "master", "volumeDb": -12}],
            "sounds": [
                {"name": "Tone", "file": "sfx/tone.wav", "loop": true, "attenuation": "Near", "pitchCents": 30,
                 "send": {"bus": "reverb", "volumeDb": -6},
                 "curves": [{"parameter": "Speed", "target": "pitch", "points": [[0, -100], [10, 100]]},
                            {"parameter": "Speed", "target": "lowpass", "points": [[0, 500], [10, 8000]]}]},
                {"name": "Step", "file": "sfx/step.wav", "attenuation": "Near", "priority": 20},
                {"name": "Wind", "file": "amb/wind.wav", "bus": "ambience", "stream": true, "loop": true}],
            "containers": [{"name": "Steps", "type": "switch", "group": "Surface",
                            "cases": [{"switch": "Grass", "play": "Step"}, {"switch": "Road", "play": "Step"}]}],
            "events": [{"name": "Play_Tone", "actions": [{"play": "Tone"}]},
                       {"name": "Step", "actions": [{"play": "Steps"}]},
                       {"name": "Play_Wind", "actions": [{"play": "Wind"}]}]})"));
    }
};

// The counter the busy test trusts sees every kind of lock a thread can take.
TEST(LockCounterTest, SeesEveryKindOfLock) {
    // Nobody else holds these, so each case gets its lock without waiting for another thread.
    std::mutex mutex;
    std::timed_mutex timed;
    std::shared_mutex shared;
    std::condition_variable woken;
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"mutex", [&] { std::lock_guard hold(mutex); }},
        {"try_lock", [&] { if (mutex.try_lock()) mutex.unlock(); }},
        {"timed mutex", [&] { if (timed.try_lock_for(std::chrono::milliseconds(1))) timed.unlock(); }},
        {"shared lock", [&] { std::shared_lock hold(shared); }},
        {"exclusive lock", [&] { std::unique_lock hold(shared); }},
        {"condition wait", [&] {
             std::unique_lock hold(mutex);
             woken.wait_for(hold, std::chrono::microseconds(10));
         }},
    };
    for (const auto& [name, take] : cases) {
        // Made anew for each case, so the locks of the case before do not count.
        AudioTest::LockCounter locks;
        take();
        // At least one, as a case may make several calls: the condition wait takes the mutex and
        // then waits.
        EXPECT_GE(locks.Count(), 1u) << name;
    }
}

TEST_F(MixerTest, TenThousandBlocksAllocateNothingAndTakeNoLockOnTheRenderingThread) {
    std::vector<Engine::GameObject*> walkers;
    for (int i = 0; i < 8; ++i) walkers.push_back(&Object("Walker" + std::to_string(i), {float(i) - 4, 0, 5}));
    // The wind is a looping stream and the four tones loop too, so there is something to mix in
    // each of the blocks.
    sound->PostEvent("Play_Wind", nullptr);
    for (int i = 0; i < 4; ++i) sound->PostEvent("Play_Tone", walkers[static_cast<std::size_t>(i)]);

    // The rendering thread mixes while this one keeps the engine busy, as the
    // game's main thread does against the device's thread.
    std::atomic<bool> done{false};
    // Start at the largest value, so the checks for 0 fail unless the thread has really written
    // its results. Plain integers will do, because they are read only after join.
    std::uint64_t allocations = ~0ull, locks = ~0ull;
    std::thread renderer([&] {
        // Allocated before the counters are made, so that the test's own buffer is not counted.
        // Two floats per frame: the render is stereo.
        std::vector<float> block(static_cast<std::size_t>(sound->settings().blockFrames) * 2);
        Engine::AllocationCounter counter;
        AudioTest::LockCounter lockCounter;
        // One block per call, into the same buffer, as a device callback would ask for it.
        for (int i = 0; i < 10000; ++i) sound->RenderOffline(block.data(), 1);
        // Both counts are taken before the buffer is freed and the thread winds down.
        allocations = counter.Count();
        locks = lockCounter.Count();
        // Set last: it ends the loop on the other thread.
        done = true;
    });
    // A plain int, since the callbacks run from DeliverNotifications on this thread.
    int markers = 0;
    std::uint64_t frameStart = 0;
    for (int frame = 0; !done; ++frame) {
        // One game frame per two mixed blocks, so the queues never overflow.
        while (!done && sound->RenderedFrames() < frameStart + 960) std::this_thread::yield();
        // 960 frames are two blocks of 480. The wait above also watches done, or it would spin for
        // ever once the renderer has stopped.
        frameStart = sound->RenderedFrames();
        Engine::GameObject& walker = *walkers[static_cast<std::size_t>(frame % 8)];
        sound->SetSwitch("Surface", frame % 2 ? "Road" : "Grass", walker);
        sound->PostEvent("Step", &walker, NotifyMarker | NotifyEndOfEvent, [&](const Notification& n) {
            markers += n.type == NotificationType::Marker;
        });
        sound->SetGameParameter("Speed", static_cast<float>(frame % 11));
        sound->SetEmitterPosition(walker, {static_cast<float>(frame % 13) - 6, 0, 4});
        // Frame 0 sets Normal, 50 Low, 100 Normal again. Fifty rounds are at least 50 * 960 =
        // 48000 mixed frames, one second, so the 300 ms transition has time to finish before the
        // next begins.
        if (frame % 50 == 0) sound->SetState("Health", frame % 100 ? "Low" : "Normal");
        sound->DeliverNotifications();
    }
    // After the join the two results can be read, and what the mixer last sent is waiting for the
    // final delivery below.
    renderer.join();
    EXPECT_EQ(allocations, 0u);
    EXPECT_EQ(locks, 0u);
    sound->DeliverNotifications();
    EXPECT_GT(markers, 0) << "the busy side was heard from";
}

TEST_F(MixerTest, VoicesBeyondTheLimitAreVirtualAndResumeInTime) {
    SoundEngineSettings settings;
    // Two places for three voices: both High posts outrank Low by priority, although Low is four
    // times their amplitude.
    settings.audibleVoices = 2;
    sound = std::make_unique<SoundEngine>(settings);
    // Two seconds long with a cue at 1.5, so the cue and the end both fall after the voice has
    // spent its first second unheard.
    AudioTest::WriteSound(root() / "sfx/long.wav", AudioTest::Sine(2.0, 1.0), {{1.5, "Late"}});
    ASSERT_TRUE(LoadBank("limits", R"({"sounds": [
            {"name": "High", "file": "sfx/tone.wav", "loop": true, "priority": 80},
            {"name": "Low", "file": "sfx/long.wav", "priority": 10}],
        "events": [{"name": "Play_High", "actions": [{"play": "High"}]},
                   {"name": "Play_Low", "actions": [{"play": "Low"}]}]})"));
    sound->PostEvent("Play_High", nullptr);
    sound->PostEvent("Play_High", nullptr);
    // The frame of the post; the times of the notifications are measured from here.
    const std::uint64_t posted = sound->RenderedFrames();
    std::vector<Notification> heard;
    sound->PostEvent("Play_Low", nullptr, NotifyMarker | NotifyEndOfEvent, [&](const Notification& n) { heard.push_back(n); });
    auto out = Render(1.0);
    // Two in-phase high voices at -12 dB each: -6 dB; the louder low one is not mixed.
    EXPECT_NEAR(PeakDb(out, 0, 0.1, 1.0), -6.02, 0.05);

    // A fade of 0 frees both places at once.
    sound->StopEvent("Play_High", nullptr, 0);
    // This render begins one second after the post. A voice that kept time has one second left and
    // is silent from 1.0 on; one that had paused while virtual would sound through to the end.
    out = Render(1.5);
    EXPECT_NEAR(PeakDb(out, 0, 0.1, 0.9), 0, 0.05) << "the low voice is heard once there is room";
    EXPECT_EQ(PeakDb(out, 0, 1.05, 1.5), -96.3) << "and it ended at its time, not a second late";
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].label, "Late");
    // The cue is due 72000 frames after the post and the end 96000 frames after it; 480 allows one
    // block either way.
    EXPECT_NEAR(static_cast<double>(heard[0].renderFrame - posted), 1.5 * 48000, 480);
    EXPECT_EQ(heard[1].type, NotificationType::EndOfEvent);
    EXPECT_NEAR(static_cast<double>(heard[1].renderFrame - posted), 2.0 * 48000, 480);
}

TEST_F(MixerTest, AVoiceGoingVirtualFadesOutOverABlockAndComesBackFadedIn) {
    SoundEngineSettings settings;
    settings.audibleVoices = 1;
    sound = std::make_unique<SoundEngine>(settings);
    // A constant 0.5 makes the gain readable from single samples: a sample divided by 0.5 is the
    // gain at that frame.
    AudioTest::WriteSound(root() / "sfx/dc.wav", AudioTest::Tone{1, 48000, std::vector<float>(48000, 0.5f)});
    // Silent outranks Low and takes the only place, yet adds nothing to the mix, so what remains
    // is the fade of Low alone.
    ASSERT_TRUE(LoadBank("handover", R"({"sounds": [
            {"name": "Low", "file": "sfx/dc.wav", "loop": true, "priority": 10},
            {"name": "Silent", "file": "sfx/dc.wav", "loop": true, "priority": 90, "volumeDb": -96.3}],
        "events": [{"name": "Play_Low", "actions": [{"play": "Low"}]},
                   {"name": "Play_Silent", "actions": [{"play": "Silent"}]}]})"));
    sound->PostEvent("Play_Low", nullptr);
    // Gets Low past its start and to full level before the rival comes.
    Render(0.05);
    sound->PostEvent("Play_Silent", nullptr);
    // Two blocks of 480 frames. The left sample of frame i is at 2 * i, as the render is
    // interleaved stereo.
    auto out = Render(0.02);
    // The block where it goes virtual runs from 0.5 down to silence, evenly.
    EXPECT_NEAR(out[0], 0.5f, 0.01f);
    // Half way through the block: 0.5 * (1 - 240 / 480) = 0.25.
    EXPECT_NEAR(out[2 * 240], 0.25f, 0.01f);
    EXPECT_LT(std::fabs(out[2 * 479]), 0.01f);
    // The second block is fully silent, so the fade took one block and no more.
    EXPECT_EQ(PeakDb(out, 0, 0.01, 0.02), -96.3);
    sound->StopEvent("Play_Silent", nullptr);
    // Three blocks: frames 0 to 479 while Silent fades, 480 to 959 for the ramp of Low, and full
    // level from 960.
    out = Render(0.03);
    // The silent voice fades for a block and ends; then the low one ramps back in.
    EXPECT_LT(std::fabs(out[2 * 480]), 0.01f);
    EXPECT_NEAR(out[2 * (480 + 240)], 0.25f, 0.01f);
    EXPECT_NEAR(out[2 * 960], 0.5f, 0.01f);
}

// Three posts compete for two voices, and two objects for one emitter slot; neither shortage may
// stop the sounds that did find room.
TEST_F(MixerTest, RunningOutOfVoicesOrEmittersFailsGently) {
    SoundEngineSettings settings;
    settings.voices = 2;
    settings.emitters = 1;
    sound = std::make_unique<SoundEngine>(settings);
    // The sound has no attenuation, so the distance of 5 changes its direction only, not its
    // level.
    ASSERT_TRUE(LoadBank("few", R"({"sounds": [{"name": "Hum", "file": "sfx/tone.wav", "loop": true, "spatial": true}],
        "events": [{"name": "Play_Hum", "actions": [{"play": "Hum"}]}]})"));
    Engine::GameObject& left = Object("Left");
    Engine::GameObject& right = Object("Right");
    Engine::CapturingLogSink log;
    // The listener looks along z, which puts the two objects straight to its left and right.
    sound->SetListenerPose({0, 0, 0}, {0, 0, 1});
    // Placed first, so this object gets the only slot.
    sound->SetEmitterPosition(left, {-5, 0, 0});
    sound->SetEmitterPosition(right, {5, 0, 0});  // no slot left: it sounds from the listener
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "emitters are all in use"));
    int ended = 0;
    auto count = [&](const Notification&) { ++ended; };
    sound->PostEvent("Play_Hum", &left, NotifyEndOfEvent, count);
    sound->PostEvent("Play_Hum", &right, NotifyEndOfEvent, count);
    // Both voices are taken by then, so the new post gives way and the playing ones go on.
    sound->PostEvent("Play_Hum", &left, NotifyEndOfEvent, count);  // a third voice of two
    auto out = Render(0.1);
    EXPECT_EQ(ended, 1) << "the post that found no voice has ended";
    // Left: the left voice plus the unpanned one; right: the unpanned one only.
    const double tone = 20 * std::log10(0.25);
    // The voice on the far left adds nothing here, so one voice of 0.25 is left: -12.04 dBFS.
    EXPECT_NEAR(PeakDb(out, 1, 0.05, 0.1), tone, 0.05);
    // Both voices add up in phase: 0.25 + 0.25 = 0.5, or -6.02 dBFS.
    EXPECT_NEAR(PeakDb(out, 0, 0.05, 0.1), 20 * std::log10(0.5), 0.05);
}

TEST_F(MixerTest, AHeardVoiceKeepsItsPlaceAgainstASlightlyLouderOne) {
    SoundEngineSettings settings;
    // One place for two voices of equal priority, so loudness has to decide between them.
    settings.audibleVoices = 1;
    sound = std::make_unique<SoundEngine>(settings);
    // The curve hands the parameter on as decibels, so a Loudness of -12 plays the sound 12 dB
    // down.
    ASSERT_TRUE(LoadBank("rivals", R"({"parameters": [{"name": "Loudness", "min": -40, "max": 0}],
        "sounds": [{"name": "Hum", "file": "sfx/tone.wav", "loop": true,
                    "curves": [{"parameter": "Loudness", "target": "volume", "points": [[-40, -40], [0, 0]]}]}],
        "events": [{"name": "Play_Hum", "actions": [{"play": "Hum"}]}]})"));
    Engine::GameObject& first = Object("First");
    Engine::GameObject& second = Object("Second");
    // Set for the object and not for the whole game, so each voice has its own level.
    sound->SetGameParameter("Loudness", -12, &first);
    sound->PostEvent("Play_Hum", &first);
    // The first voice must be heard before the second is posted; it is the voice already in place
    // that is favoured.
    Render(0.05);
    sound->SetGameParameter("Loudness", -10, &second);  // 2 dB louder: not enough to take over
    sound->PostEvent("Play_Hum", &second);
    auto out = Render(0.2);
    const double tone = 20 * std::log10(0.25);
    // -12.04 - 12 = -24.04 dBFS; had the second taken over, the peak would be 2 dB higher.
    EXPECT_NEAR(PeakDb(out, 0, 0.05, 0.2), tone - 12, 0.05) << "still the first";
    sound->SetGameParameter("Loudness", 0, &second);  // 12 dB louder: it is heard instead
    out = Render(0.2);
    EXPECT_NEAR(PeakDb(out, 0, 0.05, 0.2), tone, 0.05);
}

// Low-passed mono voices are mixed eight at a time, the rest one by one: any
// count of like voices must sound like that many times one of them (kept
// quiet enough that the master's limiter stays out of it).
TEST_F(MixerTest, LikeVoicesAddUpWhateverTheirCount) {
    // Renders the same movement with the given number of voices on a fresh engine, so that runs
    // differ in that number alone.
    auto render = [&](int voices) {
        sound = std::make_unique<SoundEngine>();
        EXPECT_TRUE(LoadBank("alike", R"({"attenuations": [{"name": "Far", "volumeDb": [[0, 0], [20, -20]],
                                                             "lowPassHz": [[0, 12000], [20, 800]]}],
            "sounds": [{"name": "Hum", "file": "sfx/tone.wav", "loop": true, "attenuation": "Far", "lowPassHz": 5000,
                        "volumeDb": -30}],
            "events": [{"name": "Play_Hum", "actions": [{"play": "Hum"}]}]})"));
        std::vector<Engine::GameObject*> objects;
        for (int i = 0; i < voices; ++i) {
            objects.push_back(&Object("Hum" + std::to_string(i)));
            // Placed before the post, so the voice starts from its own position.
            sound->SetEmitterPosition(*objects.back(), {3, 0, 1});
            sound->PostEvent("Play_Hum", objects.back());
        }
        std::vector<float> all;
        // Twenty blocks of 0.01 seconds. x runs from 3 to -6.5, crossing from right to left at
        // block 6, and z from 1 to 14.3; the last distance is about 15.7, still inside the curves,
        // which end at 20.
        for (int block = 0; block < 20; ++block) {
            // Moving away and round: gains and cut-offs change every block.
            for (auto* o : objects) sound->SetEmitterPosition(*o, {3 - block * 0.5f, 0, 1 + block * 0.7f});
            auto part = Render(0.01);
            all.insert(all.end(), part.begin(), part.end());
        }
        return all;
    };
    const auto one = render(1);
    // Around the group size of eight: 7 makes no full group, 8 just one, 9 one and a single voice,
    // 16 two, 17 two and a single voice. At -30 dB even 17 voices peak near 0.13.
    for (int count : {7, 8, 9, 16, 17}) {
        SCOPED_TRACE(count);
        const auto many = render(count);
        // Guards the loop below, which reads both lists with one index.
        ASSERT_EQ(many.size(), one.size());
        double worst = 0;
        for (std::size_t i = 0; i < one.size(); ++i) worst = std::max(worst, std::fabs(static_cast<double>(many[i]) - count * static_cast<double>(one[i])));
        // Each voice brings a little rounding of its own, so the bound grows with the count:
        // 1.7e-4 for 17.
        EXPECT_LT(worst, 1e-5 * count);
    }
}

TEST_F(MixerTest, AStreamedSoundPlaysTheSameSamplesAsADecodedOne) {
    // 1.5 seconds against renders of 1.6, so the streamed voice has ended before the decoded one
    // is posted.
    AudioTest::WriteSound(root() / "amb/field.wav", AudioTest::Sine(1.5, 0.3, 523));
    ASSERT_TRUE(LoadBank("streams", R"({"sounds": [
            {"name": "Streamed", "file": "amb/field.wav", "stream": true},
            {"name": "Decoded", "file": "amb/field.wav"}],
        "events": [{"name": "Play_Streamed", "actions": [{"play": "Streamed"}]},
                   {"name": "Play_Decoded", "actions": [{"play": "Decoded"}]}]})"));
    bool ended = false;
    sound->PostEvent("Play_Streamed", nullptr, NotifyEndOfEvent, [&](const Notification&) { ended = true; });
    const auto streamed = Render(1.6);
    // If the stream still ran, it would be mixed into the second render as well.
    EXPECT_TRUE(ended);
    sound->PostEvent("Play_Decoded", nullptr);
    const auto decoded = Render(1.6);
    ASSERT_EQ(streamed.size(), decoded.size());
    // Exact equality, not a tolerance: reading from disk may change when samples are fetched but
    // not a single value.
    EXPECT_EQ(streamed, decoded);
    // Two silent renders would be equal too; the level of -10.46 dBFS shows that the sound was
    // there.
    EXPECT_NEAR(PeakDb(streamed, 0, 0.1, 1.4), 20 * std::log10(0.3), 0.05);
}

// Plays each file streamed and decoded and compares them, at rates below and above the 48000 Hz of
// the render, and once looping.
TEST_F(MixerTest, AStreamAtAnotherRateIsConvertedAsItIsRead) {
    const struct {
        int rate;
        bool loop;
    } cases[] = {{22050, false}, {44100, false}, {96000, false}, {44100, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.rate) + (c.loop ? " looping" : ""));
        // Each case starts without the voices and banks of the one before.
        sound = std::make_unique<SoundEngine>();
        const std::string file = "amb/rate" + std::to_string(c.rate) + ".wav";
        AudioTest::WriteSound(root() / file, AudioTest::Sine(0.5, 0.3, 441, c.rate));
        const std::string bank = std::string(R"({"sounds": [{"name": "Streamed", "file": ")") + file +
                                 R"(", "stream": true, "loop": )" + (c.loop ? "true" : "false") + R"(},
                                    {"name": "Decoded", "file": ")" + file + R"(", "loop": )" + (c.loop ? "true" : "false") + R"(}],
            "events": [{"name": "Play_Streamed", "actions": [{"play": "Streamed"}]},
                       {"name": "Play_Decoded", "actions": [{"play": "Decoded"}]}]})";
        // 44100 comes twice, so the looping case has its own bank name; under the same name the
        // second text would replace the first file.
        ASSERT_TRUE(LoadBank("rate" + std::to_string(c.rate) + (c.loop ? "loop" : ""), bank));
        // Stays 0 until the end is notified, which tells a stream that plays on from one that has
        // ended.
        std::uint64_t end = 0;
        const std::uint64_t start = sound->RenderedFrames();
        sound->PostEvent("Play_Streamed", nullptr, NotifyEndOfEvent, [&](const Notification& n) { end = n.renderFrame; });
        const auto streamed = Render(1.2);
        // Kept before StopAll, which also ends a looping stream; its notification would overwrite
        // end and hide that the stream was still playing.
        const std::uint64_t ended = end;
        sound->StopAll();
        // One block for the stopped voice to fade out, so that it does not reach into the decoded
        // render.
        Render(0.01);
        sound->PostEvent("Play_Decoded", nullptr);
        const auto decoded = Render(1.2);
        // Up to the last few frames, where the two may round the length apart by one.
        double worst = 0;
        // Half a second is 24000 frames; 23990 leaves out the last ten, and the factor 2 is for
        // the two channels.
        for (std::size_t i = 0; i < 2 * 23990; ++i)
            worst = std::max(worst, std::fabs(static_cast<double>(streamed[i]) - decoded[i]));
        EXPECT_LT(worst, 1e-4) << "the same sound, sample for sample";

        if (c.loop) {
            EXPECT_EQ(ended, 0u) << "a looping stream plays on";
            // Measured well after the first pass of 0.5 seconds, so only the repeats can give this
            // level.
            EXPECT_NEAR(PeakDb(streamed, 0, 0.6, 1.2), 20 * std::log10(0.3), 0.1);
        } else {
            // Half a second at the rate of the render, whatever the rate of the file, with one
            // block of 480 frames allowed.
            EXPECT_NEAR(static_cast<double>(ended - start), 24000, 480) << "ends after half a second";
            // 0.02 seconds after the end nothing is left, not even a tail from the conversion.
            EXPECT_EQ(PeakDb(streamed, 0, 0.52, 1.2), -96.3);
        }
    }
}

}  // namespace
