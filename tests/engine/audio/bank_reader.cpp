// Broken banks and sound files: each entry is refused with a message naming
// the bank and the entry, and the rest of the bank still plays.
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "engine/audio/sound_bank.h"
#include "engine/content/json_file.h"
#include "engine/log/log.h"
#include "tests/engine/audio/audio_fixture.h"

using namespace Engine::Audio;

namespace {

// Gives every test three files under the root: one that decodes, one that is only text, and one
// with three channels. The tests then load bank JSON that points at them, and check both the error
// reported and that what was made from the good file can still be used.
class BankReaderTest : public AudioTest::AudioFixture {
protected:
    void SetUp() override {
        // One second at the default level, which peaks at 0 dB; the peak checks further down
        // compare against that.
        AudioTest::WriteSound(root() / "sfx/good.wav", AudioTest::Sine(1.0));
        // The text begins like a WAV header but no valid chunk follows. The temporary stream
        // closes at the end of the statement, so the file is complete on disk before a bank refers
        // to it.
        std::ofstream(root() / "sfx/garbage.wav") << "RIFF this is no sound at all";
        AudioTest::Tone surround = AudioTest::Sine(0.1);
        // The same samples are relabelled as three interleaved channels. The resize then drops a
        // remainder that would leave the last frame incomplete: 4801 samples would become 4800.
        surround.channels = 3;
        surround.samples.resize(surround.samples.size() / 3 * 3);
        AudioTest::WriteSound(root() / "sfx/surround.wav", surround);
    }
};

// One row of the table below. `entries` carries no outer braces, because the loop adds them, so a
// row may hold several sections separated by commas. `message` may stop early: the volume row ends
// at "outside", before the limits would be given.
struct BrokenCase {
    const char* name;
    const char* entries;  // JSON members added to a bank that also holds the good sound and event
    const char* message;  // the logged error, after "<bank>: "
};

// A broken entry does not fail the load: LoadBank must still return true, the error must be logged
// under the bank's file name, and Play_Good must still sound.
TEST_F(BankReaderTest, EachBrokenEntryIsRefusedWithItsMessageWhileTheRestPlays) {
    const BrokenCase cases[] = {
        {"missing file", R"("sounds": [{"name": "Gone", "file": "sfx/gone.wav"}])",
         "sound 'Gone': sound file 'sfx/gone.wav' file not found"},
        {"broken file", R"("sounds": [{"name": "Bad", "file": "sfx/garbage.wav"}])",
         "sound 'Bad': sound file 'sfx/garbage.wav' not a readable sound file"},
        {"unsupported channels", R"("sounds": [{"name": "Wide", "file": "sfx/surround.wav"}])",
         "sound 'Wide': sound file 'sfx/surround.wav' has 3 channels"},
        {"broken streamed file", R"("sounds": [{"name": "Noise", "file": "sfx/garbage.wav", "stream": true}])",
         "sound 'Noise': sound file 'sfx/garbage.wav' not a readable sound file"},
        {"missing field", R"("sounds": [{"name": "NoFile"}])", "sound 'NoFile': missing field 'file'"},
        {"misspelt field", R"("sounds": [{"name": "Typo", "file": "sfx/good.wav", "volumDb": -3}])",
         "sound 'Typo': unknown field 'volumDb'"},
        {"volume out of range", R"("sounds": [{"name": "Loud", "file": "sfx/good.wav", "volumeDb": 60}])",
         "sound 'Loud': field 'volumeDb' is 60, outside"},
        {"unknown bus", R"("sounds": [{"name": "Lost", "file": "sfx/good.wav", "bus": "radio"}])",
         "sound 'Lost': unknown bus 'radio'"},
        {"unknown game parameter", R"("sounds": [{"name": "Curved", "file": "sfx/good.wav",
            "curves": [{"parameter": "Speed", "target": "volume", "points": [[0, 0]]}]}])",
         "sound 'Curved': curve on unknown game parameter 'Speed'"},
        {"unknown sound in a container", R"("containers": [{"name": "Mix", "type": "random", "children": ["Good", "Nope"]}])",
         "container 'Mix': unknown sound or container 'Nope'"},
        {"container cycle", R"("containers": [{"name": "X", "type": "random", "children": ["Y"]},
                                              {"name": "Y", "type": "sequence", "children": ["X"]}])",
         "container 'X': leads back to itself"},
        {"unknown switch group", R"("containers": [{"name": "Steps", "type": "switch", "group": "Floor", "cases": []}])",
         "container 'Steps': unknown switch group 'Floor'"},
        {"unknown switch", R"("switches": [{"group": "Surface", "switches": ["Grass"]}],
            "containers": [{"name": "Steps", "type": "switch", "group": "Surface", "cases": [{"switch": "Snow", "play": "Good"}]}])",
         "container 'Steps': unknown switch 'Snow' of group 'Surface'"},
        {"event playing nothing known", R"("events": [{"name": "Play_Bad", "actions": [{"play": "Missing"}]}])",
         "event 'Play_Bad': action 0 plays unknown sound or container 'Missing'"},
        {"stop of an unknown event", R"("events": [{"name": "Stop_Bad", "actions": [{"stop": "Play_Ghost", "fadeMs": 100}]}])",
         "event 'Stop_Bad': action 0 stops unknown event 'Play_Ghost'"},
        {"unknown state group", R"("events": [{"name": "Calm", "actions": [{"setState": "Mood", "state": "Calm"}]}])",
         "event 'Calm': action 0 sets unknown state group 'Mood'"},
        {"unknown state", R"("states": [{"group": "Mood", "states": ["Calm"]}],
            "events": [{"name": "Panic", "actions": [{"setState": "Mood", "state": "Panic"}]}])",
         "event 'Panic': action 0 sets unknown state 'Panic' of group 'Mood'"},
        {"unknown fade curve", R"("events": [{"name": "Stop_Good", "actions": [{"stop": "Play_Good", "curve": "Wobbly"}]}])",
         "event 'Stop_Good': action 0 unknown fade curve 'Wobbly'"},
        {"unknown trigger", R"("events": [{"name": "Sting", "actions": [{"trigger": "Bell"}]}])",
         "event 'Sting': action 0 posts unknown trigger 'Bell'"},
        {"unknown action", R"("events": [{"name": "Odd", "actions": [{"dance": "Good"}]}])",
         "event 'Odd': action 0 is none of play, stop, setState, setSwitch, trigger"},
        {"unknown section", R"("music": [])", "unknown section 'music'"},
        {"section not a list", R"("states": {"group": "Mood"})", "section 'states' must be a list"},
    };
    // Numbers the banks broken0, broken1 and so on, so each row has its own file name and its
    // error prefix cannot be mistaken for another row's.
    int index = 0;
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine for each row, since all of them define "Good" and "Play_Good" again and the
        // peak below must come from this row's voice alone.
        sound = std::make_unique<SoundEngine>();
        const std::string name = "broken" + std::to_string(index++);
        // The brace stays open until both calls of `add` are done; it is closed just before
        // loading.
        std::string json = std::string("{") + c.entries;
        // The good sound and event join the case's own sections, or come as sections of their own.
        auto add = [&](const char* section, const char* entry) {
            // The search is for this exact text, with one space after the colon and the bracket on
            // the same line. A row that spaced it differently would end up with the section twice.
            const std::string key = std::string("\"") + section + "\": [";
            const auto at = json.find(key);
            // Without such a section one is appended, and its leading comma relies on `entries`
            // not being empty. Otherwise the entry goes in right after the bracket: "sounds":
            // [{Gone}] becomes "sounds": [{Good}, {Gone}]. The comma put after it needs a list
            // that already holds something.
            if (at == std::string::npos) json += std::string(", ") + key + entry + "]";
            else json.insert(at + key.size(), std::string(entry) + ", ");
        };
        // Rows may refer to "Good" and "Play_Good" without defining them, as the container and
        // fade curve rows do, so the fault under test is the only one in their bank.
        add("sounds", R"({"name": "Good", "file": "sfx/good.wav"})");
        add("events", R"({"name": "Play_Good", "actions": [{"play": "Good"}]})");
        json += "}";
        // Made anew for each row and before the load, so it holds only what this bank logs.
        Engine::CapturingLogSink log;
        ASSERT_TRUE(LoadBank(name, json)) << json;
        // On a failure the first logged message is printed; the check for an empty log keeps
        // front() from being called on nothing.
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, name + ".audiobank: " + c.message))
            << (log.Entries().empty() ? std::string("nothing logged") : log.Entries().front().message);
        // An event id of 0 means that nothing was started, so any other value will do.
        ASSERT_NE(sound->PostEvent("Play_Good", nullptr), 0u);
        auto out = Render(0.2);
        EXPECT_NEAR(AudioTest::PeakDb(out, 0, 0.05, 0.2), 0, 0.05) << "the rest of the bank plays";
    }
}

