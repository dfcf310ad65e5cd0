// The sound engine's settings, its commands to the mixer and its buses.
#include "engine/audio/sound_engine_impl.h"

#include <algorithm>
#include <string>

#include "engine/log/log.h"

namespace Engine::Audio {

namespace {
// The order fixes the indexes: "master" must stay first, as bus 0 is the parent of the others and
// the fallback in MixSoundOf.
constexpr const char* kStandardBuses[] = {"master", "music", "ambience", "effects", "voice"};
}  // namespace

// `settings` is declared first and so initialised first; the queues, streams, mixer and device are
// then sized from the checked values, not from `s`.
SoundEngineImpl::SoundEngineImpl(const SoundEngineSettings& s)
    : settings(Checked(s)), commands(static_cast<std::size_t>(settings.commandQueue)),
      notices(static_cast<std::size_t>(settings.notificationQueue)), streams(settings.streams, settings.sampleRate, settings.sampleRate),
      mixer(settings, streams, commands, notices),
      device(settings.sampleRate, settings.blockFrames, &SoundEngineImpl::RenderFromDevice, this) {
    for (const char* name : kStandardBuses) AddBus(name, 0, 0);
    // Pushed from high to low because Emitter takes from the back: with 3 emitters the list is 3,
    // 2, 1 and slot 1 goes out first.
    for (int slot = settings.emitters; slot >= 1; --slot) freeSlots.push_back(slot);
}

SoundEngineSettings SoundEngineImpl::Checked(SoundEngineSettings s) {
    s.sampleRate = std::clamp(s.sampleRate, 8000, 192000);
    s.blockFrames = std::clamp(s.blockFrames, 16, 4096);
    s.voices = std::max(1, s.voices);
    // Must follow the line above: clamp needs an upper bound of at least 1, which `voices` has
    // only once it is raised.
    s.audibleVoices = std::clamp(s.audibleVoices, 1, s.voices);
    s.emitters = std::max(1, s.emitters);
    s.commandQueue = std::max(64, s.commandQueue);
    s.notificationQueue = std::max(64, s.notificationQueue);
    s.streams = std::max(0, s.streams);
    return s;
}

bool SoundEngineImpl::Send(const Command& c) {
    if (commands.Push(c)) return true;
    if (!warnedFull) Log::Warning("Sound commands are dropped: the mixer is not keeping up (queue full)");
    warnedFull = true;
    return false;
}

int SoundEngineImpl::AddBus(const std::string& name, int parent, float volumeDb) {
    const int index = static_cast<int>(busNames.size());
    if (index >= kMaxBuses) {
        Log::Error("Sound bus '" + name + "' is one too many (at most " + std::to_string(kMaxBuses) + ")");
        return -1;
    }
    busNames.push_back(name);
    busIndex[IdOf(name)] = index;
    Command c;
    c.type = CommandType::AddBus;
    c.index = index;
    c.parent = parent;
    c.value = volumeDb;
    Send(c);
    return index;
}

// Gives -1 for an unknown id, so callers must check before using it as an index.
int SoundEngineImpl::BusOf(AudioId id) const {
    auto it = busIndex.find(id);
    return it == busIndex.end() ? -1 : it->second;
}

}  // namespace Engine::Audio
