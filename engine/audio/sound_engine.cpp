// The main-thread side of the sound engine: names to ids, banks to the
// mixer's sounds, events to voices, containers to the sound they pick, states
// to bus levels; the mixer's notices back to the posts' callbacks.
#include "engine/audio/sound_engine.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <set>
#include <unordered_map>

#include "engine/asset/asset_database.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/mixer.h"
#include "engine/audio/sound_bank.h"
#include "engine/audio/stream_pool.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/content/content_error.h"

namespace Engine::Audio {
namespace {
constexpr const char* kStandardBuses[] = {"master", "music", "ambience", "effects", "voice"};
constexpr int kMaxContainerDepth = 16;
}  // namespace

class SoundEngineImpl {
public:
    explicit SoundEngineImpl(const SoundEngineSettings& s)
        : settings(Checked(s)), commands(static_cast<std::size_t>(settings.commandQueue)),
          notices(static_cast<std::size_t>(settings.notificationQueue)), streams(settings.streams, settings.sampleRate, settings.sampleRate),
          mixer(settings, streams, commands, notices),
          device(settings.sampleRate, settings.blockFrames, &SoundEngineImpl::RenderFromDevice, this) {
        for (const char* name : kStandardBuses) AddBus(name, 0, 0);
        for (int slot = settings.emitters; slot >= 1; --slot) freeSlots.push_back(slot);
    }

    static SoundEngineSettings Checked(SoundEngineSettings s) {
        s.sampleRate = std::clamp(s.sampleRate, 8000, 192000);
        s.blockFrames = std::clamp(s.blockFrames, 16, 4096);
        s.voices = std::max(1, s.voices);
        s.audibleVoices = std::clamp(s.audibleVoices, 1, s.voices);
        s.emitters = std::max(1, s.emitters);
        s.commandQueue = std::max(64, s.commandQueue);
        s.notificationQueue = std::max(64, s.notificationQueue);
        s.streams = std::max(0, s.streams);
        return s;
    }

    static void RenderFromDevice(void* self, float* out) { static_cast<SoundEngineImpl*>(self)->mixer.RenderBlock(out); }

    /// False (said once) when the mixer's queue is full and the command is dropped.
    bool Send(const Command& c) {
        if (commands.Push(c)) return true;
        if (!warnedFull) Log::Warning("Sound commands are dropped: the mixer is not keeping up (queue full)");
        warnedFull = true;
        return false;
    }

