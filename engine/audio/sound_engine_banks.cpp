// A bank added to the engine: its buses, parameters, sounds, containers,
// events, states, switches and triggers entered by id, once across banks.
#include "engine/audio/sound_engine_impl.h"

#include <algorithm>
#include <string>

#include "engine/log/log.h"

namespace Engine::Audio {

void SoundEngineImpl::AddBank(std::shared_ptr<const SoundBank> bank) {
    if (!bank || !bankSet.insert(bank.get()).second) return;
    if (!bank->path().empty()) bankPaths.insert(bank->path());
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

}  // namespace Engine::Audio
