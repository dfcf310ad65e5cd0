#pragma once
// The state behind SoundEngine, on the main thread: the banks' names and ids,
// the mixer's sounds, the emitters, the posts awaiting their notices, the game
// parameters and states. Its parts live in files by concern:
// sound_engine_impl.cpp (settings, commands, buses), sound_engine_banks.cpp,
// sound_engine_objects.cpp (emitters and the listener), sound_engine_events.cpp
// (posts, containers, stops), sound_engine_parameters.cpp (game parameters,
// states, triggers, meters), sound_engine_notifications.cpp.
// Private to engine/audio.
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/audio/mixer.h"
#include "engine/audio/sound_bank.h"
#include "engine/audio/sound_engine.h"
#include "engine/audio/stream_pool.h"

namespace Engine::Audio {

class SoundEngineImpl {
public:
    explicit SoundEngineImpl(const SoundEngineSettings& s);
    static SoundEngineSettings Checked(SoundEngineSettings s);
    static void RenderFromDevice(void* self, float* out) { static_cast<SoundEngineImpl*>(self)->mixer.RenderBlock(out); }

    /// False (said once) when the mixer's queue is full and the command is dropped.
    bool Send(const Command& c);

    // Buses ---------------------------------------------------------------
    int AddBus(const std::string& name, int parent, float volumeDb);
    int BusOf(AudioId id) const;

    // Banks ---------------------------------------------------------------
    void AddBank(std::shared_ptr<const SoundBank> bank);
    void AddBankBuses(const SoundBank& bank, const std::string& where);
    void AddBankParameters(const SoundBank& bank, const std::string& where);
    void AddBankSounds(const SoundBank& bank, const std::string& where);
    std::unique_ptr<MixSound> MixSoundOf(const SoundBank& bank, const Sound& s) const;
    // Containers, events, state and switch groups, triggers: entered by id.
    void AddBankLookups(const SoundBank& bank, const std::string& where);

    // Objects -------------------------------------------------------------
    struct EmitterInfo {
        int slot = kGlobalEmitter;
        bool posedByHand = false;
        std::unordered_map<AudioId, AudioId> switches;
        std::unordered_map<AudioId, float> parameters;
    };
    EmitterInfo* Emitter(const GameObject* object, bool make);
    void Unregister(const GameObject& object);
    void SendPose(int slot, Vector3 position);
    void SendListener(Vector3 position, Vector3 forward, Vector3 up);

    // Events --------------------------------------------------------------
    struct Post {
        NotificationCallback callback;
        std::uint32_t flags = 0;
        const GameObject* object = nullptr;
        AudioId event = 0;
        int voices = 0;
    };
    /// Posts now; `reserved` is the PlayingId handed out when the post had to wait (0: a new one).
    PlayingId PostEvent(AudioId id, std::string_view shownName, const GameObject* object, std::uint32_t flags,
                        NotificationCallback callback, PlayingId reserved = 0);
    PlayingId NextPlaying();
    /// Posts now, or waits (sound_engine_background.cpp) keeping the PlayingId it hands out.
    PlayingId PostOrWait(AudioId id, std::string shownName, const GameObject* object, std::uint32_t flags,
                         NotificationCallback callback, PlayingId reserved = 0);

    // Starts the sound that `id` (a sound or a container) picks; the voices started.
    int Play(AudioId id, EmitterInfo& emitter, PlayingId playing, AudioId event, std::uint32_t flags);
    const MixSound* Pick(AudioId id, EmitterInfo& emitter, int depth);
    void StopEvent(AudioId event, int slot, int fadeMs, FadeCurve curve);
    std::uint32_t Frames(int ms) const;

    // Parameters, states, triggers -----------------------------------------
    struct ParameterInfo {
        const GameParameter* parameter = nullptr;
        int index = 0;
        float global = 0;
    };
    void SendParameter(int index, float value, int slot);
    bool SetParameter(AudioId id, std::string_view shownName, float value, const GameObject* object);
    bool GetParameter(AudioId id, float& value, const GameObject* object) const;
    float LevelDb(int bus) const;

