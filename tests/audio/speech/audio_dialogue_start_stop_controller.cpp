// The sound of spoken lines: speaker and emotion switches, five length grades, end and break sounds.
#include "audio/speech/audio_dialogue_start_stop_controller.h"

#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "tests/audio/game_audio_fixture.h"

namespace GameAudioTest {
namespace {

using Quillfen::Audio::AudioDialogueStartStopController;
using Quillfen::Story::Emotion;

// Mother's voices sound at 300..600 Hz by emotion, the child's at 700..1100;
// grades 1 to 5 add 2000..4000 Hz, the end 5000 Hz, the break 5500 Hz.
class SpeechTest : public GameAudioFixture {
protected:
    // Wires each field to its own switch or event name, so a mix-up between two fields shows up as
    // a wrong tone. The body can use `speech` because its member initializer has already run.
    SpeechTest() {
        speech->MotherSwitch = {"Speaker", "Mom"};
        speech->KidSwitch = {"Speaker", "Kid"};
        speech->NeutralEmotionSwitch = {"Mood", "Neutral"};
        speech->AggressiveEmotionSwitch = {"Mood", "Aggressive"};
        speech->AnalyticalEmotionSwitch = {"Mood", "Analytical"};
        speech->PlayfulEmotionSwitch = {"Mood", "Playful"};
        speech->DialogueLength1Event = "Speech_L1";
        speech->DialogueLength2Event = "Speech_L2";
        speech->DialogueLength3Event = "Speech_L3";
        speech->DialogueLength4Event = "Speech_L4";
        speech->DialogueLength5Event = "Speech_L5";
        speech->DialogBreakEvent = "Speech_Break";
        speech->DialogEndEvent = "Speech_End";
        speech->SoundObject = Engine::Ref<Engine::GameObject>(&Object("Dialogue Runner"));
    }
    // True when the tone at `hz` is above -12 dB between `from` and `to`, in seconds from the
    // start of `r`. The default window leaves out the first and last 20 ms of a 0.3 s recording.
    bool Heard(const std::vector<float>& r, double hz, double from = 0.02, double to = 0.28) {
        return ToneDb(r, hz, from, to) > -12;
    }
    std::shared_ptr<AudioDialogueStartStopController> speech = Keep(std::make_shared<AudioDialogueStartStopController>());
    Engine::CapturingLogSink log;
};

TEST_F(SpeechTest, TheLineLengthChoosesTheGradeAndLongerGradesEndWithTheEndSound) {
    // The lengths sit on both sides of each limit: 1.5, 2.5, 5 and 8 s. A limit belongs to the
    // higher grade, so 2.4 s gives 2500 Hz and 2.5 s gives 3000 Hz. Only the first grade goes
    // without the end sound.
    struct Case {
        float length;
        double gradeHz;
        bool ends;
    } cases[] = {{0, 2000, false}, {1.4f, 2000, false}, {1.5f, 2500, true}, {2.4f, 2500, true}, {2.5f, 3000, true},
                 {4.9f, 3000, true}, {5, 3500, true},     {7.9f, 3500, true}, {8, 4000, true},    {30, 4000, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        speech->StartSpeech("mom", Emotion::Neutral, c.length);
        const std::vector<float> line = Frames(0.3);
        // All five grade tones are measured, so a second grade sounding along with the right one
        // fails too.
        for (double hz : {2000, 2500, 3000, 3500, 4000}) EXPECT_EQ(Heard(line, hz), hz == c.gradeHz) << hz << " Hz";
        const std::vector<float> after = Frames(0.4);  // the speech sound ended at 0.3 s
        // The window covers 0.35 to 0.55 s after the start of the speech.
        EXPECT_EQ(Heard(after, 5000, 0.05, 0.25), c.ends);
        // Together with the two recordings this puts 1.0 s between the starts of two cases, which
        // keeps the end sound of one out of the next.
        Frames(0.3);
    }
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(SpeechTest, SpeakerAndEmotionSwitchesChooseTheVoice) {
    // Each of the eight pairs has its own frequency, so one tone confirms both switches: 900 Hz
    // needs the child and the analytical emotion together.
    struct Case {
        const char* character;
        Emotion emotion;
        double hz;
    } cases[] = {{"mom", Emotion::Neutral, 300},   {"mom", Emotion::Aggressive, 400}, {"mom", Emotion::Analytical, 500},
                 {"mom", Emotion::Playful, 600},   {"kid", Emotion::Neutral, 700},    {"kid", Emotion::Aggressive, 800},
                 {"kid", Emotion::Analytical, 900}, {"kid", Emotion::Playful, 1100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.character << " " << static_cast<int>(c.emotion));
        // 2.5 s is the shortest line of grade 3, hence the 3000 Hz tone and the end sound below.
        speech->StartSpeech(c.character, c.emotion, 2.5f);
        const std::vector<float> line = Frames(0.3);
        EXPECT_TRUE(Heard(line, c.hz));
        EXPECT_TRUE(Heard(line, 3000));  // grade 3
        EXPECT_TRUE(Heard(Frames(0.4), 5000, 0.05, 0.25));
        Frames(0.3);
    }
}

TEST_F(SpeechTest, AnUnknownSpeakerOrEmotionIsLoggedAndTheRestStillPlays) {
    // Sets the switches the first case builds on: child and playful. The cases depend on their
    // order, because what a failed lookup leaves selected comes from the call before.
    speech->StartSpeech("kid", Emotion::Playful, 1);
    Frames(0.6);
    // The known half of each call still takes effect. "Mom" with Neutral keeps the child but
    // changes the mood, giving 700 Hz; "mom" with emotion 7 changes the speaker but keeps the
    // analytical mood of the second case, giving 500 Hz. The lookup is case-sensitive.
    struct Case {
        const char* character;
        Emotion emotion;
        const char* error;
        double voiceHz;  // what the object's switches still select
    } cases[] = {
        {"Mom", Emotion::Neutral, "Unknown character Mom", 700},           // the speaker stays the child
        {"mother", Emotion::Analytical, "Unknown character mother", 900},
        {"mom", static_cast<Emotion>(7), "Unknown emotion 7", 500},       // the emotion stays analytical
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        // Cleared for each case, so that the single entry expected below comes from this call.
        log.Clear();
        speech->StartSpeech(c.character, c.emotion, 1);
        const std::vector<float> line = Frames(0.3);
        // An assertion rather than an expectation, because the next lines index entry 0.
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].level, Engine::LogLevel::Error);
        EXPECT_EQ(log.Entries()[0].message, c.error);
        EXPECT_TRUE(Heard(line, c.voiceHz));
        EXPECT_TRUE(Heard(line, 2000));
        Frames(0.3);
    }
}

TEST_F(SpeechTest, StopSpeechPlaysTheBreakAndLeavesTheSpeechToIt) {
    speech->StartSpeech("kid", Emotion::Neutral, 3);
    // The break comes 0.1 s into the speech. The second window below ends at 0.18 s, which is 0.28
    // s after the speech began and still within its 0.3 s.
    Frames(0.1);
    speech->StopSpeech();
    const std::vector<float> broken = Frames(0.3);
    EXPECT_TRUE(Heard(broken, 5500, 0.02, 0.2));
    EXPECT_TRUE(Heard(broken, 3000, 0.02, 0.18));  // not stopped by code
}

TEST_F(SpeechTest, WithoutASoundObjectNothingPlaysAndNothingBreaks) {
    speech->SoundObject = nullptr;
    // With a sound object, 9 s would choose grade 5 and the stop would add the break sound; here
    // both calls must return without playing either.
    speech->StartSpeech("mom", Emotion::Neutral, 9);
    speech->StopSpeech();
    EXPECT_LT(AudioTest::PeakDb(Frames(0.3), 0, 0, 0.3), -90);
}

}  // namespace
}  // namespace GameAudioTest
