/*
 * Runs timeline commands as lists of words against a small world and compares the whole reply,
 * newline included. The fixture gives one player a four-second timeline that moves Mother from x =
 * 0 to x = 8, and leaves a second player without one, so listing and refusing both have something
 * to act on. A command changes the player and reports its new state before any frame runs, while
 * playback time moves on through world.Step. The tests therefore alternate commands and steps
 * where they need time to pass.
 */
#include "cinematics/console/timeline_command.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/timeline/timeline_file.h"
#include "engine/timeline/timeline_player.h"
#include "tests/support/game_types.h"

namespace {

class TimelineCommandTest : public ::testing::Test {
protected:
    TimelineCommandTest() {
        auto timeline = Engine::ReadTimelineText(R"({ "Duration": 4, "Tracks": [
            { "Name": "Walk", "Kind": "Transform", "Target": "Mother",
              "Keys": [ { "Time": 0, "Position": [0, 0, 0], "Rotation": [0, 0, 0] },
                        { "Time": 4, "Position": [8, 0, 0], "Rotation": [0, 0, 0] } ] } ] })",
                                                 "Meeting.timeline");
        timeline->SetName("Meeting");
        held = timeline;
        player.Timeline = timeline;
        // The track names its target as text, "Mother"; the object it moves is supplied here as a
        // pointer.
        player.Bindings = {&mother};
        world.CreateGameObject("Unset").AddComponent<Engine::TimelinePlayer>();
        // A frame of zero seconds runs the world once without moving any time on, so the tests
        // still start at 0.00.
        world.Step(0);
    }
    std::string Run(std::vector<std::string> args) { return RunTimelineCommand(world, args); }

    std::shared_ptr<Engine::Timeline> held;
    // Must stay above mother and player: members are initialised in the order they are declared,
    // and both are created from this world.
    Engine::World world{QuillfenTest::GameTypes(), std::filesystem::path()};
    Engine::GameObject& mother = world.CreateGameObject("Mother");
    Engine::TimelinePlayer& player = world.CreateGameObject("Cutscene").AddComponent<Engine::TimelinePlayer>();
};

TEST_F(TimelineCommandTest, ListsEveryPlayerWithItsTimelineStateAndTime) {
    EXPECT_EQ(Run({}), "Cutscene: Meeting, stopped at 0.00 of 4.00 s\nUnset: no timeline, stopped at 0.00 of 0.00 s\n");
}

TEST_F(TimelineCommandTest, PlaysPausesStopsAndSeeksTheNamedPlayer) {
    EXPECT_EQ(Run({"play", "Cutscene"}), "Cutscene: Meeting, playing at 0.00 of 4.00 s\n");
    world.Step(0.25f);
    EXPECT_EQ(Run({"pause", "Cutscene"}), "Cutscene: Meeting, paused at 0.25 of 4.00 s\n");
    EXPECT_EQ(Run({"seek", "Cutscene", "3"}), "Cutscene: Meeting, paused at 3.00 of 4.00 s\n");
    // Three of four seconds along the way from 0 to 8 is 8 x 3/4 = 6. No step runs between the
    // seek and this check, and the player is paused, so the seek itself has to move her.
    EXPECT_FLOAT_EQ(mother.placement().localPosition.x, 6) << "a seek poses the scene at once";
    EXPECT_EQ(Run({"stop", "Cutscene"}), "Cutscene: Meeting, stopped at 0.00 of 4.00 s\n");
}

TEST_F(TimelineCommandTest, RefusesWhatItCannotDoAndSaysWhy) {
    for (const auto& [args, reply] : std::vector<std::pair<std::vector<std::string>, std::string>>{
             {{"play"}, "Usage: timeline [play|pause|stop <object> | seek <object> <seconds>]\n"},
             {{"rewind", "Cutscene"}, "Usage: timeline [play|pause|stop <object> | seek <object> <seconds>]\n"},
             {{"seek", "Cutscene"}, "Usage: timeline [play|pause|stop <object> | seek <object> <seconds>]\n"},
             {{"play", "Nobody"}, "No timeline player on an object named 'Nobody'\n"},
             {{"play", "Unset"}, "Unset: no timeline to play\n"},
             {{"seek", "Cutscene", "two"}, "Not a time in seconds: 'two'\n"},
             {{"seek", "Cutscene", "-1"}, "Not a time in seconds: '-1'\n"}})
        EXPECT_EQ(Run(args), reply) << args[0];
    EXPECT_EQ(player.state(), Engine::PlayState::Stopped) << "nothing refused changed the player";
    // This player has a timeline and its name is found, so being switched off is the one reason
    // left to refuse.
    player.entity()->SetActive(false);
    EXPECT_EQ(Run({"play", "Cutscene"}), "Cutscene: the player is switched off\n");
}

}  // namespace
