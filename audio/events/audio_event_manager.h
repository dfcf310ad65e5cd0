#pragma once
// The one place game events become sound: while active, each listener group
// of the storage listens to its game event and runs its actions on the
// world's sound engine; every frame the storage's game parameters are pushed.
// Without a sound engine in the world nothing is subscribed or pushed.
#include "audio/events/audio_event_manager_storage.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace Quillfen::Audio {

class AudioEventManager : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<AudioEventManager>& t);

    Engine::Ref<AudioEventManagerStorage> Storage;  ///< What to listen to and push.

    /// Appends every group to its event's Listeners, in array order.
    void Subscribe();
    /// Removes every group from its event's Listeners, in array order.
    void Unsubscribe();

    void OnSetup() override;
    void OnActivate() override { Subscribe(); }
    void OnDeactivate() override { Unsubscribe(); }
    void OnFrame() override;

private:
    bool subscribed = false;  ///< Whether the groups are on their events' lists.
};

}  // namespace Quillfen::Audio