    // Buses ---------------------------------------------------------------
    int AddBus(const std::string& name, int parent, float volumeDb) {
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
    int BusOf(AudioId id) const {
        auto it = busIndex.find(id);
        return it == busIndex.end() ? -1 : it->second;
    }

    // Banks ---------------------------------------------------------------
    void AddBank(std::shared_ptr<const SoundBank> bank) {
        if (!bank || !bankSet.insert(bank.get()).second) return;
        const std::string where = bank->path().empty() ? std::string("sound bank") : bank->path();
        if (bank->sampleRate != settings.sampleRate) {
            Log::Error(where + ": decoded at " + std::to_string(bank->sampleRate) + " Hz, the engine mixes at " +
                       std::to_string(settings.sampleRate) + " Hz");
            return;
        }
        banks.push_back(bank);
        auto twice = [&](const char* kind, const std::string& name) {
            Log::Warning(where + ": " + kind + " '" + name + "' is already loaded from another bank; this one is ignored");
        };
        for (const BusInfo& b : bank->buses) {
            if (busIndex.count(b.id)) twice("bus", b.name);
            else AddBus(b.name, BusOf(b.parent), b.volumeDb);
        }
        for (const GameParameter& p : bank->parameters) {
            if (parameters.count(p.id)) { twice("game parameter", p.name); continue; }
            if (nextParameter >= kMaxGameParameters) {
                Log::Error(where + ": game parameter '" + p.name + "' is one too many");
                continue;
            }
            ParameterInfo info{&p, nextParameter++, p.defaultValue};
            parameters[p.id] = info;
            if (!p.meterBus) SendParameter(info.index, p.defaultValue, -1);
        }
        for (const Sound& s : bank->sounds) {
            if (playables.count(s.id)) { twice("sound", s.name); continue; }
            auto ms = std::make_unique<MixSound>();
            ms->sound = &s;
            ms->samples = s.samples.get();
            ms->bus = std::max(0, BusOf(s.bus));
            ms->sendBus = s.sendBus ? BusOf(s.sendBus) : -1;
            ms->attenuation = s.attenuation >= 0 ? &bank->attenuations[static_cast<std::size_t>(s.attenuation)] : nullptr;
            for (const ParameterCurve& c : s.curves) {
                auto p = parameters.find(c.parameter);
                if (p == parameters.end()) continue;
                ms->curves.push_back({p->second.index, c.target, &c.curve});
            }
            playables[s.id] = {ms.get(), nullptr};
            mixSounds.push_back(std::move(ms));
        }
        for (const Container& c : bank->containers) {
            if (playables.count(c.id)) { twice("container", c.name); continue; }
            playables[c.id] = {nullptr, &c};
        }
        for (const Event& e : bank->events) {
            if (events.count(e.id)) { twice("event", e.name); continue; }
            events[e.id] = &e;
        }
        for (const StateGroup& g : bank->states) {
            if (stateGroups.count(g.id)) { twice("state group", g.name); continue; }
            stateGroups[g.id] = {&g, g.defaultState};
            ApplyStates(g, 0);
        }
        for (const SwitchGroup& g : bank->switches) {
            if (switchGroups.count(g.id)) { twice("switch group", g.name); continue; }
            switchGroups[g.id] = &g;
        }
        for (const Trigger& t : bank->triggers) {
            if (triggers.count(t.id)) { twice("trigger", t.name); continue; }
            triggers[t.id] = &t;
        }
    }

    // Objects -------------------------------------------------------------
    struct EmitterInfo {
        int slot = kGlobalEmitter;
        bool posedByHand = false;
        std::unordered_map<AudioId, AudioId> switches;
        std::unordered_map<AudioId, float> parameters;
    };

    EmitterInfo* Emitter(const GameObject* object, bool make) {
        if (!object) return &global;
        auto it = emitterOf.find(object);
        if (it != emitterOf.end()) return &it->second;
        if (!make) return nullptr;
        EmitterInfo info;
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
            Send(reset);
            SendPose(info.slot, object->placement().position());
        }
        return &emitterOf.emplace(object, std::move(info)).first->second;
    }

    void Unregister(const GameObject& object) {
        auto it = emitterOf.find(&object);
        if (it == emitterOf.end()) return;
        if (it->second.slot != kGlobalEmitter) {
            Command stop;
            stop.type = CommandType::StopEmitter;
            stop.emitter = it->second.slot;
            Send(stop);
            freeSlots.push_back(it->second.slot);
        }
        emitterOf.erase(it);
        for (auto& [id, post] : posts)
            if (post.object == &object) post.object = nullptr;
    }

    void SendPose(int slot, Vector3 position) {
        Command c;
        c.type = CommandType::SetEmitterPose;
        c.emitter = slot;
        c.a = position;
        Send(c);
    }

    void SendListener(Vector3 position, Vector3 forward, Vector3 up) {
        Command c;
        c.type = CommandType::SetListener;
        c.a = position;
        c.b = forward;
        c.c = up;
        Send(c);
    }

    // Events --------------------------------------------------------------
    struct Post {
        NotificationCallback callback;
        std::uint32_t flags = 0;
        const GameObject* object = nullptr;
        AudioId event = 0;
        int voices = 0;
    };