// The first bank exists but does not parse; the second was never written. The second is asked of
// the engine directly, because the fixture's LoadBank would write the file first.
TEST_F(BankReaderTest, AFileThatIsNoBankIsRefusedAndNamed) {
    Engine::CapturingLogSink log;
    EXPECT_FALSE(LoadBank("notjson", "{ this is not json"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "notjson.audiobank: not valid JSON"));
    EXPECT_FALSE(sound->LoadBank(world->assets(), "absent.audiobank"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "absent.audiobank"));
}

// Loads the bank without an engine, so that its error list and its remaining entries can be looked
// at directly.
TEST_F(BankReaderTest, TheProblemsAreKeptWithTheBankAndTheGoodEntriesRemain) {
    std::ofstream(root() / "mixed.audiobank") << R"({"sounds": [{"name": "Good", "file": "sfx/good.wav"},
        {"name": "Gone", "file": "sfx/gone.wav"}], "events": [{"name": "E", "actions": [{"play": "Gone"}, {"play": "Good"}]}]})";
    auto bank = SoundBank::Load(root() / "mixed.audiobank", "mixed.audiobank", root());
    // One missing file makes two errors: "Gone" is refused, and then the event's first action
    // names a sound that is no longer known.
    ASSERT_EQ(bank->errors().size(), 2u);
    ASSERT_EQ(bank->sounds.size(), 1u);
    EXPECT_EQ(bank->sounds[0].name, "Good");
    ASSERT_EQ(bank->events.size(), 1u);
    // Only the action that plays "Gone" is dropped. The event itself stays, with the action that
    // plays "Good".
    EXPECT_EQ(bank->events[0].actions.size(), 1u) << "the event keeps its good action";
}

