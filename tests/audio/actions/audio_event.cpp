// Posting, stopping and markers of the audio event actions, heard on the offline render.
#include "audio/actions/audio_event.h"

#include <fstream>

#include <gtest/gtest.h>

#include "tests/audio/game_audio_fixture.h"

namespace GameAudioTest {
namespace {

using Quillfen::Audio::AudioEvent;
using Quillfen::Audio::AudioEventMarker;

class AudioEventTest : public GameAudioFixture {
protected:
    // Leaving out `stops` gives an action without stop events. The fade time is in milliseconds,
    // so a stopped sound takes one second to fall silent unless a test changes it.
    std::shared_ptr<AudioEvent> Action(const std::string& event, Engine::GameObject& on,
                                       std::shared_ptr<Quillfen::Data::GameEventSet> stops = nullptr) {
        auto a = std::make_shared<AudioEvent>();
        a->Event = event;
        a->GameObjectTarget = Slot(&on);
        a->StopEvents = stops;
        a->StopFadeoutTime = 1000;
        return a;
    }
};

TEST_F(AudioEventTest, WithoutStopEventsItPostsAndNeverSubscribes) {
    Engine::GameObject& source = Object("Source");
    auto stops = Keep(std::make_shared<Quillfen::Data::GameEventSet>());
    auto unrelated = Event("Unrelated");
    auto a = Action("Play_Short_2000", source);
    a->Act(*sound);
    unrelated->Raise();
    const std::vector<float> heard = Render(0.6);
    // The first window lies within the short sound and the second after its end; a fade or a stop
    // caused by the unrelated event would lower the first reading.
    EXPECT_NEAR(ToneDb(heard, 2000, 0.05, 0.25), kToneDb, 0.2);
    // Only the sound's own end silences it.
    EXPECT_LT(ToneDb(heard, 2000, 0.35, 0.6), -80);
    EXPECT_EQ(unrelated->Listeners.size(), 0u);
}

TEST_F(AudioEventTest, TheFirstStopEventFadesTheSoundAndEndsTheWholeSubscription) {
    Engine::GameObject& source = Object("Source");
    auto stopA = Event("A"), stopB = Event("B");
    auto stops = Keep(std::make_shared<Quillfen::Data::GameEventSet>());
    stops->Items = {stopA, stopB};
    auto a = Action("Play_2000", source, stops);
    a->Act(*sound);
    ASSERT_EQ(stopA->Listeners.size(), 1u);
    ASSERT_EQ(stopB->Listeners.size(), 1u);
    // Lets the sound get going, so that the fade starts at the beginning of the next rendered
    // buffer and the times below count from the stop.
    Render(0.2);

    stopA->Raise();
    const std::vector<float> fading = Render(1.2);
    // A linear 1000 ms fade is at half level (-6 dB) half-way.
    EXPECT_NEAR(ToneDb(fading, 2000, 0.49, 0.51), kToneDb - 6.02, 0.5);
    // By 1.05 s the 1000 ms fade is over, leaving a small margin before silence is measured.
    EXPECT_LT(ToneDb(fading, 2000, 1.05, 1.2), -80);
    EXPECT_EQ(stopA->Listeners.size(), 0u);
    // B was never raised, yet its listener is gone: one stop event ends the listening to the whole
    // set.
    EXPECT_EQ(stopB->Listeners.size(), 0u);

    // B no longer reaches the action: a sound posted since keeps playing.
    sound->PostEvent("Play_2000", &source);
    // Had the action still been listening, this would fade out the sound just posted on the same
    // object.
    stopB->Raise();
    EXPECT_NEAR(ToneDb(Render(0.5), 2000, 0.1, 0.5), kToneDb, 0.2);
}

TEST_F(AudioEventTest, TwoPostsBeforeAStopSubscribeTwiceAndAStopTakesOneOff) {
    Engine::GameObject& source = Object("Source");
    auto stop = Event("Stop");
    auto stops = Keep(std::make_shared<Quillfen::Data::GameEventSet>());
    stops->Items = {stop};
    auto a = Action("Play_2000", source, stops);
    a->Act(*sound);
    a->Act(*sound);
    // Acting twice adds the same action to the event twice; nothing merges the two entries.
    EXPECT_EQ(stop->Listeners.size(), 2u);
    stop->Raise();
    // One raise removes one of the two entries, although the stop itself silences both sounds
    // because it works on the object they were posted on.
    EXPECT_EQ(stop->Listeners.size(), 1u);
    EXPECT_LT(ToneDb(Render(1.3), 2000, 1.1, 1.3), -80);  // both posts were stopped
}

TEST_F(AudioEventTest, TheStopIsHeardOnTheTargetsObjectOnly) {
    Engine::GameObject& source = Object("Source");
    Engine::GameObject& other = Object("Other");
    auto stop = Event("Stop");
    auto stops = Keep(std::make_shared<Quillfen::Data::GameEventSet>());
    stops->Items = {stop};
    auto a = Action("Play_2000", source, stops);
    // Without a fade, a stop takes effect before the measured window begins.
    a->StopFadeoutTime = 0;
    a->Act(*sound);
    sound->PostEvent("Play_2000", &other);
    stop->Raise();
    // Both objects play the same tone, so the level tells how many are left: two in step would
    // read about 6 dB higher, none would be silent, and one gives kToneDb.
    EXPECT_NEAR(ToneDb(Render(0.4), 2000, 0.1, 0.4), kToneDb, 0.2);
}

TEST_F(AudioEventTest, MarkersReachTheResponseWithTheirLabelsEvenWhenEmpty) {
    Engine::GameObject& source = Object("Source");
    Transcript& transcript = Add<Transcript>("Transcript", [](Transcript&) {});
    auto a = std::make_shared<AudioEventMarker>();
    a->Event = "Play_Marked";
    a->GameObjectTarget = Slot(&source);
    // The calls hold pointers to method records, which are looked up by name in the component's
    // type. Either stays null if its name is missing, and the assertion below catches that before
    // use.
    const Engine::MethodInfo* write = nullptr;
    const Engine::MethodInfo* tick = nullptr;
    for (const Engine::MethodInfo& m : transcript.Type()->methods) {
        if (m.name == "Write") write = &m;
        if (m.name == "Tick") tick = &m;
    }
    ASSERT_TRUE(write && tick);
    // The marker's label takes the place of the authored argument, so "Step" is written and not
    // "authored". Tick has no argument and runs after Write at each marker.
    a->OnMarkerCallback.Calls.calls = {{Engine::Ref<Engine::Object>(&transcript), write, std::string("authored")},
                                       {Engine::Ref<Engine::Object>(&transcript), tick, {}}};
    a->Act(*sound);
    // Stops short of the first marker, which falls between 0.2 and 0.3 s.
    Render(0.2);
    EXPECT_TRUE(transcript.lines.empty());
    Render(0.1);
    EXPECT_EQ(transcript.lines, (std::vector<std::string>{"Step", "tick"}));
    Render(1.0);  // the end of the sound is no marker
    // The second marker has an empty label, which is passed on as an empty line and does not fall
    // back to the authored text.
    EXPECT_EQ(transcript.lines, (std::vector<std::string>{"Step", "tick", "", "tick"}));
}

TEST_F(AudioEventTest, AnAuthoredMarkerActionRaisesItsResponseAtEachMarker) {
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is loaded.
    std::ofstream(root() / "Heard.asset") << R"({"type": "Quillfen.Events.GameEvent", "fields": {}})";
    std::ofstream(root() / "Marked.asset") << R"({"type": "Quillfen.Audio.AudioEventMarker", "fields": {
        "Event": "Play_Marked", "StopFadeoutTime": 250, "StopFadeOutCurve": "SCurve",
        "OnMarkerCallback": {"Calls": [{"target": {"asset": "Heard.asset"}, "method": "Raise"}]}}})";
    // The test listens on the same event object that the marker action raises, which works because
    // loading this path and resolving the reference give one shared asset.
    auto heard = world->assets().Load<Quillfen::Events::GameEvent>("Heard.asset");
    auto marked = world->assets().Load<Quillfen::Audio::AudioAction>("Marked.asset");
    ASSERT_TRUE(heard && marked);
    struct Count : Quillfen::Events::IEventListener {
        int n = 0;
        void OnEventRaised() override { ++n; }
    } count;
    heard->Listeners.push_back(&count);
    marked->Act(*sound);
    Render(1.1);
    EXPECT_EQ(count.n, 2);
    // The asset is loaded through its base type; the cast holds because the file names
    // AudioEventMarker as its type.
    EXPECT_EQ(static_cast<AudioEventMarker*>(marked.Get())->StopFadeoutTime, 250);
    // The counter lives on this test's stack, so its pointer has to leave the list before the
    // function returns.
    Quillfen::Events::RemoveListener<Quillfen::Events::IEventListener>(heard->Listeners, &count);
}

}  // namespace
}  // namespace GameAudioTest
