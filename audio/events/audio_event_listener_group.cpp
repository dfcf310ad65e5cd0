#include "audio/events/audio_event_listener_group.h"

#include "engine/reflect/describe.h"

namespace Quillfen::Audio {

void AudioEventListenerGroup::Describe(Engine::TypeBuilder<AudioEventListenerGroup>& t) {
    t.Field("Event", &AudioEventListenerGroup::Event);
    t.Field("Actions", &AudioEventListenerGroup::Actions);
}

void AudioEventListenerGroup::OnEventRaised() {
    if (!sound) return;
    // By index: a response wired to an action's sound may edit the list.
    for (std::size_t i = 0; i < Actions.size(); ++i)
        if (AudioAction* action = Actions[i].Get()) action->Act(*sound);
}

}  // namespace Quillfen::Audio