    PlayingId PostEvent(AudioId id, std::string_view shownName, const GameObject* object, std::uint32_t flags,
                        NotificationCallback callback) {
        auto it = events.find(id);
        if (it == events.end()) {
            if (FirstTime(id)) Log::Warning("Sound event '" + Shown(shownName, id) + "' is not in any loaded bank");
            return 0;
        }
        EmitterInfo& emitter = *Emitter(object, true);
        const PlayingId playing = nextPlaying++;
        if (nextPlaying == 0) nextPlaying = 1;
        int voices = 0;
        for (const Action& a : it->second->actions) {
            switch (a.kind) {
            case ActionKind::Play: voices += Play(a.target, emitter, playing, id, flags); break;
            case ActionKind::Stop: StopEvent(a.target, emitter.slot, a.fadeMs, a.curve); break;
            case ActionKind::SetState: SetState(a.target, a.value); break;
            case ActionKind::SetSwitch: emitter.switches[a.target] = a.value; break;
            case ActionKind::Trigger: PostTrigger(a.target, {}, object); break;
            }
        }
        if (callback && (flags & (NotifyMarker | NotifyEndOfEvent))) {
            Post& post = posts[playing];
            post.callback = std::move(callback);
            post.flags = flags;
            post.object = object;
            post.event = id;
            post.voices = voices;
            // Nothing to play: the event has ended as soon as it was posted.
            if (voices == 0) endedAtOnce.push_back(playing);
        }
        return playing;
    }

    // Starts the sound that `id` (a sound or a container) picks; the voices started.
    int Play(AudioId id, EmitterInfo& emitter, PlayingId playing, AudioId event, std::uint32_t flags) {
        const MixSound* sound = Pick(id, emitter, 0);
        if (!sound) return 0;
        Command c;
        c.type = CommandType::StartVoice;
        c.sound = sound;
        c.playing = playing;
        c.event = event;
        c.emitter = emitter.slot;
        c.flags = flags;
        if (sound->sound->stream) {
            c.stream = streams.Open(sound->sound->fullPath, sound->sound->loop);
            if (c.stream < 0) {
                Log::Warning("Sound '" + sound->sound->name + "' cannot stream now (every stream busy, or '" +
                             sound->sound->file + "' unreadable)");
                return 0;
            }
        }
        if (Send(c)) return 1;
        if (c.stream >= 0) streams.Release(c.stream);  // the voice will never give it back
        return 0;
    }

    const MixSound* Pick(AudioId id, EmitterInfo& emitter, int depth) {
        auto it = playables.find(id);
        if (it == playables.end() || depth > kMaxContainerDepth) return nullptr;
        if (it->second.sound) return it->second.sound;
        const Container& c = *it->second.container;
        ContainerState& state = containerStates[id];
        std::size_t pick = 0;
        switch (c.kind) {
        case ContainerKind::Random: {
            const bool avoid = c.avoidRepeat && c.children.size() > 1 && state.last >= 0;
            float total = 0;
            for (std::size_t i = 0; i < c.children.size(); ++i)
                if (!avoid || static_cast<int>(i) != state.last) total += c.weights[i];
            float roll = std::uniform_real_distribution<float>(0.0f, total)(random);
            pick = c.children.size();
            for (std::size_t i = 0; i < c.children.size(); ++i) {
                if (avoid && static_cast<int>(i) == state.last) continue;
                pick = i;
                roll -= c.weights[i];
                if (roll < 0) break;
            }
            break;
        }
        case ContainerKind::Sequence: pick = static_cast<std::size_t>(state.next++) % c.children.size(); break;
        case ContainerKind::Switch: {
            auto sw = emitter.switches.find(c.switchGroup);
            AudioId value = sw != emitter.switches.end() ? sw->second : c.defaultSwitch;
            auto at = std::find(c.switchValues.begin(), c.switchValues.end(), value);
            if (at == c.switchValues.end()) at = std::find(c.switchValues.begin(), c.switchValues.end(), c.defaultSwitch);
            if (at == c.switchValues.end()) return nullptr;
            pick = static_cast<std::size_t>(at - c.switchValues.begin());
            break;
        }
        }
        state.last = static_cast<int>(pick);
        return Pick(c.children[pick], emitter, depth + 1);
    }

    void StopEvent(AudioId event, int slot, int fadeMs, FadeCurve curve) {
        Command c;
        c.type = CommandType::StopEvent;
        c.event = event;
        c.emitter = slot;
        c.frames = Frames(fadeMs);
        c.curve = curve;
        Send(c);
    }

