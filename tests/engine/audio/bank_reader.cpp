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

// Fills the content folder with one good sound and one file for each way a sound file can be
// refused; the tests then write banks that name them.
class BankReaderTest : public AudioTest::AudioFixture {
protected:
    void SetUp() override {
        AudioTest::WriteSound(root() / "sfx/good.wav", AudioTest::Sine(1.0));
        // Begins with the RIFF letters of a WAV file but has no valid chunks after them, so the
        // name and the first bytes alone do not make it a sound.
        std::ofstream(root() / "sfx/garbage.wav") << "RIFF this is no sound at all";
        AudioTest::Tone surround = AudioTest::Sine(0.1);
        // The mono samples are relabelled as three interleaved channels.
        surround.channels = 3;
        // Integer division cuts the list to whole frames of three samples: 4801 samples would
        // become 1600 * 3 = 4800.
        surround.samples.resize(surround.samples.size() / 3 * 3);
        AudioTest::WriteSound(root() / "sfx/surround.wav", surround);
        // A well-formed file whose only fault is its rate of 1000 Hz.
        AudioTest::WriteSound(root() / "sfx/low.wav", AudioTest::Sine(0.5, 0.5, 100, 1000));
        // 2^36 - 1 = 68719476735 is the largest frame count a FLAC stream header can hold. The
        // file is 42 bytes long, and the expected message quotes both numbers.
        AudioTest::WriteBytes(root() / "sfx/huge.flac", AudioTest::FlacHeader(44100, 1, (std::uint64_t(1) << 36) - 1));
    }
};

// One row of the table below: a bank fragment and the error it must cause.
struct BrokenCase {
    const char* name;
    const char* entries;  // JSON members added to a bank that also holds the good sound and event
    // Looked for as part of a log entry, so it may stop early, as the unknown key message does in
    // the middle of its list of keys.
    const char* message;  // the logged error, after "<bank>: "
};

