/*
 * Describes speech assets by their base alone; SoundObject stays unreflected because the runner
 * sets it when it wakes.
 */
#include "story/dialog_speech.h"

#include "engine/reflect/describe.h"

namespace Quillfen::Story {

void DialogSpeech::Describe(Engine::TypeBuilder<DialogSpeech>& t) { t.Base<Engine::Asset>(); }

}  // namespace Quillfen::Story
