#pragma once
// The sound of one spoken line: the speaker's and the emotion's switches on
// the sound object, then a wordless speech sound graded by the line's length.
// The four longer grades report their end, which plays the end sound;
// StopSpeech plays the break sound and leaves cutting the speech to it. The
// dialogue runner reaches it as its speech controller (Story::DialogSpeech).
#include <string>

#include "audio/actions/sound_references.h"
#include "story/dialog_speech.h"

namespace Engine::Audio { struct Notification; }

namespace Quillfen::Audio {

class AudioDialogueStartStopController : public Story::DialogSpeech {
public:
    static void Describe(Engine::TypeBuilder<AudioDialogueStartStopController>& t);

    SwitchReference MotherSwitch;             ///< Speaker switch for "mom".
    SwitchReference KidSwitch;                ///< Speaker switch for "kid".
    SwitchReference NeutralEmotionSwitch;     ///< Emotion switch for Neutral.
    SwitchReference AggressiveEmotionSwitch;  ///< Emotion switch for Aggressive.
    SwitchReference AnalyticalEmotionSwitch;  ///< Emotion switch for Analytical.
    SwitchReference PlayfulEmotionSwitch;     ///< Emotion switch for Playful.
    std::string DialogueLength1Event;         ///< Speech for lines shorter than 1.5.
    std::string DialogueLength2Event;         ///< Speech for lines from 1.5.
    std::string DialogueLength3Event;         ///< Speech for lines from 2.5.
    std::string DialogueLength4Event;         ///< Speech for lines from 5.
    std::string DialogueLength5Event;         ///< Speech for lines from 8.
    std::string DialogBreakEvent;             ///< Breaks off speech.
    std::string DialogEndEvent;               ///< Follows a speech sound of grade 2 to 5 when it ends.

    /// Voices one line: `character` "mom" or "kid" (exact), `length` in the scripts' unit (seconds).
    void StartSpeech(const std::string& character, Story::Emotion emotion, float length) override;
    /// Plays the break sound on the sound object.
    void StopSpeech() override;
    /// End of a graded speech sound: plays the end sound.
    void OnEventEnd(const Engine::Audio::Notification& info);
};

}  // namespace Quillfen::Audio