// Each case goes through the same three checks: the bank loads, the expected error is logged, and
// the good event is still heard at full level.
TEST_F(BankReaderTest, EachBrokenEntryIsRefusedWithItsMessageWhileTheRestPlays) {
    // Fragments are the inside of a JSON object without its braces. A fragment's sounds or events
    // list must hold at least one entry, since the good entry is put in front of it with a comma.
    const BrokenCase cases[] = {
        {"missing file", R"("sounds": [{"name": "Gone", "file": "sfx/gone.wav"}])",
         "sound 'Gone', field 'file': 'sfx/gone.wav' file not found"},
        {"broken file", R"("sounds": [{"name": "Bad", "file": "sfx/garbage.wav"}])",
         "sound 'Bad', field 'file': 'sfx/garbage.wav' is not a readable sound file"},
        {"unsupported channels", R"("sounds": [{"name": "Wide", "file": "sfx/surround.wav"}])",
         "sound 'Wide', field 'file': 'sfx/surround.wav' has 3 channels"},
        {"broken streamed file", R"("sounds": [{"name": "Noise", "file": "sfx/garbage.wav", "stream": true}])",
         "sound 'Noise', field 'file': 'sfx/garbage.wav' is not a readable sound file"},
        {"missing field", R"("sounds": [{"name": "NoFile"}])", "sound 'NoFile', field 'file': expected a non-empty text, found null"},
        {"misspelt field", R"("sounds": [{"name": "Typo", "file": "sfx/good.wav", "volumDb": -3}])",
         "sound 'Typo': unknown key 'volumDb' (expected name, file, bus, volumeDb"},
        {"volume out of range", R"("sounds": [{"name": "Loud", "file": "sfx/good.wav", "volumeDb": 60}])",
         "sound 'Loud', field 'volumeDb': is 60, outside -96.3..24"},
        {"unknown bus", R"("sounds": [{"name": "Lost", "file": "sfx/good.wav", "bus": "radio"}])",
         "sound 'Lost', field 'bus': unknown bus 'radio'"},
        {"unknown game parameter", R"("sounds": [{"name": "Curved", "file": "sfx/good.wav",
            "curves": [{"parameter": "Speed", "target": "volume", "points": [[0, 0]]}]}])",
         "sound 'Curved', field 'curves[0].parameter': curve on unknown game parameter 'Speed'"},
        {"unknown sound in a container", R"("containers": [{"name": "Mix", "type": "random", "children": ["Good", "Nope"]}])",
         "container 'Mix': unknown sound or container 'Nope'"},
        {"container cycle", R"("containers": [{"name": "X", "type": "random", "children": ["Y"]},
                                              {"name": "Y", "type": "sequence", "children": ["X"]}])",
         "container 'X': leads back to itself through X -> Y -> X"},
        {"unknown switch group", R"("containers": [{"name": "Steps", "type": "switch", "group": "Floor", "cases": []}])",
         "container 'Steps', field 'group': unknown switch group 'Floor'"},
        {"unknown switch", R"("switches": [{"group": "Surface", "switches": ["Grass"]}],
            "containers": [{"name": "Steps", "type": "switch", "group": "Surface", "cases": [{"switch": "Snow", "play": "Good"}]}])",
         "container 'Steps', field 'cases[0].switch': unknown switch 'Snow' of group 'Surface'"},
        {"event playing nothing known", R"("events": [{"name": "Play_Bad", "actions": [{"play": "Missing"}]}])",
         "event 'Play_Bad', field 'actions[0].play': plays unknown sound or container 'Missing'"},
        {"stop of an unknown event", R"("events": [{"name": "Stop_Bad", "actions": [{"stop": "Play_Ghost", "fadeMs": 100}]}])",
         "event 'Stop_Bad', field 'actions[0].stop': stops unknown event 'Play_Ghost'"},
        {"unknown state group", R"("events": [{"name": "Calm", "actions": [{"setState": "Mood", "state": "Calm"}]}])",
         "event 'Calm', field 'actions[0].setState': sets unknown state group 'Mood'"},
        {"unknown state", R"("states": [{"group": "Mood", "states": ["Calm"]}],
            "events": [{"name": "Panic", "actions": [{"setState": "Mood", "state": "Panic"}]}])",
         "event 'Panic', field 'actions[0].state': sets unknown state 'Panic' of group 'Mood'"},
        {"unknown fade curve", R"("events": [{"name": "Stop_Good", "actions": [{"stop": "Play_Good", "curve": "Wobbly"}]}])",
         "event 'Stop_Good', field 'actions[0].curve': unknown fade curve 'Wobbly'"},
        {"unknown trigger", R"("events": [{"name": "Sting", "actions": [{"trigger": "Bell"}]}])",
         "event 'Sting', field 'actions[0].trigger': posts unknown trigger 'Bell'"},
        {"unknown action", R"("events": [{"name": "Odd", "actions": [{"dance": "Good"}]}])",
         "event 'Odd', field 'actions[0]': expected one of play, stop, setState, setSwitch, trigger, found {\"dance\":\"Good\"}"},
        {"sound file above the content folder", R"("sounds": [{"name": "Out", "file": "../outside.wav"}])",
         "sound 'Out', field 'file': '../outside.wav' climbs out of the content folder"},
        {"sound file named by an absolute path", R"("sounds": [{"name": "Abs", "file": "/tmp/outside.wav"}])",
         "sound 'Abs', field 'file': '/tmp/outside.wav' is absolute; content paths are relative to the content folder"},
        {"sound file whose header claims years of samples", R"("sounds": [{"name": "Huge", "file": "sfx/huge.flac"}])",
         "sound 'Huge', field 'file': 'sfx/huge.flac' claims 68719476735 frames in 42 bytes"},
        {"sound file at a rate below any played", R"("sounds": [{"name": "Low", "file": "sfx/low.wav"}])",
         "sound 'Low', field 'file': 'sfx/low.wav' has an unsupported sample rate of 1000 Hz"},
        {"loop below a good container", R"("containers": [{"name": "Top", "type": "random", "children": ["A"]},
            {"name": "A", "type": "sequence", "children": ["Good", "B"]}, {"name": "B", "type": "random", "children": ["C"]},
            {"name": "C", "type": "random", "children": ["A"]}])",
         "container 'B': leads back to itself through B -> C -> A -> B"},
        {"container above a loop", R"("containers": [{"name": "Top", "type": "random", "children": ["A"]},
            {"name": "A", "type": "sequence", "children": ["B"]}, {"name": "B", "type": "random", "children": ["A"]}])",
         "container 'Top': plays a container that was left out"},
        {"unknown section", R"("music": [])", "unknown section 'music'"},
        {"section not a list", R"("states": {"group": "Mood"})", "section 'states' must be a list"},
    };
    // Numbers the banks broken0, broken1 and so on: the cases share one content folder, and the
    // number also ties the logged error to its own case.
    int index = 0;
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh engine for each case, so that Good and Play_Good from the case before cannot
        // stand in for this one's.
        sound = std::make_unique<SoundEngine>();
        const std::string name = "broken" + std::to_string(index++);
        // Only the opening brace so far; it is closed after the good entries are in.
        std::string json = std::string("{") + c.entries;
        // The good sound and event join the case's own sections, or come as sections of their own.
        auto add = [&](const char* section, const char* entry) {
            // Must match the spelling used in the table, with one space after the colon. For the
            // missing file case the key is found at 1 and is 11 characters long, so Good goes in
            // at 12, ahead of Gone. The container cycle case has no sounds list, so a whole
            // section is appended. Two sections of the same name would not do, as a JSON object
            // should hold each key once.
            const std::string key = std::string("\"") + section + "\": [";
            const auto at = json.find(key);
            if (at == std::string::npos) json += std::string(", ") + key + entry + "]";
            else json.insert(at + key.size(), std::string(entry) + ", ");
        };
        add("sounds", R"({"name": "Good", "file": "sfx/good.wav"})");
        add("events", R"({"name": "Play_Good", "actions": [{"play": "Good"}]})");
        json += "}";
        Engine::CapturingLogSink log;
        // Loading succeeds although an entry is broken; only a file that is no bank at all makes
        // it fail.
        ASSERT_TRUE(LoadBank(name, json)) << json;
        // The text for a failed check looks at the log first, because front() on an empty list is
        // undefined.
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, name + ".audiobank: " + c.message))
            << (log.Entries().empty() ? std::string("nothing logged") : log.Entries().front().message);
        // 0 is the id of a post that was not taken.
        ASSERT_NE(sound->PostEvent("Play_Good", nullptr), 0u);
        auto out = Render(0.2);
        // Good is a full-scale sine, so its peak is 0 dBFS. The first 0.05 seconds are left out of
        // the measure.
        EXPECT_NEAR(AudioTest::PeakDb(out, 0, 0.05, 0.2), 0, 0.05) << "the rest of the bank plays";
    }
}

