/*
 * Looks the bubble up afresh at each activation and deactivation, so the speaker activated last
 * holds Target; without a manager or bubble both do nothing.
 */
#include "encounters/bubble_speaker.h"

#include "encounters/speech_bubbles.h"
#include "engine/core/world.h"
#include "engine/reflect/describe.h"
#include "story/dialog_manager.h"

namespace Quillfen::Encounters {

namespace {

SpeechBubbles* OtherBubble(const Engine::World& world) {
    Story::DialogManager* layout = world.FindFirst<Story::DialogManager>(true);
    return layout ? layout->OtherDialog.Get() : nullptr;
}

}  // namespace

void BubbleSpeaker::OnActivate() {
    if (SpeechBubbles* bubble = OtherBubble(world())) bubble->Target = entity();
}

void BubbleSpeaker::OnDeactivate() {
    SpeechBubbles* bubble = OtherBubble(world());
    // If A and then B activated, Target is B, and A's later deactivation leaves it alone.
    if (bubble && bubble->Target.Get() == entity().Get()) bubble->Target = nullptr;
}

void BubbleSpeaker::Describe(Engine::TypeBuilder<BubbleSpeaker>& t) { t.Base<Engine::Component>(); }

}  // namespace Quillfen::Encounters
