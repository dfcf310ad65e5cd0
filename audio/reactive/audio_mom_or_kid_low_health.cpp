/*
 * Compares two health values with a threshold each frame and drives a looping decision for each
 * speaker: post or stop its event, then perhaps select a shared state. OnFrame refreshes both
 * flags before either Step runs, because each step also reads the other speaker's flag. The
 * playing flags carry over between frames.
 */
#include "audio/reactive/audio_mom_or_kid_low_health.h"

#include "engine/audio/sound_engine.h"
#include "engine/core/world.h"
#include "engine/reflect/describe.h"

namespace Quillfen::Audio {
namespace {

// One speaker's step: post once per low phase, else stop with a 1 s fade;
// then the state the other speaker's flag allows.
void Step(Engine::Audio::SoundEngine& sound, const Engine::GameObject& self, bool low, const std::string& event,
          bool& playing, bool otherIsLow, const StateReference& lowState, const StateReference& normalState) {
    if (low) {
        // OnFrame repeats this step every frame, so without the flag the event would be posted
        // again on each one.
        if (!playing) {
            sound.PostEvent(event, &self);
            playing = true;
        }
        // The low state needs both speakers low and the normal state needs neither low. With just
        // one of them low, neither step selects anything and the last state stays.
        if (otherIsLow) (void)sound.SetState(lowState.Group, lowState.State);
    } else {
        sound.StopEvent(event, &self, 1000, Engine::Audio::FadeCurve::Linear);
        // Lets the next low phase post the event again.
        playing = false;
        if (!otherIsLow) (void)sound.SetState(normalState.Group, normalState.State);
    }
}

}  // namespace

void AudioMomOrKidLowHealth::Describe(Engine::TypeBuilder<AudioMomOrKidLowHealth>& t) {
    t.Base<Engine::Component>();
    t.Field("threshold", &AudioMomOrKidLowHealth::threshold);
    t.Field("momLowHealthEvent", &AudioMomOrKidLowHealth::momLowHealthEvent);
    t.Field("kidLowHealthEvent", &AudioMomOrKidLowHealth::kidLowHealthEvent);
    t.Field("lowHealthState", &AudioMomOrKidLowHealth::lowHealthState);
    t.Field("normalHealthState", &AudioMomOrKidLowHealth::normalHealthState);
    t.Field("momHealth", &AudioMomOrKidLowHealth::momHealth);
    t.Field("kidHealth", &AudioMomOrKidLowHealth::kidHealth);
    t.Field("momHealthIsLow", &AudioMomOrKidLowHealth::momHealthIsLow);
    t.Field("kidHealthIsLow", &AudioMomOrKidLowHealth::kidHealthIsLow);
    t.Field("momLowHealthSoundPlaying", &AudioMomOrKidLowHealth::momLowHealthSoundPlaying);
    t.Field("kidLowHealthSoundPlaying", &AudioMomOrKidLowHealth::kidLowHealthSoundPlaying);
}

void AudioMomOrKidLowHealth::OnFrame() {
    auto* sound = world().GetSystem<Engine::Audio::SoundEngine>();
    const Data::FloatVariable* mom = momHealth.Get();
    const Data::FloatVariable* kid = kidHealth.Get();
    if (!sound) return;
    // Both flags first, so each speaker's step sees the other's value of this frame.
    if (mom) momHealthIsLow = mom->Value < threshold;
    // The comparison is strict: with a threshold of 20, a health of 20 is not low and 19.9 is.
    if (kid) kidHealthIsLow = kid->Value < threshold;
    const Engine::GameObject& self = *entity().Get();
    if (mom)
        Step(*sound, self, momHealthIsLow, momLowHealthEvent, momLowHealthSoundPlaying, kidHealthIsLow, lowHealthState,
             normalHealthState);
    // A speaker without a health variable skips its step and keeps its old flag, which the other
    // speaker's step still reads.
    if (kid)
        Step(*sound, self, kidHealthIsLow, kidLowHealthEvent, kidLowHealthSoundPlaying, momHealthIsLow, lowHealthState,
             normalHealthState);
}

}  // namespace Quillfen::Audio
