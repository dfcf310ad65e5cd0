/*
 * Selects the authored state by handing its group and name to the sound engine; no target is
 * involved and the result is dropped.
 */
#include "audio/actions/audio_set_state.h"

#include "engine/audio/sound_engine.h"
#include "engine/reflect/describe.h"

namespace Quillfen::Audio {

void AudioSetState::Describe(Engine::TypeBuilder<AudioSetState>& t) {
    t.Base<AudioAction>();
    t.Field("State", &AudioSetState::State);
}

void AudioSetState::Act(Engine::Audio::SoundEngine& sound) { (void)sound.SetState(State.Group, State.State); }

}  // namespace Quillfen::Audio
