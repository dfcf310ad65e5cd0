/*
 * Forwards the first PlayHammerSounds call to a response and swallows the rest through a flag that
 * nothing here resets.
 */
#include "audio/reactive/audio_metal_hammer_emitter.h"

#include "engine/reflect/describe.h"

namespace Quillfen::Audio {

void AudioMetalHammerEmitter::Describe(Engine::TypeBuilder<AudioMetalHammerEmitter>& t) {
    t.Base<Engine::Component>();
    t.Field("PlayHammerSound", &AudioMetalHammerEmitter::PlayHammerSound);
    t.Field("soundHasBeenStarted", &AudioMetalHammerEmitter::soundHasBeenStarted);
    t.Method("PlayHammerSounds", &AudioMetalHammerEmitter::PlayHammerSounds);
}

void AudioMetalHammerEmitter::PlayHammerSounds() {
    if (soundHasBeenStarted) return;
    // Set before the response runs, so a response that calls back in returns at once.
    soundHasBeenStarted = true;
    PlayHammerSound.Invoke();
}

}  // namespace Quillfen::Audio
