/*
 * Turns one dialogue line into sound engine calls on SoundObject: two switch settings, then one
 * posted event picked by the line's length. StartSpeech leaves no record of what is playing; the
 * longer grades instead hand the engine a callback that leads to OnEventEnd and its closing sound.
 * The three entry points each look up the object and its world's sound engine anew, and without
 * either of them they post nothing.
 */
#include "audio/speech/audio_dialogue_start_stop_controller.h"

#include "engine/audio/sound_engine.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/reflect/describe.h"

namespace Quillfen::Audio {
namespace {

Engine::Audio::SoundEngine* SoundOf(const Engine::GameObject* object) {
    return object ? object->world().GetSystem<Engine::Audio::SoundEngine>() : nullptr;
}

}  // namespace

void AudioDialogueStartStopController::Describe(Engine::TypeBuilder<AudioDialogueStartStopController>& t) {
    t.Base<Story::DialogSpeech>();
    t.Field("MotherSwitch", &AudioDialogueStartStopController::MotherSwitch);
    t.Field("KidSwitch", &AudioDialogueStartStopController::KidSwitch);
    t.Field("NeutralEmotionSwitch", &AudioDialogueStartStopController::NeutralEmotionSwitch);
    t.Field("AggressiveEmotionSwitch", &AudioDialogueStartStopController::AggressiveEmotionSwitch);
    t.Field("AnalyticalEmotionSwitch", &AudioDialogueStartStopController::AnalyticalEmotionSwitch);
    t.Field("PlayfulEmotionSwitch", &AudioDialogueStartStopController::PlayfulEmotionSwitch);
    t.Field("DialogueLength1Event", &AudioDialogueStartStopController::DialogueLength1Event);
    t.Field("DialogueLength2Event", &AudioDialogueStartStopController::DialogueLength2Event);
    t.Field("DialogueLength3Event", &AudioDialogueStartStopController::DialogueLength3Event);
    t.Field("DialogueLength4Event", &AudioDialogueStartStopController::DialogueLength4Event);
    t.Field("DialogueLength5Event", &AudioDialogueStartStopController::DialogueLength5Event);
    t.Field("DialogBreakEvent", &AudioDialogueStartStopController::DialogBreakEvent);
    t.Field("DialogEndEvent", &AudioDialogueStartStopController::DialogEndEvent);
    t.Method("StopSpeech", &AudioDialogueStartStopController::StopSpeech);
}

// Both switches are set before the event is posted, so the speech starts with speaker and emotion
// in place. An unknown character or emotion is logged and leaves its switch as it was, but the
// speech still plays. For example "mom", Playful and 3.0 select MotherSwitch and
// PlayfulEmotionSwitch, then post DialogueLength3Event with an end callback.
void AudioDialogueStartStopController::StartSpeech(const std::string& character, Story::Emotion emotion, float length) {
    const Engine::GameObject* object = SoundObject.Get();
    Engine::Audio::SoundEngine* sound = SoundOf(object);
    auto select = [&](const SwitchReference& s) {
        if (sound && object) (void)sound->SetSwitch(s.Group, s.Switch, *object);
    };

    if (character == "mom") select(MotherSwitch);
    else if (character == "kid") select(KidSwitch);
    else Engine::Log::Error("Unknown character " + character, object);

    switch (emotion) {
    case Story::Emotion::Neutral: select(NeutralEmotionSwitch); break;
    case Story::Emotion::Aggressive: select(AggressiveEmotionSwitch); break;
    case Story::Emotion::Analytical: select(AnalyticalEmotionSwitch); break;
    case Story::Emotion::Playful: select(PlayfulEmotionSwitch); break;
    default:  // only values without a name reach here
        Engine::Log::Error("Unknown emotion " + std::to_string(static_cast<int>(emotion)), object);
    }

    // The limits are tested from the longest down, so the first match is the right grade and a
    // limit belongs to the grade it opens: 5 gives grade 4, 4.9 gives grade 3. Negative lengths
    // and NaN fail each test and stay at grade 1.
    const std::string* graded = &DialogueLength1Event;
    if (length >= 8) graded = &DialogueLength5Event;
    else if (length >= 5) graded = &DialogueLength4Event;
    else if (length >= 2.5f) graded = &DialogueLength3Event;
    else if (length >= 1.5f) graded = &DialogueLength2Event;
    // Comes after the checks above, so a bad character or emotion is logged even where there is no
    // sound engine.
    if (!sound) return;
    // Compares addresses, not text, so the grade is still known when two fields hold the same
    // event name.
    if (graded == &DialogueLength1Event) sound->PostEvent(*graded, object);
    else
        sound->PostEvent(*graded, object, Engine::Audio::NotifyEndOfEvent,
                         [this](const Engine::Audio::Notification& n) { OnEventEnd(n); });
}

// The notification's content is not read, so the end sound is the same for grades 2 to 5.
void AudioDialogueStartStopController::OnEventEnd(const Engine::Audio::Notification&) {
    const Engine::GameObject* object = SoundObject.Get();
    if (Engine::Audio::SoundEngine* sound = SoundOf(object)) sound->PostEvent(DialogEndEvent, object);
}

void AudioDialogueStartStopController::StopSpeech() {
    const Engine::GameObject* object = SoundObject.Get();
    if (Engine::Audio::SoundEngine* sound = SoundOf(object)) sound->PostEvent(DialogBreakEvent, object);
}

}  // namespace Quillfen::Audio
