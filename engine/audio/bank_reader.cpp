/*
 * Turns the parsed JSON of one bank into the entries of a SoundBank. Load parses the file and
 * hands its root to Read, which walks the sections in a fixed order, so that buses, curves and
 * names exist before entries that refer to them. Each section reader here checks an entry field by
 * field into a local object, then registers its name and appends it to the bank. A ContentError on
 * the way is recorded as a problem and costs only that entry. The name sets are shared between the
 * readers and are not cleared, so one BankReader serves one Read.
 */
#include "engine/audio/bank_reader.h"

#include <algorithm>

#include "engine/audio/bank_fields.h"
#include "engine/content/content_error.h"

namespace Engine::Audio {

using namespace BankFields;

namespace {
using NameSet = std::set<std::string, std::less<>>;
// A new section needs its name here as well as an Each call in Read, or it would be reported as
// unknown.
const NameSet kSections = {"buses", "attenuations", "parameters", "states", "switches",
                         "sounds", "containers", "triggers", "events"};

/// The names of a section's entries, gathered before it is read, for entries that name later ones.
void GatherNames(const Json& root, const char* section, NameSet& into) {
    // A section of the wrong type is passed over without a word, since Read has already reported
    // it.
    auto it = root.find(section);
    if (it == root.end() || !it->is_array()) return;
    // Names are taken before their entries are checked, so an entry refused later still has its
    // name in the set.
    for (const Json& e : *it)
        if (e.is_object() && e.contains("name") && e["name"].is_string()) into.insert(e["name"].get<std::string>());
}
}  // namespace

BankReader::BankReader(SoundBank& bank, std::filesystem::path dir, std::string shown)
    : bank(bank), contentDir(std::move(dir)), shown(std::move(shown)) {
    // These buses exist without being listed. Entries can route to them, and a bank that lists one
    // again is refused as a duplicate.
    for (const char* b : {"master", "music", "ambience", "effects", "voice"}) busNames.insert(b);
}

void BankReader::Read(const Json& root) {
    if (!root.is_object()) throw ContentError(shown + ": expected a bank object");
    // Wrong sections are only reported here. Each skips what is not a list, so the remaining
    // sections still load.
    for (auto it = root.begin(); it != root.end(); ++it) {
        if (!kSections.count(it.key())) Problem(shown + ": unknown section " + Quoted(it.key()));
        else if (!it->is_array()) Problem(shown + ": section " + Quoted(it.key()) + " must be a list");
    }
    // The order of these calls is a rule: parameters and states look up buses, and sounds look up
    // buses, attenuations and parameters. Moving a section above one it refers to would refuse
    // good entries as unknown.
    Each(root, "buses", "bus", [&](const Json& e, ContentPlace& at) { ReadBus(e, at); });
    Each(root, "attenuations", "attenuation", [&](const Json& e, ContentPlace& at) { ReadAttenuation(e, at); });
    Each(root, "parameters", "game parameter", [&](const Json& e, ContentPlace& at) { ReadParameter(e, at); });
    Each(root, "states", "state group", [&](const Json& e, ContentPlace& at) { ReadStateGroup(e, at); });
    Each(root, "switches", "switch group", [&](const Json& e, ContentPlace& at) { ReadSwitchGroup(e, at); });
    Each(root, "sounds", "sound", [&](const Json& e, ContentPlace& at) { ReadSound(e, at); });
    GatherNames(root, "containers", pendingContainers);  // containers may name containers listed after them
    Each(root, "containers", "container", [&](const Json& e, ContentPlace& at) { ReadContainer(e, at); });
    // Waits until the whole section is read, because whether a container can play may depend on
    // one listed after it.
    DropUnplayableContainers();
    Each(root, "triggers", "trigger", [&](const Json& e, ContentPlace& at) { ReadTrigger(e, at); });
    GatherNames(root, "events", eventNames);  // events may stop events listed after them
    Each(root, "events", "event", [&](const Json& e, ContentPlace& at) { ReadEvent(e, at); });
}

// Runs `read` on every element of a section and turns a ContentError into a problem, so the loop
// goes on with the next element. Other exceptions pass through and end the load.
template <class F>
void BankReader::Each(const Json& root, const char* section, const char* kind, F read) {
    auto it = root.find(section);
    if (it == root.end() || !it->is_array()) return;
    int index = 0;
    for (const Json& e : *it) {
        // State and switch groups carry "group" instead of "name", so an object without "name" is
        // looked up under that key.
        const char* key = e.is_object() && !e.contains("name") ? "group" : "name";
        const bool named = e.is_object() && e.contains(key) && e[key].is_string();
        NamedPlace at(shown + ": " + kind + " " + (named ? Quoted(e[key].get<std::string>()) : "#" + std::to_string(index)));
        try {
            read(e, at);
        } catch (const ContentError& error) {
            Problem(error.what());
        }
        // Refused entries count too, so the number is the zero-based place in the list: an unnamed
        // third sound shows as "sound #2".
        ++index;
    }
}

void BankReader::Problem(const std::string& message) { bank.problems.push_back(message); }

// The readers call this after their other checks. A refused entry therefore does not reserve its
// name, and a later correct entry may still use it.
void BankReader::Unique(Names& names, const std::string& name, const char* kind, ContentPlace& at) {
    if (!names.insert(name).second) ThrowAt(at, std::string("a second ") + kind + " of that name");
}

// Finds only buses registered so far. The fallback goes through the same lookup, so it must be a
// known bus as well.
AudioId BankReader::Bus(const Json& e, const char* field, const char* fallback, ContentPlace& at) const {
    const std::string name = Text(e, field, fallback, at);
    if (!busNames.count(name)) Refuse(field, "unknown bus " + Quoted(name), at);
    return IdOf(name);
}

void BankReader::ReadBus(const Json& e, ContentPlace& at) {
    Only(e, {"name", "parent", "volumeDb"}, at);
    BusInfo b;
    b.name = Text(e, "name", at);
    // Resolved before the bus registers its own name, so a bus cannot be its own parent or name
    // one listed later. This rules out loops and puts listed parents ahead of their children.
    b.parent = Bus(e, "parent", "master", at);
    b.volumeDb = Number(e, "volumeDb", 0, kSilenceDb, 24, at);
    Unique(busNames, b.name, "bus", at);
    b.id = IdOf(b.name);
    bank.buses.push_back(std::move(b));
}

void BankReader::ReadAttenuation(const Json& e, ContentPlace& at) {
    Only(e, {"name", "volumeDb", "lowPassHz"}, at);
    Attenuation a;
    a.name = Text(e, "name", at);
    a.volumeDb = Points(e, "volumeDb", at);
    a.lowPassHz = Points(e, "lowPassHz", at);
    // Points gives an empty curve for an absent field, so this check is what makes 'volumeDb'
    // required. 'lowPassHz' may stay empty, and the mixer then adds no filtering by distance.
    if (a.volumeDb.empty()) ThrowExpected(at, "a field 'volumeDb'", Json());
    Unique(attenuationNames, a.name, "attenuation", at);
    bank.attenuations.push_back(std::move(a));
}

void BankReader::ReadParameter(const Json& e, ContentPlace& at) {
    Only(e, {"name", "default", "min", "max", "meter"}, at);
    GameParameter p;
    p.name = Text(e, "name", at);
    p.id = IdOf(p.name);
    p.min = Number(e, "min", -1e9f, -1e9f, 1e9f, at);
    p.max = Number(e, "max", 1e9f, -1e9f, 1e9f, at);
    // Must come before the default is read: std::clamp is undefined when its lower bound is above
    // its upper one.
    if (p.min > p.max) Refuse("min", "is above 'max'", at);
    // Without a "default" the value is the one in range nearest to zero: min 10 and max 100 give
    // 10.
    p.defaultValue = Number(e, "default", std::clamp(0.0f, p.min, p.max), p.min, p.max, at);
    // A parameter that meters a bus starts at silence, whatever "default" says.
    if (e.contains("meter")) {
        p.meterBus = Bus(e, "meter", "master", at);
        p.defaultValue = kSilenceDb;
    }
    Unique(parameterNames, p.name, "game parameter", at);
    bank.parameters.push_back(std::move(p));
}

void BankReader::ReadStateGroup(const Json& e, ContentPlace& at) {
    Only(e, {"group", "states", "default", "transitionMs", "effects"}, at);
    StateGroup g;
    g.name = Text(e, "group", at);
    g.id = IdOf(g.name);
    g.stateNames = BankFields::Names(e, "states", at);
    // Ids are kept in the same order as the names, so one index serves both lists.
    for (const auto& s : g.stateNames) g.states.push_back(IdOf(s));
    auto known = [&](const std::string& s) { return std::find(g.stateNames.begin(), g.stateNames.end(), s) != g.stateNames.end(); };
    // The first state is the default when none is given; front() relies on Names refusing an empty
    // list.
    const std::string def = Text(e, "default", g.stateNames.front(), at);
    if (!known(def)) Refuse("default", "state " + Quoted(def) + " is not one of its states", at);
    g.defaultState = IdOf(def);
    g.transitionMs = Number(e, "transitionMs", 0, 0, 60000, at);
    if (const Json* effects = OptionalKey(e, "effects", JsonKind::List, "a list of state effects", at)) {
        FieldScope list(at, "effects");
        // One bad effect throws out of the loop, so the whole group is left out rather than loaded
        // with some effects missing.
        for (std::size_t i = 0; i < effects->size(); ++i) {
            const Json& fx = (*effects)[i];
            FieldScope item(at, "[" + std::to_string(i) + "]");
            Only(fx, {"state", "bus", "volumeDb", "lowPassHz"}, at);
            StateEffect s;
            const std::string state = Text(fx, "state", at);
            if (!known(state)) Refuse("state", "unknown state " + Quoted(state), at);
            s.state = IdOf(state);
            s.bus = Bus(fx, "bus", "master", at);
            s.volumeDb = Number(fx, "volumeDb", 0, kSilenceDb, 24, at);
            s.lowPassHz = Number(fx, "lowPassHz", 0, 0, 24000, at);
            g.effects.push_back(s);
        }
    }
    Unique(stateGroupNames, g.name, "state group", at);
    bank.states.push_back(std::move(g));
}

void BankReader::ReadSwitchGroup(const Json& e, ContentPlace& at) {
    Only(e, {"group", "switches", "default"}, at);
    SwitchGroup g;
    g.name = Text(e, "group", at);
    g.id = IdOf(g.name);
    g.switchNames = BankFields::Names(e, "switches", at);
    for (const auto& s : g.switchNames) g.switches.push_back(IdOf(s));
    const std::string def = Text(e, "default", g.switchNames.front(), at);
    if (std::find(g.switchNames.begin(), g.switchNames.end(), def) == g.switchNames.end())
        Refuse("default", "switch " + Quoted(def) + " is not one of its switches", at);
    g.defaultSwitch = IdOf(def);
    Unique(switchGroupNames, g.name, "switch group", at);
    bank.switches.push_back(std::move(g));
}

// A returned bank may be partial: entries that were refused are found only in its problems.
std::shared_ptr<SoundBank> SoundBank::Load(const std::filesystem::path& file, const std::string& shownPath,
                                           const std::filesystem::path& contentRoot, int sampleRate) {
    const Json root = ReadJsonFile(file, shownPath);
    auto bank = std::make_shared<SoundBank>();
    // Has to be set before Read, which converts sound lengths and marker times to this rate.
    bank->sampleRate = sampleRate;
    BankReader(*bank, contentRoot, shownPath).Read(root);
    return bank;
}

}  // namespace Engine::Audio
