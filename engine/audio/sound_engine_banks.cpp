// A bank added to the engine: its buses, parameters, sounds, containers,
// events, states, switches and triggers entered by id, once across banks.
#include "engine/audio/sound_engine_impl.h"

#include <algorithm>
#include <string>

#include "engine/log/log.h"

namespace Engine::Audio {

namespace {

// Across banks the first entry of an id wins; a later one is named and ignored.
void AlreadyLoaded(const std::string& where, const char* kind, const std::string& name) {
    Log::Warning(where + ": " + kind + " '" + name + "' is already loaded from another bank; this one is ignored");
}

}  // namespace

void SoundEngineImpl::AddBank(std::shared_ptr<const SoundBank> bank) {
    // The set is keyed on the bank's address, so adding the same object again changes nothing, and
    // null is ignored.
    if (!bank || !bankSet.insert(bank.get()).second) return;
    if (!bank->path().empty()) bankPaths.insert(bank->path());
    const std::string where = bank->path().empty() ? std::string("sound bank") : bank->path();
    // A bank at another rate is refused whole: none of its buses, sounds or events is entered.
    if (bank->sampleRate != settings.sampleRate) {
        Log::Error(where + ": decoded at " + std::to_string(bank->sampleRate) + " Hz, the engine mixes at " +
                   std::to_string(settings.sampleRate) + " Hz");
        return;
    }
    // The tables filled below keep raw pointers into the bank (events, containers, sounds,
    // curves), so this shared ownership must last as long as they do.
    banks.push_back(bank);
    // Buses and parameters first: the sounds refer to them.
    AddBankBuses(*bank, where);
    AddBankParameters(*bank, where);
    AddBankSounds(*bank, where);
    AddBankLookups(*bank, where);
}

// Parents are looked up while the list is walked, so a parent is found only if it is a standard
// bus, came with an earlier bank or stands earlier in this list. Otherwise BusOf gives -1 as the
// parent.
void SoundEngineImpl::AddBankBuses(const SoundBank& bank, const std::string& where) {
    for (const BusInfo& b : bank.buses) {
        if (busIndex.count(b.id)) AlreadyLoaded(where, "bus", b.name);
        else AddBus(b.name, BusOf(b.parent), b.volumeDb);
    }
}

void SoundEngineImpl::AddBankParameters(const SoundBank& bank, const std::string& where) {
    for (const GameParameter& p : bank.parameters) {
        if (parameters.count(p.id)) { AlreadyLoaded(where, "game parameter", p.name); continue; }
        // Indexes are handed out from 0 and only to accepted parameters, so duplicates use none up
        // and the last valid one is kMaxGameParameters - 1.
        if (nextParameter >= kMaxGameParameters) {
            Log::Error(where + ": game parameter '" + p.name + "' is one too many");
            continue;
        }
        ParameterInfo info{&p, nextParameter++, p.defaultValue};
        parameters[p.id] = info;
        if (!p.meterBus) SendParameter(info.index, p.defaultValue, -1);
    }
}

void SoundEngineImpl::AddBankSounds(const SoundBank& bank, const std::string& where) {
    for (const Sound& s : bank.sounds) {
        if (playables.count(s.id)) { AlreadyLoaded(where, "sound", s.name); continue; }
        std::unique_ptr<MixSound> ms = MixSoundOf(bank, s);
        // The raw pointer stays good after the move and when mixSounds grows, because the MixSound
        // itself stays where it is on the heap.
        playables[s.id] = {ms.get(), nullptr};
        mixSounds.push_back(std::move(ms));
    }
}

// Turns the ids a sound refers to into bus and parameter indexes and pointers into the bank, which
// must therefore outlive the result.
std::unique_ptr<MixSound> SoundEngineImpl::MixSoundOf(const SoundBank& bank, const Sound& s) const {
    auto ms = std::make_unique<MixSound>();
    ms->sound = &s;
    ms->samples = s.samples.get();
    // An unknown bus gives -1, raised here to 0, the index of "master", which the constructor adds
    // first.
    ms->bus = std::max(0, BusOf(s.bus));
    // Unlike the main bus, a send has no fallback: id 0 and an unknown id both end as -1.
    ms->sendBus = s.sendBus ? BusOf(s.sendBus) : -1;
    ms->attenuation = s.attenuation >= 0 ? &bank.attenuations[static_cast<std::size_t>(s.attenuation)] : nullptr;
    // A curve on a parameter no bank has added yet is left out.
    for (const ParameterCurve& c : s.curves) {
        auto p = parameters.find(c.parameter);
        if (p == parameters.end()) continue;
        ms->curves.push_back({p->second.index, c.target, &c.curve});
    }
    return ms;
}

void SoundEngineImpl::AddBankLookups(const SoundBank& bank, const std::string& where) {
    // Containers share one id table with sounds, so a sound's id also blocks a container. Children
    // are not checked here; Pick looks them up when played.
    for (const Container& c : bank.containers) {
        if (playables.count(c.id)) { AlreadyLoaded(where, "container", c.name); continue; }
        playables[c.id] = {nullptr, &c};
    }
    for (const Event& e : bank.events) {
        if (events.count(e.id)) { AlreadyLoaded(where, "event", e.name); continue; }
        events[e.id] = &e;
    }
    for (const StateGroup& g : bank.states) {
        if (stateGroups.count(g.id)) { AlreadyLoaded(where, "state group", g.name); continue; }
        // The group is entered with its default state before ApplyStates runs, since that sums the
        // selected state of every group.
        stateGroups[g.id] = {&g, g.defaultState};
        ApplyStates(g, 0);
    }
    for (const SwitchGroup& g : bank.switches) {
        if (switchGroups.count(g.id)) { AlreadyLoaded(where, "switch group", g.name); continue; }
        switchGroups[g.id] = &g;
    }
    for (const Trigger& t : bank.triggers) {
        if (triggers.count(t.id)) { AlreadyLoaded(where, "trigger", t.name); continue; }
        triggers[t.id] = &t;
    }
}

}  // namespace Engine::Audio
