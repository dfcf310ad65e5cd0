// The observer sees every call the game makes on the sound engine, with its names
// when they were given, the object, the value and whether the engine knew it.
#include "engine/audio/sound_observer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/sound_engine.h"
#include "engine/core/alloc_counter.h"
#include "engine/core/game_object.h"
#include "tests/engine/audio/audio_fixture.h"

namespace {

using namespace Engine::Audio;

// Turns each call into one line of text, in order of arrival, so that a test can compare a whole
// run with a list such as "parameter Speed = 4 on Mother".
struct Journal final : SoundObserver {
    std::vector<std::string> calls;
    void OnSoundCall(const SoundCall& c) override {
        // Indexed by the numeric value of SoundCall::Kind, so the words must stay in the enum's
        // order and a new kind needs a word here.
        static const char* const kinds[] = {"post", "parameter", "state", "switch", "trigger"};
        // A call made by id alone has no text, so it is written as "#" and the number.
        std::string line = std::string(kinds[static_cast<int>(c.kind)]) + " " +
                           (c.nameText.empty() ? "#" + std::to_string(c.name) : std::string(c.nameText));
        if (!c.valueText.empty()) line += " = " + std::string(c.valueText);
        // The cast drops any fraction: 4.0 is written as "4", and 4.7 would be too.
        if (c.kind == SoundCall::Kind::SetGameParameter) line += " = " + std::to_string(static_cast<int>(c.number));
        line += c.object ? " on " + c.object->Name() : " global";
        line += c.accepted ? "" : " (unknown)";
        calls.push_back(line);
    }
};

class SoundObserverTest : public AudioTest::AudioFixture {};

TEST_F(SoundObserverTest, SeesEveryCallWithItsNamesObjectValueAndWhetherItWasKnown) {
    ASSERT_TRUE(LoadBank("b", R"({"events": [{"name": "Step", "actions": []}],
        "parameters": [{"name": "Speed", "min": 0, "max": 10}],
        "states": [{"group": "Mood", "states": ["Calm"]}],
        "switches": [{"group": "Surface", "switches": ["Grass"]}]})"));
    Engine::GameObject& mother = Object("Mother");
    Journal journal;
    sound->SetObserver(&journal);
    sound->PostEvent("Step", &mother);
    sound->PostEvent(IdOf("Step"), nullptr);
    sound->SetGameParameter("Speed", 4, &mother);
    sound->SetState("Mood", "Calm");
    sound->SetSwitch("Surface", "Grass", mother);
    // Calls with names the bank lacks must still reach the observer, marked as unknown.
    sound->PostEvent("Nothing", nullptr);
    sound->PostTrigger("Nothing");
    // Detaching is under test as well: the post after it is absent from the expected list. It also
    // keeps the engine from holding a pointer to a local that ends with the test.
    sound->SetObserver(nullptr);
    sound->PostEvent("Step", &mother);
    const std::vector<std::string> expected = {
        "post Step on Mother",
        "post #" + std::to_string(IdOf("Step")) + " global",
        "parameter Speed = 4 on Mother",
        "state Mood = Calm global",
        "switch Surface = Grass on Mother",
        "post Nothing global (unknown)",
        "trigger Nothing global (unknown)",
    };
    EXPECT_EQ(journal.calls, expected);
}

TEST_F(SoundObserverTest, WithoutAnObserverACallAllocatesNothing) {
    ASSERT_TRUE(LoadBank("b", R"({"parameters": [{"name": "Speed", "min": 0, "max": 10}]})"));
    // Done before the counter exists, so anything set up on first use stays out of the count.
    sound->SetGameParameter("Speed", 1);
    Engine::AllocationCounter counter;
    // IdOf runs inside the counted loop and is held to the same zero. The values run from 0 to 9,
    // within the parameter's range.
    for (int i = 0; i < 100; ++i) sound->SetGameParameter(IdOf("Speed"), static_cast<float>(i % 10));
    EXPECT_EQ(counter.Count(), 0u);
}

}  // namespace