// Deep and shared container graphs that hold no loop load whole, at once: the
// check looks at each container and child once, however many paths lead there.
TEST_F(BankReaderTest, DeepAndSharedContainersWithoutALoopAllLoad) {
    // The three shapes stress different things: 40 layers go past a depth of 32; in the 34 layers
    // of two, 2^33 paths lead from one top container to the last layer, far too many to walk one
    // by one; the chain of 5000 is about depth alone.
    const struct {
        const char* name;
        int layers;
        int width;  // containers per layer, each playing every one of the next layer
    } cases[] = {{"a chain deeper than 32", 40, 1}, {"34 layers, each shared by two above", 34, 2},
                 {"a long chain", 5000, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string containers;
        // Gives the name with its JSON quotes, such as "L0_1" for the second container of the top
        // layer, so it fits both as a name and as a child.
        auto named = [](int layer, int i) { return "\"L" + std::to_string(layer) + "_" + std::to_string(i) + "\""; };
        for (int layer = 0; layer < c.layers; ++layer)
            for (int i = 0; i < c.width; ++i) {
                // Every container lists the whole next layer. The last layer has none below it and
                // plays Good instead, once for each place, so no child is unknown.
                std::string children;
                for (int j = 0; j < c.width; ++j)
                    children += (j ? ", " : "") + (layer + 1 < c.layers ? named(layer + 1, j) : std::string("\"Good\""));
                containers += (containers.empty() ? "" : ", ") + std::string(R"({"name": )") + named(layer, i) +
                              R"(, "type": "random", "children": [)" + children + "]}";
            }
        // The stream is a temporary, closed at the end of the statement, so the text is on disk
        // before Load reads it. Each case overwrites the file of the one before.
        std::ofstream(root() / "deep.audiobank") << R"({"sounds": [{"name": "Good", "file": "sfx/good.wav"}], "containers": [)"
                                                 << containers << "]}";
        // Read directly, without an engine, so that the test can look at the list of errors and at
        // what the bank kept.
        auto bank = SoundBank::Load(root() / "deep.audiobank", "deep.audiobank", root());
        EXPECT_TRUE(bank->errors().empty()) << bank->errors().front();
        // With no errors, the count shows that nothing was dropped: 40 * 1, 34 * 2 = 68 and 5000 *
        // 1 containers.
        EXPECT_EQ(bank->containers.size(), static_cast<std::size_t>(c.layers * c.width));
    }
}

TEST_F(BankReaderTest, ALongLoopIsNamedByItsFirstContainersAndHowManyMore) {
    std::string containers;
    // C0 plays C1 and so on; (19 + 1) % 20 = 0 makes C19 play C0, which closes the loop.
    for (int i = 0; i < 20; ++i)
        containers += (i ? ", " : "") + std::string(R"({"name": "C)") + std::to_string(i) +
                      R"(", "type": "sequence", "children": ["C)" + std::to_string((i + 1) % 20) + R"("]})";
    std::ofstream(root() / "loop.audiobank") << R"({"containers": [)" << containers << "]}";
    auto bank = SoundBank::Load(root() / "loop.audiobank", "loop.audiobank", root());
    // Each container of the loop gets an error of its own, in the order of the bank, so index 3 is
    // the one for C3.
    ASSERT_EQ(bank->errors().size(), 20u);
    // Eight names are written out, C3 to C10; the other 20 - 8 = 12 are only counted, and the path
    // closes with the name it began with.
    EXPECT_EQ(bank->errors()[3],
              "loop.audiobank: container 'C3': leads back to itself through C3 -> C4 -> C5 -> C6 -> C7 -> C8 -> C9 -> C10 -> "
              "(12 more) -> C3");
    // Every container is part of the loop, so none is kept.
    EXPECT_TRUE(bank->containers.empty());
}