    std::uint32_t Frames(int ms) const {
        return static_cast<std::uint32_t>(std::max(0, ms)) * static_cast<std::uint32_t>(settings.sampleRate) / 1000u;
    }

    // Parameters, states, triggers -----------------------------------------
    struct ParameterInfo {
        const GameParameter* parameter = nullptr;
        int index = 0;
        float global = 0;
    };

    void SendParameter(int index, float value, int slot) {
        Command c;
        c.type = CommandType::SetParameter;
        c.index = index;
        c.value = value;
        c.emitter = slot;
        Send(c);
    }

    bool SetParameter(AudioId id, std::string_view shownName, float value, const GameObject* object) {
        auto it = parameters.find(id);
        if (it == parameters.end()) {
            if (FirstTime(id)) Log::Warning("Game parameter '" + Shown(shownName, id) + "' is not in any loaded bank");
            return false;
        }
        ParameterInfo& p = it->second;
        if (p.parameter->meterBus) return false;  // meters are read, not set
        if (!std::isfinite(value)) return false;
        value = std::clamp(value, p.parameter->min, p.parameter->max);
        if (!object) {
            p.global = value;
            SendParameter(p.index, value, -1);
            return true;
        }
        EmitterInfo& e = *Emitter(object, true);
        e.parameters[id] = value;
        if (e.slot != kGlobalEmitter) SendParameter(p.index, value, e.slot);
        return true;
    }

    bool GetParameter(AudioId id, float& value, const GameObject* object) const {
        auto it = parameters.find(id);
        if (it == parameters.end()) return false;
        const ParameterInfo& p = it->second;
        if (p.parameter->meterBus) {
            value = LevelDb(BusOf(p.parameter->meterBus));
            return true;
        }
        value = p.global;
        if (object) {
            auto e = emitterOf.find(object);
            if (e != emitterOf.end()) {
                auto own = e->second.parameters.find(id);
                if (own != e->second.parameters.end()) value = own->second;
            }
        }
        return true;
    }

    float LevelDb(int bus) const {
        if (bus < 0) return kSilenceDb;
        const float peak = mixer.BusPeak(bus);
        return peak > 0 ? std::max(kSilenceDb, 20.0f * std::log10(peak)) : kSilenceDb;
    }

    struct GroupState {
        const StateGroup* group = nullptr;
        AudioId current = 0;
    };

    bool SetState(AudioId group, AudioId state) {
        auto it = stateGroups.find(group);
        if (it == stateGroups.end()) return false;
        const StateGroup& g = *it->second.group;
        if (std::find(g.states.begin(), g.states.end(), state) == g.states.end()) return false;
        if (it->second.current == state) return true;
        it->second.current = state;
        ApplyStates(g, Frames(static_cast<int>(g.transitionMs)));
        return true;
    }

    // The buses that `changed` affects take the sum of every group's selected
    // state on them (volume in dB; the lowest low-pass cut-off).
    void ApplyStates(const StateGroup& changed, std::uint32_t frames) {
        std::set<AudioId> touched;
        for (const StateEffect& e : changed.effects) touched.insert(e.bus);
        for (AudioId bus : touched) {
            float db = 0, lowPass = 0;
            for (const auto& [id, gs] : stateGroups)
                for (const StateEffect& e : gs.group->effects)
                    if (e.bus == bus && e.state == gs.current) {
                        db += e.volumeDb;
                        if (e.lowPassHz > 0) lowPass = lowPass > 0 ? std::min(lowPass, e.lowPassHz) : e.lowPassHz;
                    }
            const int index = BusOf(bus);
            if (index < 0) continue;
            Command c;
            c.type = CommandType::SetBus;
            c.index = index;
            c.value = db;
            c.value2 = lowPass;
            c.frames = frames;
            Send(c);
        }
    }

