#pragma once
// Voiced speech, as the dialogue runner sees it: the audio side derives its
// speech controller asset from this, and the runner starts and breaks speech
// only through these calls.
#include <string>

#include "engine/asset/asset.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "story/emotion.h"

namespace Quillfen::Story {

class DialogSpeech : public Engine::Asset {
public:
    static void Describe(Engine::TypeBuilder<DialogSpeech>& t);

    Engine::Ref<Engine::GameObject> SoundObject;  ///< Where speech sounds play; set by the latest dialogue runner.

    /// Starts one spoken line: `character` as the script wrote it, `length` in seconds.
    virtual void StartSpeech(const std::string& character, Emotion emotion, float length) = 0;
    /// Breaks the speech that is playing.
    virtual void StopSpeech() = 0;
};

}  // namespace Quillfen::Story
