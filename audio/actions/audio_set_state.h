#pragma once
// Selects a state of a state group (states are global).
#include "audio/actions/audio_action.h"
#include "audio/actions/sound_references.h"

namespace Quillfen::Audio {

class AudioSetState : public AudioAction {
public:
    static void Describe(Engine::TypeBuilder<AudioSetState>& t);

    StateReference State;  ///< The group and the state to select.

    void Act(Engine::Audio::SoundEngine& sound) override;
};

}  // namespace Quillfen::Audio