    bool PostTrigger(AudioId id, std::string_view shownName, const GameObject* object) {
        auto it = triggers.find(id);
        if (it == triggers.end()) {
            if (FirstTime(id)) Log::Warning("Sound trigger '" + Shown(shownName, id) + "' is not in any loaded bank");
            return false;
        }
        Play(it->second->stinger, *Emitter(object, true), nextPlaying++, id, NotifyNone);
        if (nextPlaying == 0) nextPlaying = 1;
        return true;
    }

    // Notifications --------------------------------------------------------
    void Deliver() {
        if (!warnedLostNotices && mixer.LostNotices() > 0) {
            Log::Warning("Sound notifications were lost: more ended or passed a marker between two frames than the queue holds");
            warnedLostNotices = true;
        }
        // Callbacks may post again: those posts end at the next delivery.
        std::swap(endedAtOnce, endingNow);
        for (PlayingId id : endingNow) Finish(id, mixer.RenderedFrames());
        endingNow.clear();
        Notice n;
        while (notices.Pop(n)) {
            auto it = posts.find(n.playing);
            if (it == posts.end()) continue;
            if (n.type == NoticeType::Marker) {
                if (!(it->second.flags & NotifyMarker)) continue;
                Notification note;
                note.type = NotificationType::Marker;
                note.playingId = n.playing;
                note.eventId = it->second.event;
                note.object = it->second.object;
                note.label = n.marker->label;
                note.markerId = n.marker->id;
                note.soundSeconds = static_cast<double>(n.marker->frame) / settings.sampleRate;
                note.renderFrame = n.renderFrame;
                // A copy: the callback may post, and so add to `posts`.
                NotificationCallback callback = it->second.callback;
                callback(note);
            } else if (--it->second.voices <= 0) {
                Finish(n.playing, n.renderFrame);
            }
        }
    }

    void Finish(PlayingId id, std::uint64_t frame) {
        auto it = posts.find(id);
        if (it == posts.end()) return;
        Post post = std::move(it->second);
        posts.erase(it);
        if (!(post.flags & NotifyEndOfEvent)) return;
        Notification note;
        note.type = NotificationType::EndOfEvent;
        note.playingId = id;
        note.eventId = post.event;
        note.object = post.object;
        note.renderFrame = frame;
        post.callback(note);
    }

    /// True the first time a name is found unknown: each is said once, not every frame.
    bool FirstTime(AudioId unknown) { return warnedUnknown.insert(unknown).second; }

