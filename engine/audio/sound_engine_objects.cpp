// Emitters (scene objects that sounds play on) and the listener's pose.
#include "engine/audio/sound_engine_impl.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/log/log.h"

namespace Engine::Audio {

// Null stands for the global emitter. For an object not met before, `make` decides between
// creating an entry and returning null.
SoundEngineImpl::EmitterInfo* SoundEngineImpl::Emitter(const GameObject* object, bool make) {
    if (!object) return &global;
    auto it = emitterOf.find(object);
    if (it != emitterOf.end()) return &it->second;
    if (!make) return nullptr;
    EmitterInfo info;
    // Without a free slot the entry is still made, on the global slot, so the object keeps its own
    // switches. It stays on that slot until it is unregistered.
    if (freeSlots.empty()) {
        if (!warnedEmitters)
            Log::Warning("Sound emitters are all in use (" + std::to_string(settings.emitters) +
                         "); further objects sound from the listener");
        warnedEmitters = true;
    } else {
        info.slot = freeSlots.back();
        freeSlots.pop_back();
        Command reset;
        reset.type = CommandType::ResetEmitter;
        reset.emitter = info.slot;
        // Sent before the pose, so that the reset cannot undo the new position.
        Send(reset);
        SendPose(info.slot, object->placement().position());
    }
    return &emitterOf.emplace(object, std::move(info)).first->second;
}

void SoundEngineImpl::Unregister(const GameObject& object) {
    auto it = emitterOf.find(&object);
    if (it == emitterOf.end()) return;
    // The global slot is shared, so it is neither stopped nor put on the free list.
    if (it->second.slot != kGlobalEmitter) {
        Command stop;
        stop.type = CommandType::StopEmitter;
        stop.emitter = it->second.slot;
        Send(stop);
        // The next object may get this slot at once; its reset is queued behind the stop sent
        // above.
        freeSlots.push_back(it->second.slot);
    }
    emitterOf.erase(it);
    // The posts stay, so their end is still reported, but with a null object instead of a pointer
    // to a destroyed one.
    for (auto& [id, post] : posts)
        if (post.object == &object) post.object = nullptr;
}

void SoundEngineImpl::SendPose(int slot, Vector3 position) {
    Command c;
    c.type = CommandType::SetEmitterPose;
    c.emitter = slot;
    c.a = position;
    Send(c);
}

void SoundEngineImpl::SendListener(Vector3 position, Vector3 forward, Vector3 up) {
    Command c;
    c.type = CommandType::SetListener;
    c.a = position;
    c.b = forward;
    c.c = up;
    Send(c);
}

}  // namespace Engine::Audio
