// Banks read on worker threads: added on the main thread once read, and the
// calls that named what they hold made then, in the order they came.
#include "engine/audio/sound_engine_impl.h"

#include <algorithm>
#include <chrono>
#include <exception>

#include "engine/content/content_error.h"
#include "engine/log/log.h"

namespace Engine::Audio {

void SoundEngineImpl::AdoptReadBanks() {
    bool added = false;
    for (auto it = pendingBanks.begin(); it != pendingBanks.end();) {
        if (it->bank.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            ++it;
            continue;
        }
        try {
            std::shared_ptr<SoundBank> bank = it->bank.get();
            for (const std::string& problem : bank->errors()) Log::Error(problem);
            bankPaths.insert(it->path);
            AddBank(std::move(bank));
        } catch (const ContentError& error) {
            Log::Error(error.what());
        } catch (const std::exception& error) {
            Log::Error(it->path + ": cannot be loaded (" + error.what() + ")");
        }
        it = pendingBanks.erase(it);
        added = true;
    }
    if (!added) return;
    // Made again from the start: a call that still names nothing known waits anew, and so do those after it.
    std::vector<Waiting> calls = std::move(waiting);
    waiting.clear();
    for (Waiting& w : calls) w.call();
}

PlayingId SoundEngineImpl::PostOrWait(AudioId id, std::string shownName, const GameObject* object, std::uint32_t flags,
                                      NotificationCallback callback, PlayingId reserved) {
    if (!MustWait(events.count(id) > 0)) return PostEvent(id, shownName, object, flags, std::move(callback), reserved);
    const PlayingId playing = reserved ? reserved : NextPlaying();
    Wait(object, [this, id, name = std::move(shownName), object, flags, callback = std::move(callback), playing]() mutable {
        PostOrWait(id, std::move(name), object, flags, std::move(callback), playing);
    });
    return playing;
}

void SoundEngineImpl::DropWaiting(const GameObject& object) {
    std::erase_if(waiting, [&](const Waiting& w) { return w.object == &object; });
}

}  // namespace Engine::Audio
