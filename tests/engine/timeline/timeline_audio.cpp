// An Audio track's events posted on their object, heard through the offline mixer.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/render/register_types.h"
#include "engine/timeline/register_types.h"
#include "engine/timeline/timeline_file.h"
#include "engine/timeline/timeline_player.h"
#include "tests/engine/audio/audio_fixture.h"

namespace {

class TimelineAudio : public AudioTest::AudioFixture {
protected:
    void SetUp() override {
        Engine::RegisterRenderTypes(types);
        Engine::RegisterTimelineTypes(types);
        world->AddSystem(*sound);
        AudioTest::WriteSound(root() / "sfx/gasp.wav", AudioTest::Sine(0.2, 0.5));
        // Two names have to agree: the bank's event Play_Gasp is the one the track posts at 0.5 s.
        ASSERT_TRUE(LoadBank("cut", R"({"sounds": [{"name": "Gasp", "file": "sfx/gasp.wav"}],
            "events": [{"name": "Play_Gasp", "actions": [{"play": "Gasp"}]}]})"));
        Engine::GameObject& speaker = Object("Mother");
        player = &world->CreateGameObject("Director").AddComponent<Engine::TimelinePlayer>();
        player->Timeline = cut;
        // The track names its target as text, so the object called Mother is handed to the player
        // here.
        player->Bindings = {&speaker};
    }
    std::shared_ptr<Engine::Timeline> cut = Engine::ReadTimelineText(R"({ "Duration": 2, "Tracks": [
        { "Name": "Gasp", "Kind": "Audio", "Target": "Mother", "Events": [ { "Time": 0.5, "Name": "Play_Gasp" } ] } ] })",
                                                                     "cut.timeline");
    Engine::TimelinePlayer* player = nullptr;
};

TEST_F(TimelineAudio, TheSoundStartsInTheFrameThatReachesItsTimeAndOnlyThen) {
    player->Play();
    world->Step(0.25f);
    EXPECT_LT(AudioTest::PeakDb(Render(0.2), 0, 0, 0.2), -90) << "nothing before 0.5 s";
    // 0.25 and 0.3 come to 0.55 s, so this is the frame that passes the event's 0.5 s.
    world->Step(0.3f);
    EXPECT_GT(AudioTest::PeakDb(Render(0.1), 0, 0, 0.1), -12) << "the gasp from 0.5 s";
    // With the 0.1 s above, 0.4 s of sound has been rendered, so a leftover tail cannot pass for a
    // second post.
    Render(0.3);  // the gasp has ended
    // These two frames bring the timeline to 1.55 s, still inside its 2 s, so the silence does not
    // come from it having ended.
    world->Step(0.5f);
    world->Step(0.5f);
    EXPECT_LT(AudioTest::PeakDb(Render(0.2), 0, 0, 0.2), -90) << "posted once, not again";
}

}  // namespace