// The bank shown in docs/architecture.md is a working bank.
TEST_F(BankReaderTest, TheDocumentedExampleLoadsWithoutAProblem) {
    // The path comes from a macro set at compile time. If the file cannot be opened the text is
    // empty, and the search for the heading below fails the test.
    std::ifstream doc(std::string(QF_SOURCE_DIR) + "/docs/architecture.md");
    const std::string text((std::istreambuf_iterator<char>(doc)), std::istreambuf_iterator<char>());
    const auto section = text.find("## Sound (`engine/audio/`)");
    ASSERT_NE(section, std::string::npos);
    // The search starts at the heading, so a JSON block in an earlier section is not taken by
    // mistake.
    const auto start = text.find("```json\n", section);
    ASSERT_NE(start, std::string::npos);
    // Eight is the length of the opening fence: three backticks, "json" and the line break.
    // Searching from behind it keeps the opening fence from being found as the closing one.
    const auto end = text.find("```", start + 8);
    const std::string json = text.substr(start + 8, end - start - 8);
    const Engine::Json bank = Engine::Json::parse(json);
    // Every sound file the example names is created as a tone, so the load has no missing file to
    // report. Inside this loop `sound` is the JSON entry and hides the fixture's engine.
    for (const auto& sound : bank["sounds"])
        AudioTest::WriteSound(root() / sound["file"].get<std::string>(), AudioTest::Sine(2.0, 0.5));
    Engine::CapturingLogSink log;
    ASSERT_TRUE(LoadBank("documented", json));
    // The message after the check is evaluated only when the check fails, and then the log has a
    // first entry.
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().message;
    EXPECT_NE(sound->PostEvent("Play_Footstep", nullptr), 0u);
}

TEST_F(BankReaderTest, LoadingTheSameBankTwiceAddsItOnce) {
    ASSERT_TRUE(LoadBank("once", R"({"sounds": [{"name": "Good", "file": "sfx/good.wav"}],
        "events": [{"name": "Play_Good", "actions": [{"play": "Good"}]}]})"));
    // Created after the first load, so only the second one is judged.
    Engine::CapturingLogSink log;
    // Loading again counts as success and logs nothing. It goes to the engine by file name, so the
    // bank file is not written a second time.
    EXPECT_TRUE(sound->LoadBank(world->assets(), "once.audiobank"));
    EXPECT_TRUE(log.Entries().empty());
    sound->PostEvent("Play_Good", nullptr);
    auto out = Render(0.2);
    EXPECT_NEAR(AudioTest::PeakDb(out, 0, 0.05, 0.2), 0, 0.05) << "one voice, not two";
}

}  // namespace