    std::string Shown(std::string_view name, AudioId id) const {
        return name.empty() ? "#" + std::to_string(id) : std::string(name);
    }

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
    std::minstd_rand random{20261224u};
};

SoundEngine::SoundEngine(const SoundEngineSettings& settings) : impl(std::make_unique<SoundEngineImpl>(settings)) {}
SoundEngine::~SoundEngine() { CloseDevice(); }

const SoundEngineSettings& SoundEngine::settings() const { return impl->settings; }

bool SoundEngine::OpenDevice() {
    if (impl->device.IsOpen()) return true;
    std::string error;
    if (!impl->device.Open(error)) {
        if (!impl->saidSilent) Log::Info("No audio device (" + error + "): the game runs silently");
        impl->saidSilent = true;
        return false;
    }
    impl->streams.StartWorker();
    return true;
}

void SoundEngine::CloseDevice() {
    impl->device.Close();
    impl->streams.StopWorker();
}

bool SoundEngine::HasDevice() const { return impl->device.IsOpen(); }

void SoundEngine::RenderOffline(float* interleaved, int blocks) {
    if (impl->device.IsOpen()) return;
    const std::size_t block = static_cast<std::size_t>(impl->settings.blockFrames) * 2;
    for (int i = 0; i < blocks; ++i) {
        impl->streams.Fill();
        impl->mixer.RenderBlock(interleaved + block * static_cast<std::size_t>(i));
    }
}

void SoundEngine::RenderOfflineFor(double seconds, std::vector<float>* capture) {
    if (impl->device.IsOpen() || !(seconds > 0)) return;
    const auto& s = impl->settings;
    impl->offlineOwed += seconds * s.sampleRate;
    const std::size_t block = static_cast<std::size_t>(s.blockFrames) * 2;
    impl->offlineBlock.resize(block);
    while (impl->offlineOwed >= s.blockFrames) {
        impl->offlineOwed -= s.blockFrames;
        RenderOffline(impl->offlineBlock.data(), 1);
        if (capture) capture->insert(capture->end(), impl->offlineBlock.begin(), impl->offlineBlock.end());
    }
    impl->Deliver();
}

std::uint64_t SoundEngine::RenderedFrames() const { return impl->mixer.RenderedFrames(); }

bool SoundEngine::LoadBank(AssetDatabase& assets, std::string_view path) {
    try {
        auto bank = std::dynamic_pointer_cast<SoundBank>(assets.Load(path));
        if (!bank) {
            Log::Error(std::string(path) + ": not a sound bank");
            return false;
        }
        AddBank(bank);
        return true;
    } catch (const ContentError& error) {
        Log::Error(error.what());
        return false;
    }
}

void SoundEngine::AddBank(std::shared_ptr<const SoundBank> bank) { impl->AddBank(std::move(bank)); }

void SoundEngine::RegisterEmitter(const GameObject& object) { impl->Emitter(&object, true); }
void SoundEngine::UnregisterEmitter(const GameObject& object) { impl->Unregister(object); }

void SoundEngine::SetEmitterPosition(const GameObject& object, Vector3 position) {
    auto* e = impl->Emitter(&object, true);
    e->posedByHand = true;
    if (e->slot != kGlobalEmitter) impl->SendPose(e->slot, position);
}

void SoundEngine::SetListener(const GameObject* object) {
    impl->listener = object;
    if (!object) impl->SendListener({0, 0, 0}, {0, 0, 1}, {0, 1, 0});
}

void SoundEngine::SetListenerPose(Vector3 position, Vector3 forward, Vector3 up) {
    impl->listener = nullptr;
    impl->SendListener(position, forward, up);
}

PlayingId SoundEngine::PostEvent(std::string_view event, const GameObject* object, std::uint32_t flags,
                                 NotificationCallback callback) {
    const PlayingId playing = impl->PostEvent(IdOf(event), event, object, flags, std::move(callback));
    Tell({SoundCall::Kind::PostEvent, IdOf(event), event, 0, {}, 0, object, playing != 0});
    return playing;
}
PlayingId SoundEngine::PostEvent(AudioId event, const GameObject* object, std::uint32_t flags,
                                 NotificationCallback callback) {
    const PlayingId playing = impl->PostEvent(event, {}, object, flags, std::move(callback));
    Tell({SoundCall::Kind::PostEvent, event, {}, 0, {}, 0, object, playing != 0});
    return playing;
}

void SoundEngine::StopEvent(std::string_view event, const GameObject* object, int fadeMs, FadeCurve curve) {
    StopEvent(IdOf(event), object, fadeMs, curve);
}
void SoundEngine::StopEvent(AudioId event, const GameObject* object, int fadeMs, FadeCurve curve) {
    int slot = -1;
    if (object) {
        auto* e = impl->Emitter(object, false);
        if (!e) return;  // nothing ever played on it
        slot = e->slot;
    }
    impl->StopEvent(event, slot, fadeMs, curve);
}

void SoundEngine::StopPlaying(PlayingId playing, int fadeMs, FadeCurve curve) {
    Command c;
    c.type = CommandType::StopPlaying;
    c.playing = playing;
    c.frames = impl->Frames(fadeMs);
    c.curve = curve;
    impl->Send(c);
}

void SoundEngine::StopAll(const GameObject* object) {
    Command c;
    c.type = CommandType::StopEmitter;
    c.emitter = -1;
    if (object) {
        auto* e = impl->Emitter(object, false);
        if (!e) return;
        c.emitter = e->slot;
    }
    impl->Send(c);
}

bool SoundEngine::SetGameParameter(std::string_view parameter, float value, const GameObject* object) {
    const bool known = impl->SetParameter(IdOf(parameter), parameter, value, object);
    Tell({SoundCall::Kind::SetGameParameter, IdOf(parameter), parameter, 0, {}, value, object, known});
    return known;
}
bool SoundEngine::SetGameParameter(AudioId parameter, float value, const GameObject* object) {
    const bool known = impl->SetParameter(parameter, {}, value, object);
    Tell({SoundCall::Kind::SetGameParameter, parameter, {}, 0, {}, value, object, known});
    return known;
}
bool SoundEngine::GetGameParameter(std::string_view parameter, float& value, const GameObject* object) const {
    return impl->GetParameter(IdOf(parameter), value, object);
}
bool SoundEngine::GetGameParameter(AudioId parameter, float& value, const GameObject* object) const {
    return impl->GetParameter(parameter, value, object);
}

bool SoundEngine::SetState(std::string_view group, std::string_view state) {
    const bool known = impl->SetState(IdOf(group), IdOf(state));
    Tell({SoundCall::Kind::SetState, IdOf(group), group, IdOf(state), state, 0, nullptr, known});
    if (known) return true;
    if (impl->FirstTime(IdOf(group) ^ IdOf(state)))
        Log::Warning("Sound state '" + std::string(state) + "' of group '" + std::string(group) + "' is not in any loaded bank");
    return false;
}
bool SoundEngine::SetState(AudioId group, AudioId state) {
    const bool known = impl->SetState(group, state);
    Tell({SoundCall::Kind::SetState, group, {}, state, {}, 0, nullptr, known});
    return known;
}

bool SoundEngine::SetSwitch(std::string_view group, std::string_view value, const GameObject& object) {
    const bool known = ChooseSwitch(IdOf(group), IdOf(value), object);
    Tell({SoundCall::Kind::SetSwitch, IdOf(group), group, IdOf(value), value, 0, &object, known});
    if (known) return true;
    if (impl->FirstTime(IdOf(group) ^ IdOf(value)))
        Log::Warning("Sound switch '" + std::string(value) + "' of group '" + std::string(group) + "' is not in any loaded bank");
    return false;
}
bool SoundEngine::SetSwitch(AudioId group, AudioId value, const GameObject& object) {
    const bool known = ChooseSwitch(group, value, object);
    Tell({SoundCall::Kind::SetSwitch, group, {}, value, {}, 0, &object, known});
    return known;
}

bool SoundEngine::ChooseSwitch(AudioId group, AudioId value, const GameObject& object) {
    auto it = impl->switchGroups.find(group);
    if (it == impl->switchGroups.end()) return false;
    const auto& values = it->second->switches;
    if (std::find(values.begin(), values.end(), value) == values.end()) return false;
    impl->Emitter(&object, true)->switches[group] = value;
    return true;
}

bool SoundEngine::PostTrigger(std::string_view trigger, const GameObject* object) {
    const bool known = impl->PostTrigger(IdOf(trigger), trigger, object);
    Tell({SoundCall::Kind::PostTrigger, IdOf(trigger), trigger, 0, {}, 0, object, known});
    return known;
}
bool SoundEngine::PostTrigger(AudioId trigger, const GameObject* object) {
    const bool known = impl->PostTrigger(trigger, {}, object);
    Tell({SoundCall::Kind::PostTrigger, trigger, {}, 0, {}, 0, object, known});
    return known;
}

float SoundEngine::BusLevel(std::string_view bus) const { return impl->LevelDb(impl->BusOf(IdOf(bus))); }

void SoundEngine::DeliverNotifications() { impl->Deliver(); }

void SoundEngine::BeforeFrame(World& /*world*/) { impl->Deliver(); }

void SoundEngine::Render(World& /*world*/) {
    for (const auto& [object, emitter] : impl->emitterOf)
        if (!emitter.posedByHand && emitter.slot != kGlobalEmitter) impl->SendPose(emitter.slot, object->placement().position());
    if (impl->listener) {
        const Transform& t = impl->listener->placement();
        impl->SendListener(t.position(), t.forward(), t.up());
    }
}

void SoundEngine::OnDestroyObject(GameObject& object) {
    impl->Unregister(object);
    if (impl->listener == &object) SetListener(nullptr);
}

}  // namespace Engine::Audio
