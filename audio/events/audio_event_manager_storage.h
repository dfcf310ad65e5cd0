#pragma once
// What the audio event manager does: the game parameters it pushes every
// frame and the game events it turns into audio actions.
#include <vector>

#include "audio/actions/audio_rtpc.h"
#include "audio/events/audio_event_listener_group.h"
#include "core/data/game_object_variable.h"
#include "engine/asset/asset.h"
#include "engine/core/ref.h"

namespace Quillfen::Audio {

class AudioEventManagerStorage : public Engine::Asset {
public:
    static void Describe(Engine::TypeBuilder<AudioEventManagerStorage>& t);

    std::vector<Engine::Ref<AudioRTPC>> RTPCs;           ///< Pushed every frame, in order.
    std::vector<AudioEventListenerGroup> ListenerGroups; ///< Game-event-to-actions bindings, subscribed in order.
    Engine::Ref<Data::GameObjectVariable> ManagerObject;  ///< Filled with the manager's own object when it is created.
};

}  // namespace Quillfen::Audio