TEST_F(BankReaderTest, AFileThatIsNoBankIsRefusedAndNamed) {
    Engine::CapturingLogSink log;
    // Unlike a bank with broken entries, text that cannot be parsed leaves nothing to keep, and
    // the load itself fails.
    EXPECT_FALSE(LoadBank("notjson", "{ this is not json"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "notjson.audiobank: not valid JSON"));
    // The direct load reports BadContent for a missing file, where LoadBankInBackground gives
    // NotFound with the same message.
    const Engine::Status absent = sound->LoadBank(world->assets(), "absent.audiobank");
    EXPECT_EQ(absent.code(), Engine::ErrorCode::BadContent);
    EXPECT_EQ(absent.error(), "absent.audiobank: asset not found");
    // The error is logged as well as returned, so a caller that ignores the status still leaves a
    // trace.
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "absent.audiobank"));
}

TEST_F(BankReaderTest, TheProblemsAreKeptWithTheBankAndTheGoodEntriesRemain) {
    // One missing file causes two problems: Gone is refused, and then the action that plays Gone
    // has nothing to play.
    std::ofstream(root() / "mixed.audiobank") << R"({"sounds": [{"name": "Good", "file": "sfx/good.wav"},
        {"name": "Gone", "file": "sfx/gone.wav"}], "events": [{"name": "E", "actions": [{"play": "Gone"}, {"play": "Good"}]}]})";
    auto bank = SoundBank::Load(root() / "mixed.audiobank", "mixed.audiobank", root());
    ASSERT_EQ(bank->errors().size(), 2u);
    ASSERT_EQ(bank->sounds.size(), 1u);
    EXPECT_EQ(bank->sounds[0].name, "Good");
    ASSERT_EQ(bank->events.size(), 1u);
    // Only the action is dropped, not its event: of two actions, the one that plays Good stays.
    EXPECT_EQ(bank->events[0].actions.size(), 1u) << "the event keeps its good action";
}

// The bank shown in docs/architecture.md is a working bank.
TEST_F(BankReaderTest, TheDocumentedExampleLoadsWithoutAProblem) {
    // Read from the source tree, so a change to the document can fail this test without any change
    // to the code.
    std::ifstream doc(std::string(QF_SOURCE_DIR) + "/docs/architecture.md");
    const std::string text((std::istreambuf_iterator<char>(doc)), std::istreambuf_iterator<char>());
    // Found by the exact text of its heading; renaming the heading in the document means changing
    // it here too.
    const auto section = text.find("## Sound (`engine/audio/`)");
    ASSERT_NE(section, std::string::npos);
    // Searched from the heading on, so that a JSON block in an earlier section is not taken by
    // mistake.
    const auto start = text.find("```json\n", section);
    ASSERT_NE(start, std::string::npos);
    // 8 is the length of the opening fence: three backticks, json and the line break. Starting
    // after it keeps the search from finding the opening fence again.
    const auto end = text.find("```", start + 8);
    const std::string json = text.substr(start + 8, end - start - 8);
    const Engine::Json bank = Engine::Json::parse(json);
    // The document names sound files that the temporary folder lacks, so one is made for each.
    // Inside the loop, sound is a JSON entry and hides the fixture's engine of that name.
    for (const auto& sound : bank["sounds"])
        AudioTest::WriteSound(root() / sound["file"].get<std::string>(), AudioTest::Sine(2.0, 0.5));
    Engine::CapturingLogSink log;
    ASSERT_TRUE(LoadBank("documented", json));
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().message;
    // The example must go on defining Play_Footstep, or this post gets no id.
    EXPECT_NE(sound->PostEvent("Play_Footstep", nullptr), 0u);
}

TEST_F(BankReaderTest, LoadingTheSameBankTwiceAddsItOnce) {
    ASSERT_TRUE(LoadBank("once", R"({"sounds": [{"name": "Good", "file": "sfx/good.wav"}],
        "events": [{"name": "Play_Good", "actions": [{"play": "Good"}]}]})"));
    // Made after the first load, so that it hears the second one only.
    Engine::CapturingLogSink log;
    // Naming a bank that is already in succeeds and logs nothing, so callers need not keep track
    // of what they have loaded.
    EXPECT_TRUE(sound->LoadBank(world->assets(), "once.audiobank"));
    EXPECT_TRUE(log.Entries().empty());
    sound->PostEvent("Play_Good", nullptr);
    auto out = Render(0.2);
    EXPECT_NEAR(AudioTest::PeakDb(out, 0, 0.05, 0.2), 0, 0.05) << "one voice, not two";
}

}  // namespace