    struct GroupState {
        const StateGroup* group = nullptr;
        AudioId current = 0;
    };
    bool SetState(AudioId group, AudioId state);

    // The buses that `changed` affects take the sum of every group's selected
    // state on them (volume in dB; the lowest low-pass cut-off).
    void ApplyStates(const StateGroup& changed, std::uint32_t frames);
    bool PostTrigger(AudioId id, std::string_view shownName, const GameObject* object);

    // Notifications --------------------------------------------------------
    void Deliver();
    void Finish(PlayingId id, std::uint64_t frame);

    /// True the first time a name is found unknown: each is said once, not every frame.
    bool FirstTime(AudioId unknown) { return warnedUnknown.insert(unknown).second; }

    std::string Shown(std::string_view name, AudioId id) const;

    struct Playable {
        const MixSound* sound = nullptr;
        const Container* container = nullptr;
    };
    struct ContainerState {
        int last = -1;
        int next = 0;
    };
    SoundEngineSettings settings;
    SpscQueue<Command> commands;
    SpscQueue<Notice> notices;
    StreamPool streams;
    Mixer mixer;
    AudioDevice device;
    bool warnedFull = false, warnedEmitters = false, warnedLostNotices = false, saidSilent = false;
    std::set<AudioId> warnedUnknown;
    double offlineOwed = 0;            // frames of play time not yet mixed offline
    std::vector<float> offlineBlock;
    std::vector<std::shared_ptr<const SoundBank>> banks;
    std::set<const SoundBank*> bankSet;
    std::vector<std::unique_ptr<MixSound>> mixSounds;
    std::unordered_map<AudioId, Playable> playables;
    std::unordered_map<AudioId, ContainerState> containerStates;
    std::unordered_map<AudioId, const Event*> events;
    std::unordered_map<AudioId, ParameterInfo> parameters;
    std::map<AudioId, GroupState> stateGroups;
    std::unordered_map<AudioId, const SwitchGroup*> switchGroups;
    std::unordered_map<AudioId, const Trigger*> triggers;
    std::vector<std::string> busNames;
    std::unordered_map<AudioId, int> busIndex;
    int nextParameter = 0;
    EmitterInfo global;
    std::unordered_map<const GameObject*, EmitterInfo> emitterOf;
    std::vector<int> freeSlots;
    const GameObject* listener = nullptr;
    std::map<PlayingId, Post> posts;  // node-based: callbacks may post while one is being read
    std::vector<PlayingId> endedAtOnce, endingNow;
    PlayingId nextPlaying = 1;

    // Banks read in the background (sound_engine_background.cpp) ----------
    struct PendingBank {
        std::string path;                                     ///< As asked for.
        std::future<std::shared_ptr<SoundBank>> bank;         ///< Read on a worker thread.
    };
    struct Waiting {
        const GameObject* object = nullptr;  ///< Dropped when it is destroyed; null for none.
        std::function<void()> call;          ///< The call, made again once the banks are in.
    };
    /// A call naming something `known` or not must wait: banks are still being read
    /// and it names what none loaded holds, or calls before it wait already.
    bool MustWait(bool known) const { return !waiting.empty() || (!known && !pendingBanks.empty()); }
    void Wait(const GameObject* object, std::function<void()> call) { waiting.push_back({object, std::move(call)}); }
    /// Adds the banks that are read, then makes the waiting calls in order.
    void AdoptReadBanks();
    void DropWaiting(const GameObject& object);
    std::vector<PendingBank> pendingBanks;
    std::vector<Waiting> waiting;
    std::set<std::string, std::less<>> bankPaths;  ///< Of every bank added, so none is read twice.
    std::minstd_rand random{20261224u};
};

}  // namespace Engine::Audio
