// Game parameters, states, triggers and the buses' meters.
#include "engine/audio/sound_engine_impl.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/log/log.h"

namespace Engine::Audio {

// Wraps one value for the parameter at `index` in a command; a slot of -1 marks the global value,
// as SetParameter passes it when no object is given.
void SoundEngineImpl::SendParameter(int index, float value, int slot) {
    Command c;
    c.type = CommandType::SetParameter;
    c.index = index;
    c.value = value;
    c.emitter = slot;
    Send(c);
}

bool SoundEngineImpl::SetParameter(AudioId id, std::string_view shownName, float value, const GameObject* object) {
    auto it = parameters.find(id);
    if (it == parameters.end()) {
        if (FirstTime(id)) Log::Warning("Game parameter '" + Shown(shownName, id) + "' is not in any loaded bank");
        return false;
    }
    ParameterInfo& p = it->second;
    if (p.parameter->meterBus) return false;  // meters are read, not set
    // Tested before the clamp because std::clamp lets a NaN through unchanged; an infinity is
    // refused too, instead of landing on a limit.
    if (!std::isfinite(value)) return false;
    value = std::clamp(value, p.parameter->min, p.parameter->max);
    if (!object) {
        p.global = value;
        SendParameter(p.index, value, -1);
        return true;
    }
    EmitterInfo& e = *Emitter(object, true);
    e.parameters[id] = value;
    // The value is stored in the emitter either way, so GetParameter finds it, but no command goes
    // out for an emitter whose slot is kGlobalEmitter.
    if (e.slot != kGlobalEmitter) SendParameter(p.index, value, e.slot);
    return true;
}

bool SoundEngineImpl::GetParameter(AudioId id, float& value, const GameObject* object) const {
    auto it = parameters.find(id);
    if (it == parameters.end()) return false;
    const ParameterInfo& p = it->second;
    if (p.parameter->meterBus) {
        value = LevelDb(BusOf(p.parameter->meterBus));
        return true;
    }
    // The global value is the fallback, replaced only when SetParameter stored one for this
    // object. The lookups use find, so asking creates no emitter.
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

float SoundEngineImpl::LevelDb(int bus) const {
    if (bus < 0) return kSilenceDb;
    const float peak = mixer.BusPeak(bus);
    // A peak of 1.0 gives 0 dB and 0.5 about -6 dB. Zero is caught first, since its logarithm is
    // minus infinity.
    return peak > 0 ? std::max(kSilenceDb, 20.0f * std::log10(peak)) : kSilenceDb;
}

bool SoundEngineImpl::SetState(AudioId group, AudioId state) {
    auto it = stateGroups.find(group);
    if (it == stateGroups.end()) return false;
    const StateGroup& g = *it->second.group;
    if (std::find(g.states.begin(), g.states.end(), state) == g.states.end()) return false;
    if (it->second.current == state) return true;
    // Must change before ApplyStates runs, which reads `current` to pick the effects that count.
    it->second.current = state;
    ApplyStates(g, Frames(static_cast<int>(g.transitionMs)));
    return true;
}

void SoundEngineImpl::ApplyStates(const StateGroup& changed, std::uint32_t frames) {
    std::set<AudioId> touched;
    // Takes the effects of all the group's states, so a bus that only the state just left had
    // altered is sent its new total as well.
    for (const StateEffect& e : changed.effects) touched.insert(e.bus);
    for (AudioId bus : touched) {
        float db = 0, lowPass = 0;
        // SetBus carries totals, not differences, so every group's current state is counted again:
        // -6 dB from one group and -3 dB from another give -9 dB. The lowest low-pass wins, 800 Hz
        // over 2000 Hz, and 0 means that no effect asks for one.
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

bool SoundEngineImpl::PostTrigger(AudioId id, std::string_view shownName, const GameObject* object) {
    auto it = triggers.find(id);
    if (it == triggers.end()) {
        if (FirstTime(id)) Log::Warning("Sound trigger '" + Shown(shownName, id) + "' is not in any loaded bank");
        return false;
    }
    Play(it->second->stinger, *Emitter(object, true), nextPlaying++, id, NotifyNone);
    // Keeps 0 from being handed out as a playing id once the counter wraps.
    if (nextPlaying == 0) nextPlaying = 1;
    return true;
}

}  // namespace Engine::Audio
