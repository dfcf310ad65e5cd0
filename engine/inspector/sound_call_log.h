#pragma once
// The sound engine's calls of the last frames, for the inspector: an observer
// that keeps the newest calls with the frame they were made in.
#include <cstdint>
#include <deque>
#include <string>

#include "engine/audio/sound_observer.h"

namespace Engine {

class World;

class SoundCallLog final : public Audio::SoundObserver {
public:
    static constexpr std::size_t kKept = 64;  ///< Calls kept, newest first.

    struct Entry {
        std::int64_t frame;  ///< World frame the call was made in.
        std::string text;    ///< "post Step on Mother", "state Mood = Calm", ...
        bool accepted;       ///< The engine knew the names.
    };

    explicit SoundCallLog(World& world) : world(world) {}
    void OnSoundCall(const Audio::SoundCall& call) override;
    const std::deque<Entry>& entries() const { return kept; }

private:
    World& world;
    std::deque<Entry> kept;
};

}  // namespace Engine
