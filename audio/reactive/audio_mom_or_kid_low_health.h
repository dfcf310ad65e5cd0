#pragma once
// Low-health sounds of mother and child: while a health value is below the
// threshold its sound is posted once; once it is not, the sound is stopped
// with a one-second linear fade (every frame, which the sound engine folds
// into the one fade). The low state is selected while both are low and the
// normal state while neither is: the low flags follow the values each frame.
#include <string>

#include "audio/actions/sound_references.h"
#include "core/data/float_variable.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace Quillfen::Audio {

class AudioMomOrKidLowHealth : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<AudioMomOrKidLowHealth>& t);

    float threshold = 20;                        ///< Health below this (strictly) is low, in health units.
    std::string momLowHealthEvent;               ///< Sound of the mother's low health.
    std::string kidLowHealthEvent;               ///< Sound of the child's low health.
    StateReference lowHealthState;               ///< Selected while both are low.
    StateReference normalHealthState;            ///< Selected while neither is low.
    Engine::Ref<Data::FloatVariable> momHealth;  ///< The mother's health.
    Engine::Ref<Data::FloatVariable> kidHealth;  ///< The child's health.
    bool momHealthIsLow = false;                 ///< Whether the mother's health was low this frame.
    bool kidHealthIsLow = false;                 ///< Whether the child's health was low this frame.
    bool momLowHealthSoundPlaying = false;       ///< The mother's sound has been posted in this low phase.
    bool kidLowHealthSoundPlaying = false;       ///< The child's sound has been posted in this low phase.

    void OnFrame() override;
};

}  // namespace Quillfen::Audio
