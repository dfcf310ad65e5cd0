// Random, sequence and switch containers, and trigger stingers: which child
// plays is read from a marker at the start of each child, labelled with its name.
#include <map>

#include <gtest/gtest.h>

#include "tests/engine/audio/audio_fixture.h"

using namespace Engine::Audio;

namespace {

// All the sounds here share one short file and differ only in the label of a marker at time 0. The
// marker notification thus tells which child a container chose, without listening to the output.
class ContainerTest : public AudioTest::AudioFixture {
protected:
    void SetUp() override {
        AudioTest::WriteSound(root() / "sfx/blip.wav", AudioTest::Sine(0.05));
        std::string sounds;
        for (const char* name : {"A", "B", "C", "Grass", "Road", "Sting"}) {
            if (!sounds.empty()) sounds += ",";
            // For "A" this gives {"name": "A", "file": "sfx/blip.wav", "markers": [{"time": 0,
            // "label": "A"}]}.
            sounds += std::string(R"({"name": ")") + name + R"(", "file": "sfx/blip.wav", "markers": [{"time": 0, "label": ")" +
                      name + R"("}]})";
        }
        // "Any" does not mention avoidRepeat and so tests the default, while "Repeating" turns it
        // off. "Steps" reads the Surface group, whose first switch is Grass.
        ASSERT_TRUE(LoadBank("containers", R"({"switches": [{"group": "Surface", "switches": ["Grass", "Road"]}],
            "sounds": [)" + sounds + R"(],
            "containers": [
                {"name": "Any", "type": "random", "children": ["A", "B", "C"], "weights": [1, 1, 4]},
                {"name": "Repeating", "type": "random", "children": ["A", "B"], "avoidRepeat": false},
                {"name": "InTurn", "type": "sequence", "children": ["A", "B", "C"]},
                {"name": "Steps", "type": "switch", "group": "Surface",
                 "cases": [{"switch": "Grass", "play": "Grass"}, {"switch": "Road", "play": "Road"}]}],
            "triggers": [{"name": "Stinger", "play": "Sting"}],
            "events": [{"name": "Play_Any", "actions": [{"play": "Any"}]},
                       {"name": "Play_Repeating", "actions": [{"play": "Repeating"}]},
                       {"name": "Play_InTurn", "actions": [{"play": "InTurn"}]},
                       {"name": "Play_Step", "actions": [{"play": "Steps"}]},
                       {"name": "Walk_On_Road", "actions": [{"setSwitch": "Surface", "switch": "Road"}, {"play": "Steps"}]},
                       {"name": "Sting", "actions": [{"trigger": "Stinger"}]}]})"));
    }

    // Posts `event` `times` times, one post per short render; the children heard, in order.
    std::vector<std::string> Heard(const char* event, int times, const Engine::GameObject* on = nullptr) {
        // The callbacks write into this local by reference, so they must all have run before the
        // function returns.
        std::vector<std::string> heard;
        for (int i = 0; i < times; ++i) {
            sound->PostEvent(event, on, NotifyMarker,
                             [&](const Notification& n) { heard.emplace_back(n.label); });
            // A render of 0.01 s is one block. It starts the voice and delivers its marker before
            // the next post, which keeps the labels in posting order.
            Render(0.01);
        }
        // Twice the length of a blip, so the last voices have ended and no callback is left that
        // could reach `heard`.
        Render(0.1);
        return heard;
    }
};

// If the last child is left out and the others are drawn by weight, C follows A four times in
// five. The long-run shares are then 5/18, 5/18 and 4/9, or about 83, 83 and 133 of 300 posts,
// well clear of the limits below.
TEST_F(ContainerTest, ARandomContainerNeverRepeatsAChildAndFollowsItsWeights) {
    const auto heard = Heard("Play_Any", 300);
    ASSERT_EQ(heard.size(), 300u);
    std::map<std::string, int> counts;
    for (std::size_t i = 0; i < heard.size(); ++i) {
        ++counts[heard[i]];
        if (i > 0) {
            EXPECT_NE(heard[i], heard[i - 1]) << "at post " << i;
        }
    }
    EXPECT_GT(counts["A"], 30);
    EXPECT_GT(counts["B"], 30);
    EXPECT_GT(counts["C"], counts["A"]) << "the heaviest child plays most";
}

TEST_F(ContainerTest, ARandomContainerMayRepeatWhenAskedTo) {
    const auto heard = Heard("Play_Repeating", 100);
    int repeats = 0;
    // Each comparison adds 0 or 1. With even odds about half of the 99 neighbouring pairs match,
    // so a limit of 10 leaves ample room for chance.
    for (std::size_t i = 1; i < heard.size(); ++i) repeats += heard[i] == heard[i - 1];
    EXPECT_GT(repeats, 10);
}

TEST_F(ContainerTest, ASequenceContainerPlaysItsChildrenInTurn) {
    // Seven posts go round the three children twice and start a third round, which shows that the
    // place is kept from one post to the next.
    EXPECT_EQ(Heard("Play_InTurn", 7), (std::vector<std::string>{"A", "B", "C", "A", "B", "C", "A"}));
}

TEST_F(ContainerTest, ASwitchContainerPlaysTheObjectsSelectedSwitch) {
    Engine::GameObject& mother = Object("Mother");
    Engine::GameObject& child = Object("Child");
    EXPECT_EQ(Heard("Play_Step", 1, &mother), std::vector<std::string>{"Grass"}) << "the group's default";
    ASSERT_TRUE(sound->SetSwitch("Surface", "Road", mother));
    EXPECT_EQ(Heard("Play_Step", 1, &mother), std::vector<std::string>{"Road"});
    EXPECT_EQ(Heard("Play_Step", 1, &child), std::vector<std::string>{"Grass"}) << "switches are per object";
    // The event's actions take effect in order: the switch is set on the child before "Steps"
    // looks it up.
    EXPECT_EQ(Heard("Walk_On_Road", 1, &child), std::vector<std::string>{"Road"}) << "an event's switch action";
    EXPECT_FALSE(sound->SetSwitch("Surface", "Snow", mother));
    EXPECT_EQ(Heard("Play_Step", 1, &mother), std::vector<std::string>{"Road"}) << "a refused switch changes nothing";
}

TEST_F(ContainerTest, ATriggerPlaysItsStinger) {
    sound->PostTrigger("Stinger");
    // This covers the whole 0.05 s blip, so what the second render hears can only come from the
    // event's trigger.
    auto out = Render(0.05);
    EXPECT_GT(AudioTest::PeakDb(out, 0, 0, 0.05), -1);
    EXPECT_FALSE(sound->PostTrigger("Nothing"));
    sound->PostEvent("Sting", nullptr);  // an event's trigger action
    out = Render(0.05);
    EXPECT_GT(AudioTest::PeakDb(out, 0, 0, 0.05), -1);
}

}  // namespace
