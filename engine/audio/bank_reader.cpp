// Reads a ".audiobank" file entry by entry: a broken entry is logged with the
// bank and the entry's name and left out, so one bad sound never silences the
// rest of the bank.
#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <map>
#include <set>
#include <stdexcept>

#include "engine/audio/sound_bank.h"
#include "engine/audio/sound_file.h"
#include "engine/content/json_file.h"
#include "engine/log/log.h"
#include "engine/content/content_error.h"

namespace Engine::Audio {
namespace {

// A problem with one entry; the message says what is wrong, the reader adds where.
struct EntryError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string Quoted(std::string_view s) { return "'" + std::string(s) + "'"; }

// Makes a misspelled field an error instead of letting its default apply unnoticed: "volumedb" is
// refused. It also establishes that the entry is an object, so the readers call it before they
// look up fields.
void OnlyFields(const Json& entry, std::initializer_list<std::string_view> allowed) {
    if (!entry.is_object()) throw EntryError("expected an object, found " + entry.dump());
    for (auto it = entry.begin(); it != entry.end(); ++it)
        if (std::find(allowed.begin(), allowed.end(), it.key()) == allowed.end())
            throw EntryError("unknown field " + Quoted(it.key()));
}

// A required text must be present and not empty. With `required` false a missing field gives ""
// and an empty text is accepted, but a value of another kind still fails.
std::string Text(const Json& entry, const char* field, bool required = true) {
    auto it = entry.find(field);
    if (it == entry.end()) {
        if (required) throw EntryError(std::string("missing field '") + field + "'");
        return {};
    }
    if (!it->is_string() || (required && it->get<std::string>().empty()))
        throw EntryError(std::string("field '") + field + "' must be a non-empty text, found " + it->dump());
    return it->get<std::string>();
}

// A missing field gives the fallback without checking it against the range, so a caller can pass
// one from outside the range to recognise absence, as marker times do with -1.
float Number(const Json& entry, const char* field, float fallback, float min, float max) {
    auto it = entry.find(field);
    if (it == entry.end()) return fallback;
    if (!it->is_number()) throw EntryError(std::string("field '") + field + "' must be a number, found " + it->dump());
    const double v = it->get<double>();
    // Written as a negated "inside" test, so a NaN, for which both comparisons are false, would be
    // refused as well. The limits themselves are accepted.
    if (!(v >= min && v <= max))
        throw EntryError(std::string("field '") + field + "' is " + it->dump() + ", outside " + std::to_string(min) +
                         ".." + std::to_string(max));
    return static_cast<float>(v);
}

bool Flag(const Json& entry, const char* field, bool fallback) {
    auto it = entry.find(field);
    if (it == entry.end()) return fallback;
    if (!it->is_boolean()) throw EntryError(std::string("field '") + field + "' must be true or false");
    return it->get<bool>();
}

// Has no fallback: a missing or empty list throws, so callers may take the first name of the
// result without checking. Order and repeated names are kept.
std::vector<std::string> Names(const Json& entry, const char* field) {
    auto it = entry.find(field);
    if (it == entry.end() || !it->is_array() || it->empty())
        throw EntryError(std::string("field '") + field + "' must be a non-empty list of names");
    std::vector<std::string> out;
    for (const Json& n : *it) {
        if (!n.is_string() || n.get<std::string>().empty())
            throw EntryError(std::string("field '") + field + "' holds " + n.dump() + ", not a name");
        out.push_back(n.get<std::string>());
    }
    return out;
}

// A missing field gives an empty curve, while a list without points is an error. Callers that need
// the curve test for empty themselves.
Curve Points(const Json& entry, const char* field) {
    Curve c;
    auto it = entry.find(field);
    if (it == entry.end()) return c;
    if (!it->is_array() || it->empty())
        throw EntryError(std::string("field '") + field + "' must be a list of [x, y] points");
    for (const Json& p : *it) {
        if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
            throw EntryError(std::string("field '") + field + "' holds " + p.dump() + ", not an [x, y] point");
        const float x = p[0].get<float>();
        // x may repeat but not fall: 0, 10, 10, 20 passes, 0, 10, 5 does not.
        if (!c.x.empty() && x < c.x.back())
            throw EntryError(std::string("field '") + field + "' has points out of order at x = " + p[0].dump());
        c.x.push_back(x);
        c.y.push_back(p[1].get<float>());
    }
    return c;
}

// Compares the exact spelling, so "linear" is refused where "Linear" is meant.
FadeCurve CurveNamed(const std::string& name) {
    for (const auto& [spelling, curve] : kFadeCurveNames)
        if (name == spelling) return curve;
    throw EntryError("unknown fade curve " + Quoted(name));
}

}  // namespace

// Reads one bank; friend of SoundBank to record the problems.
class BankReader {
public:
    BankReader(SoundBank& bank, std::filesystem::path dir, std::string shown)
        : bank(bank), contentDir(std::move(dir)), shown(std::move(shown)) {
        // These buses can be named without being listed in the bank. They also count as taken, so
        // a bank cannot define "music" itself, and they are not added to bank.buses.
        for (const char* b : {"master", "music", "ambience", "effects", "voice"}) busNames.insert(b);
    }

    // Reads the sections in the order their references need, whatever their order in the file.
    // Sounds look up buses, attenuations and parameters; containers look up sounds and switch
    // groups; triggers and events look up what is playable. Moving a section ahead of one it
    // refers to would make good entries fail as unknown.
    void Read(const Json& root) {
        if (!root.is_object()) throw ContentError(shown + ": expected a bank object");
        for (auto it = root.begin(); it != root.end(); ++it) {
            static const std::set<std::string, std::less<>> sections = {
                "buses", "attenuations", "parameters", "states", "switches",
                "sounds", "containers", "triggers", "events"};
            // Either problem is recorded and reading goes on; Each skips a section that is not a
            // list.
            if (!sections.count(it.key())) Problem("", "", "unknown section " + Quoted(it.key()));
            else if (!it->is_array()) Problem("", "", "section " + Quoted(it.key()) + " must be a list");
        }
        Each(root, "buses", "bus", [&](const Json& e) { ReadBus(e); });
        Each(root, "attenuations", "attenuation", [&](const Json& e) { ReadAttenuation(e); });
        Each(root, "parameters", "game parameter", [&](const Json& e) { ReadParameter(e); });
        Each(root, "states", "state group", [&](const Json& e) { ReadStateGroup(e); });
        Each(root, "switches", "switch group", [&](const Json& e) { ReadSwitchGroup(e); });
        Each(root, "sounds", "sound", [&](const Json& e) { ReadSound(e); });
        // Containers may name containers listed after them: gather their names first.
        if (auto it = root.find("containers"); it != root.end() && it->is_array())
            for (const Json& e : *it)
                if (e.is_object() && e.contains("name") && e["name"].is_string()) pendingContainers.insert(e["name"].get<std::string>());
        Each(root, "containers", "container", [&](const Json& e) { ReadContainer(e); });
        // Belongs between containers and triggers: until it has run, Playable also accepts
        // containers that were listed but failed to read.
        DropContainerCycles();
        Each(root, "triggers", "trigger", [&](const Json& e) { ReadTrigger(e); });
        // Events may stop events listed after them.
        if (auto it = root.find("events"); it != root.end() && it->is_array())
            for (const Json& e : *it)
                if (e.is_object() && e.contains("name") && e["name"].is_string()) eventNames.insert(e["name"].get<std::string>());
        Each(root, "events", "event", [&](const Json& e) { ReadEvent(e); });
    }

private:
    // Runs `read` on each entry and turns an EntryError into a recorded problem, so the entries
    // after it are still read. The readers add to the bank as their last step, which keeps a
    // failed entry from leaving a part of itself behind. Exceptions of other types pass through
    // and end the load.
    template <class F>
    void Each(const Json& root, const char* section, const char* kind, F read) {
        auto it = root.find(section);
        if (it == root.end() || !it->is_array()) return;
        int index = 0;
        for (const Json& e : *it) {
            // Finds something to call the entry even when it is broken: its "name", else its
            // "group" (state and switch groups have that instead), else its position counted from
            // 0, so the third entry is "#2".
            std::string name = e.is_object() && e.contains("name") && e["name"].is_string() ? e["name"].get<std::string>()
                               : e.is_object() && e.contains("group") && e["group"].is_string() ? e["group"].get<std::string>()
                                                                                                : "#" + std::to_string(index);
            try {
                read(e);
            } catch (const EntryError& error) {
                Problem(kind, name, error.what());
            }
            ++index;
        }
    }

    void Problem(const std::string& kind, const std::string& name, const std::string& what) {
        // Reads like "<bank>: sound 'step': missing field 'file'"; with an empty kind only the
        // bank and the problem remain.
        std::string message = shown + ": " + (kind.empty() ? "" : kind + (name.empty() ? "" : " " + Quoted(name)) + ": ") + what;
        Log::Error(message);
        bank.problems.push_back(std::move(message));
    }

    // Claims the name, or fails when it is taken. Callers do this after their other checks, so a
    // broken entry leaves its name free for a good one further down.
    void Unique(std::set<std::string, std::less<>>& names, const std::string& name, const char* kind) {
        if (!names.insert(name).second) throw EntryError(std::string("a second ") + kind + " of that name");
    }

    // Knows the built-in buses and those read so far. The fallback goes through the same check, so
    // it has to be one of these too.
    AudioId Bus(const Json& e, const char* field, const char* fallback) {
        std::string name = e.contains(field) ? Text(e, field) : fallback;
        if (!busNames.count(name)) throw EntryError("unknown bus " + Quoted(name));
        return IdOf(name);
    }

    void ReadBus(const Json& e) {
        OnlyFields(e, {"name", "parent", "volumeDb"});
        BusInfo b;
        b.name = Text(e, "name");
        // The parent must be built in or listed earlier, and this bus's name is added only below.
        // A chain of parents therefore cannot form a loop.
        b.parent = Bus(e, "parent", "master");
        b.volumeDb = Number(e, "volumeDb", 0, kSilenceDb, 24);
        if (busNames.count(b.name)) throw EntryError("a second bus of that name");
        b.id = IdOf(b.name);
        busNames.insert(b.name);
        bank.buses.push_back(std::move(b));
    }

    void ReadAttenuation(const Json& e) {
        OnlyFields(e, {"name", "volumeDb", "lowPassHz"});
        Attenuation a;
        a.name = Text(e, "name");
        a.volumeDb = Points(e, "volumeDb");
        a.lowPassHz = Points(e, "lowPassHz");
        // Only the volume curve is required; a missing "lowPassHz" just leaves that curve empty.
        if (a.volumeDb.empty()) throw EntryError("missing field 'volumeDb'");
        Unique(attenuationNames, a.name, "attenuation");
        bank.attenuations.push_back(std::move(a));
    }

    void ReadParameter(const Json& e) {
        OnlyFields(e, {"name", "default", "min", "max", "meter"});
        GameParameter p;
        p.name = Text(e, "name");
        p.id = IdOf(p.name);
        p.min = Number(e, "min", -1e9f, -1e9f, 1e9f);
        p.max = Number(e, "max", 1e9f, -1e9f, 1e9f);
        // Has to come before the default is read, because std::clamp requires min not to be above
        // max.
        if (p.min > p.max) throw EntryError("'min' is above 'max'");
        // Without a "default" the value in range closest to 0 is used: 10 for a range of 10..20, 0
        // for -5..5. A given default outside the range is an error.
        p.defaultValue = Number(e, "default", std::clamp(0.0f, p.min, p.max), p.min, p.max);
        if (e.contains("meter")) {
            p.meterBus = Bus(e, "meter", "master");
            // A parameter driven by a meter starts at silence. This replaces a default given in
            // the bank and is not held to min..max.
            p.defaultValue = kSilenceDb;
        }
        Unique(parameterNames, p.name, "game parameter");
        bank.parameters.push_back(std::move(p));
    }

    void ReadStateGroup(const Json& e) {
        OnlyFields(e, {"group", "states", "default", "transitionMs", "effects"});
        StateGroup g;
        g.name = Text(e, "group");
        g.id = IdOf(g.name);
        g.stateNames = Names(e, "states");
        // Fills both lists in step: states[i] is the id of stateNames[i]. The names stay for
        // checking references and for messages.
        for (const auto& s : g.stateNames) g.states.push_back(IdOf(s));
        // The first listed state is the default unless the bank names another.
        const std::string def = e.contains("default") ? Text(e, "default") : g.stateNames.front();
        if (std::find(g.stateNames.begin(), g.stateNames.end(), def) == g.stateNames.end())
            throw EntryError("default state " + Quoted(def) + " is not one of its states");
        g.defaultState = IdOf(def);
        g.transitionMs = Number(e, "transitionMs", 0, 0, 60000);
        if (auto it = e.find("effects"); it != e.end()) {
            if (!it->is_array()) throw EntryError("field 'effects' must be a list");
            // An error in one effect leaves out the whole state group, since nothing here catches
            // it before Each does. Events treat their actions differently and drop only the bad
            // one.
            for (const Json& fx : *it) {
                OnlyFields(fx, {"state", "bus", "volumeDb", "lowPassHz"});
                StateEffect s;
                const std::string state = Text(fx, "state");
                if (std::find(g.stateNames.begin(), g.stateNames.end(), state) == g.stateNames.end())
                    throw EntryError("effect for unknown state " + Quoted(state));
                s.state = IdOf(state);
                s.bus = Bus(fx, "bus", "master");
                s.volumeDb = Number(fx, "volumeDb", 0, kSilenceDb, 24);
                s.lowPassHz = Number(fx, "lowPassHz", 0, 0, 24000);
                g.effects.push_back(s);
            }
        }
        Unique(stateGroupNames, g.name, "state group");
        bank.states.push_back(std::move(g));
    }

    void ReadSwitchGroup(const Json& e) {
        OnlyFields(e, {"group", "switches", "default"});
        SwitchGroup g;
        g.name = Text(e, "group");
        g.id = IdOf(g.name);
        g.switchNames = Names(e, "switches");
        // As with states, switches[i] is the id of switchNames[i].
        for (const auto& s : g.switchNames) g.switches.push_back(IdOf(s));
        const std::string def = e.contains("default") ? Text(e, "default") : g.switchNames.front();
        if (std::find(g.switchNames.begin(), g.switchNames.end(), def) == g.switchNames.end())
            throw EntryError("default switch " + Quoted(def) + " is not one of its switches");
        g.defaultSwitch = IdOf(def);
        Unique(switchGroupNames, g.name, "switch group");
        bank.switches.push_back(std::move(g));
    }

    void ReadSound(const Json& e) {
        OnlyFields(e, {"name", "file", "bus", "volumeDb", "pitchCents", "lowPassHz", "loop", "stream", "priority",
                       "spatial", "attenuation", "send", "fadeInMs", "markers", "curves"});
        Sound s;
        s.name = Text(e, "name");
        s.id = IdOf(s.name);
        // Checked before the file is opened but claimed only at the end, so a duplicate costs no
        // decoding and a sound that fails leaves its name free.
        if (soundNames.count(s.name)) throw EntryError("a second sound of that name");
        s.file = Text(e, "file");
        s.bus = Bus(e, "bus", "effects");
        s.volumeDb = Number(e, "volumeDb", 0, kSilenceDb, 24);
        s.pitchCents = Number(e, "pitchCents", 0, -2400, 2400);
        s.lowPassHz = Number(e, "lowPassHz", 0, 0, 24000);
        s.loop = Flag(e, "loop", false);
        s.stream = Flag(e, "stream", false);
        // The fraction is cut off: 50.9 gives 50.
        s.priority = static_cast<int>(Number(e, "priority", 50, 0, 100));
        s.spatial = Flag(e, "spatial", false);
        s.fadeInMs = Number(e, "fadeInMs", 0, 0, 60000);
        if (e.contains("attenuation")) {
            const std::string a = Text(e, "attenuation");
            auto it = std::find_if(bank.attenuations.begin(), bank.attenuations.end(),
                                   [&](const Attenuation& x) { return x.name == a; });
            if (it == bank.attenuations.end()) throw EntryError("unknown attenuation " + Quoted(a));
            // Kept as an index, so bank.attenuations must keep its order once sounds have been
            // read.
            s.attenuation = static_cast<int>(it - bank.attenuations.begin());
            // Naming an attenuation makes the sound spatial even where "spatial" is false.
            s.spatial = true;
        }
        if (auto it = e.find("send"); it != e.end()) {
            OnlyFields(*it, {"bus", "volumeDb"});
            // Both fields are optional, so an empty "send" object is a send to master at 0 dB.
            s.sendBus = Bus(*it, "bus", "master");
            s.sendDb = Number(*it, "volumeDb", 0, kSilenceDb, 24);
        }
        if (auto it = e.find("curves"); it != e.end()) {
            if (!it->is_array()) throw EntryError("field 'curves' must be a list");
            static const std::map<std::string, ParameterTarget, std::less<>> targets = {
                {"volume", ParameterTarget::VolumeDb}, {"pitch", ParameterTarget::PitchCents},
                {"lowpass", ParameterTarget::LowPassHz}, {"send", ParameterTarget::SendDb}};
            for (const Json& c : *it) {
                OnlyFields(c, {"parameter", "target", "points"});
                ParameterCurve pc;
                const std::string p = Text(c, "parameter");
                // Only parameters that were read without error are known here, so a broken
                // parameter also costs the sounds with a curve on it.
                if (!parameterNames.count(p)) throw EntryError("curve on unknown game parameter " + Quoted(p));
                pc.parameter = IdOf(p);
                const std::string t = Text(c, "target");
                auto target = targets.find(t);
                if (target == targets.end())
                    throw EntryError("curve target " + Quoted(t) + " is not volume, pitch, lowpass or send");
                pc.target = target->second;
                // Relies on "send" having been read above; sendBus is 0 at this point when the
                // sound has none.
                if (pc.target == ParameterTarget::SendDb && s.sendBus == 0)
                    throw EntryError("curve on the send, but the sound has no 'send'");
                pc.curve = Points(c, "points");
                // Points throws for an empty list, so an empty curve here means the field is
                // missing.
                if (pc.curve.empty()) throw EntryError("curve without 'points'");
                s.curves.push_back(std::move(pc));
            }
        }
        const std::filesystem::path full = contentDir / s.file;
        try {
            // A streamed sound is only probed, keeping its own rate and channel count; any other
            // is decoded into memory now. Either way a missing or unreadable file shows up while
            // the bank loads.
            if (s.stream) {
                SoundFileInfo info = ProbeSoundFile(full, bank.sampleRate);
                s.streamChannels = info.channels;
                s.streamRate = info.rate;
                // Converts the length to frames at the bank's rate, multiplying before dividing so
                // the integer division loses less than one frame: 88200 frames at 44100 Hz become
                // 96000 in a 48000 Hz bank.
                s.frames = info.frames * static_cast<std::uint64_t>(bank.sampleRate) / static_cast<std::uint64_t>(info.rate);
                s.markers = std::move(info.markers);
            } else {
                DecodedSound decoded = DecodeSoundFile(full, bank.sampleRate);
                s.frames = decoded.samples.frames;
                s.markers = std::move(decoded.markers);
                // The frame count and the markers are taken above, before the samples are moved
                // out of `decoded`.
                s.samples = std::make_shared<const SampleData>(std::move(decoded.samples));
            }
        } catch (const std::runtime_error& error) {
            // Rethrown as an EntryError so that Each records it against this sound and goes on;
            // any other runtime_error would end the whole load.
            throw EntryError("sound file " + Quoted(s.file) + " " + error.what());
        }
        s.fullPath = full;
        // Markers listed in the bank are added to those found in the sound file.
        if (auto it = e.find("markers"); it != e.end()) {
            if (!it->is_array()) throw EntryError("field 'markers' must be a list");
            std::uint32_t index = 0;
            for (const Json& m : *it) {
                OnlyFields(m, {"time", "label"});
                Marker marker;
                const float seconds = Number(m, "time", -1, 0, 1e6f);
                // The range starts at 0, so a negative value can only be the fallback for a
                // missing field.
                if (seconds < 0) throw EntryError("marker without 'time'");
                // Rounds to the nearest frame: 0.5 s at 48000 Hz is frame 24000.
                marker.frame = static_cast<std::uint64_t>(std::llround(seconds * bank.sampleRate));
                // A marker exactly at the end is accepted. Both numbers count frames at the bank's
                // rate, for streamed sounds too.
                if (marker.frame > s.frames)
                    throw EntryError("marker at " + m["time"].dump() + " s is after the sound's end");
                marker.label = m.contains("label") ? Text(m, "label", false) : std::string();
                // Counts the bank's markers from 0 in the order they are listed, before sorting
                // moves them.
                marker.id = index++;
                s.markers.push_back(std::move(marker));
            }
            // Puts the file's and the bank's markers into one order of time. Being stable, the
            // sort keeps a file marker ahead of a bank marker on the same frame.
            std::stable_sort(s.markers.begin(), s.markers.end(),
                             [](const Marker& a, const Marker& b) { return a.frame < b.frame; });
        }
        s.fullPath = full;
        soundNames.insert(s.name);
        bank.sounds.push_back(std::move(s));
    }

    // While containers are being read this is also true for one that comes later or has failed.
    // DropContainerCycles then narrows pendingContainers to the containers that were kept, and
    // from there on a true answer means the target is in the bank.
    bool Playable(const std::string& name) const { return soundNames.count(name) || pendingContainers.count(name); }

    // Each type collects the names of its children in its own way, and the shared loop at the end
    // checks them and turns them into ids.
    void ReadContainer(const Json& e) {
        OnlyFields(e, {"name", "type", "children", "weights", "avoidRepeat", "group", "cases", "default"});
        Container c;
        c.name = Text(e, "name");
        c.id = IdOf(c.name);
        // Sounds and containers share one set of names, because a child, trigger or play action
        // gives a name without saying which of the two it means.
        if (soundNames.count(c.name) || containerNames.count(c.name))
            throw EntryError("a second sound or container of that name");
        const std::string type = Text(e, "type");
        std::vector<std::string> children;
        if (type == "random" || type == "sequence") {
            c.kind = type == "random" ? ContainerKind::Random : ContainerKind::Sequence;
            children = Names(e, "children");
            if (c.kind == ContainerKind::Random) {
                c.avoidRepeat = Flag(e, "avoidRepeat", true);
                if (auto it = e.find("weights"); it != e.end()) {
                    // weights[i] belongs to children[i], so the counts have to match. Without the
                    // field each child gets the same weight of 1.
                    if (!it->is_array() || it->size() != children.size())
                        throw EntryError("field 'weights' must give one weight per child");
                    for (const Json& w : *it) {
                        // Zero is refused as well, so the weights always add up to more than
                        // nothing.
                        if (!w.is_number() || w.get<double>() <= 0)
                            throw EntryError("weight " + w.dump() + " is not a positive number");
                        c.weights.push_back(w.get<float>());
                    }
                } else {
                    c.weights.assign(children.size(), 1.0f);
                }
            }
        } else if (type == "switch") {
            c.kind = ContainerKind::Switch;
            const std::string group = Text(e, "group");
            // The iterator is used down to the default switch below; that holds because nothing is
            // added to bank.switches meanwhile.
            auto g = std::find_if(bank.switches.begin(), bank.switches.end(), [&](const SwitchGroup& s) { return s.name == group; });
            if (g == bank.switches.end()) throw EntryError("unknown switch group " + Quoted(group));
            c.switchGroup = g->id;
            auto cases = e.find("cases");
            if (cases == e.end() || !cases->is_array() || cases->empty())
                throw EntryError("field 'cases' must be a non-empty list of {\"switch\", \"play\"}");
            for (const Json& k : *cases) {
                OnlyFields(k, {"switch", "play"});
                const std::string sw = Text(k, "switch");
                if (std::find(g->switchNames.begin(), g->switchNames.end(), sw) == g->switchNames.end())
                    throw EntryError("unknown switch " + Quoted(sw) + " of group " + Quoted(group));
                // Pushed together with the child below, so switchValues[i] selects children[i].
                c.switchValues.push_back(IdOf(sw));
                children.push_back(Text(k, "play"));
            }
            const std::string def = e.contains("default") ? Text(e, "default") : g->switchNames[0];
            if (std::find(g->switchNames.begin(), g->switchNames.end(), def) == g->switchNames.end())
                throw EntryError("unknown default switch " + Quoted(def));
            c.defaultSwitch = IdOf(def);
        } else {
            throw EntryError("type " + Quoted(type) + " is not random, sequence or switch");
        }
        for (const auto& child : children) {
            // Catches only a container that names itself; loops through other containers show up
            // once all are read, in DropContainerCycles.
            if (child == c.name) throw EntryError("holds itself");
            // A container listed further down passes here because its name was gathered
            // beforehand.
            if (!Playable(child)) throw EntryError("unknown sound or container " + Quoted(child));
            c.children.push_back(IdOf(child));
        }
        containerNames.insert(c.name);
        bank.containers.push_back(std::move(c));
    }

    // A container left out, or one that leads back to itself, would be played by
    // nothing: drop containers naming them until none does.
    void DropContainerCycles() {
        // Each pass removes at most one container and starts over, as a removal can leave others
        // without a child. If A plays B, B plays C and C failed to read, the first pass drops B,
        // the second drops A and the third finds nothing more to do.
        bool changed = true;
        while (changed) {
            changed = false;
            // Built anew on each pass, so it no longer holds the container dropped by the pass
            // before.
            std::set<AudioId> present;
            for (const auto& s : bank.sounds) present.insert(s.id);
            for (const auto& c : bank.containers) present.insert(c.id);
            for (auto it = bank.containers.begin(); it != bank.containers.end(); ++it) {
                // Children are ids by now, so they are looked up among the ids of both sounds and
                // containers.
                auto missing = std::find_if(it->children.begin(), it->children.end(), [&](AudioId id) { return !present.count(id); });
                std::string why;
                if (missing != it->children.end()) why = "plays a container that was left out";
                else if (LeadsBack(*it, it->id, 0)) why = "leads back to itself through its children";
                if (!why.empty()) {
                    // The name is still needed here and on the next line, so the container is
                    // erased from the bank last.
                    Problem("container", it->name, why);
                    containerNames.erase(it->name);
                    bank.containers.erase(it);
                    changed = true;
                    // Erasing invalidates the loop's iterator, so the walk cannot go on from here.
                    break;
                }
            }
        }
        // From here on Playable knows only the containers that were kept, for the triggers and
        // events still to come.
        pendingContainers = containerNames;
    }

    // Searches the children depth first for `start`. Sounds end a branch, since only containers
    // have children to follow.
    bool LeadsBack(const Container& c, AudioId start, int depth) const {
        // Ends the search when a loop further down does not pass through `start`: with X playing
        // A, and A and B playing each other, the search from X never meets X again. It counts as
        // leading back, as does plain nesting that reaches a container at depth 33.
        if (depth > 32) return true;
        for (AudioId child : c.children) {
            if (child == start) return true;
            auto it = std::find_if(bank.containers.begin(), bank.containers.end(), [&](const Container& x) { return x.id == child; });
            if (it != bank.containers.end() && LeadsBack(*it, start, depth + 1)) return true;
        }
        return false;
    }

    void ReadTrigger(const Json& e) {
        OnlyFields(e, {"name", "play"});
        Trigger t;
        t.name = Text(e, "name");
        t.id = IdOf(t.name);
        const std::string play = Text(e, "play");
        // Containers are settled by now, so a trigger on one that was dropped is reported here.
        if (!Playable(play)) throw EntryError("unknown sound or container " + Quoted(play));
        t.stinger = IdOf(play);
        Unique(triggerNames, t.name, "trigger");
        bank.triggers.push_back(std::move(t));
    }

    // A bad action is recorded and left out while the rest of the event stays. The event is kept
    // even if no action remains, so its name still exists for posting and stopping.
    void ReadEvent(const Json& e) {
        OnlyFields(e, {"name", "actions"});
        Event ev;
        ev.name = Text(e, "name");
        ev.id = IdOf(ev.name);
        // Searches the events already read, not eventNames, which holds every listed name
        // beforehand, this one included.
        if (std::any_of(bank.events.begin(), bank.events.end(), [&](const Event& x) { return x.name == ev.name; }))
            throw EntryError("a second event of that name");
        auto actions = e.find("actions");
        if (actions == e.end() || !actions->is_array()) throw EntryError("field 'actions' must be a list");
        int index = 0;
        for (const Json& a : *actions) {
            try {
                ev.actions.push_back(ReadAction(a));
            } catch (const EntryError& error) {
                // The messages of ReadAction follow the action's number, as in "action 1 plays
                // unknown sound or container 'x'", which is why they begin with a verb.
                Problem("event", ev.name, "action " + std::to_string(index) + " " + error.what());
            }
            // Bad actions are counted too, so the number matches the position in the file, from 0.
            ++index;
        }
        bank.events.push_back(std::move(ev));
    }

    // The first of the five keys found decides the kind. A second one in the same action is then
    // refused by OnlyFields, so an action with both "play" and "stop" is an error, not a silent
    // choice.
    Action ReadAction(const Json& a) {
        Action action;
        if (a.is_object() && a.contains("play")) {
            OnlyFields(a, {"play"});
            const std::string play = Text(a, "play");
            if (!Playable(play)) throw EntryError("plays unknown sound or container " + Quoted(play));
            // The kind is left as Action initialises it; the other branches set theirs.
            action.target = IdOf(play);
        } else if (a.is_object() && a.contains("stop")) {
            OnlyFields(a, {"stop", "fadeMs", "curve"});
            action.kind = ActionKind::Stop;
            const std::string stop = Text(a, "stop");
            // The target is an event, not a sound. Names of all listed events were gathered
            // before, so an event can stop itself or one listed later.
            if (!eventNames.count(stop)) throw EntryError("stops unknown event " + Quoted(stop));
            action.target = IdOf(stop);
            // Whole milliseconds: 250.9 becomes 250.
            action.fadeMs = static_cast<int>(Number(a, "fadeMs", 0, 0, 60000));
            if (a.contains("curve")) action.curve = CurveNamed(Text(a, "curve"));
        } else if (a.is_object() && a.contains("setState")) {
            OnlyFields(a, {"setState", "state"});
            action.kind = ActionKind::SetState;
            const std::string group = Text(a, "setState"), state = Text(a, "state");
            auto g = std::find_if(bank.states.begin(), bank.states.end(), [&](const StateGroup& s) { return s.name == group; });
            if (g == bank.states.end()) throw EntryError("sets unknown state group " + Quoted(group));
            // The state is looked up within its group, so a state of the same name in another
            // group does not count.
            if (std::find(g->stateNames.begin(), g->stateNames.end(), state) == g->stateNames.end())
                throw EntryError("sets unknown state " + Quoted(state) + " of group " + Quoted(group));
            // For states and switches the target is the group's id and the value is the id of the
            // chosen member.
            action.target = g->id;
            action.value = IdOf(state);
        } else if (a.is_object() && a.contains("setSwitch")) {
            OnlyFields(a, {"setSwitch", "switch"});
            action.kind = ActionKind::SetSwitch;
            const std::string group = Text(a, "setSwitch"), sw = Text(a, "switch");
            auto g = std::find_if(bank.switches.begin(), bank.switches.end(), [&](const SwitchGroup& s) { return s.name == group; });
            if (g == bank.switches.end()) throw EntryError("sets unknown switch group " + Quoted(group));
            if (std::find(g->switchNames.begin(), g->switchNames.end(), sw) == g->switchNames.end())
                throw EntryError("sets unknown switch " + Quoted(sw) + " of group " + Quoted(group));
            action.target = g->id;
            action.value = IdOf(sw);
        } else if (a.is_object() && a.contains("trigger")) {
            OnlyFields(a, {"trigger"});
            action.kind = ActionKind::Trigger;
            const std::string t = Text(a, "trigger");
            // Holds only triggers that were read without error, as they come before the events.
            if (!triggerNames.count(t)) throw EntryError("posts unknown trigger " + Quoted(t));
            action.target = IdOf(t);
        } else {
            throw EntryError("is none of play, stop, setState, setSwitch, trigger: " + a.dump());
        }
        return action;
    }

    // Filled in place. What it already holds is also read back to resolve attenuations, groups and
    // containers.
    SoundBank& bank;
    // Folder that the "file" of each sound is relative to.
    std::filesystem::path contentDir;
    // The bank's path as messages show it; files are not opened through it.
    std::string shown;
    // Names accepted so far, for spotting duplicates and unknown references. pendingContainers and
    // eventNames differ: they are filled from the raw list before its entries are read, so that
    // entries can refer to later ones.
    std::set<std::string, std::less<>> busNames, attenuationNames, parameterNames, stateGroupNames, switchGroupNames,
        soundNames, containerNames, pendingContainers, triggerNames, eventNames;
};

// Throws ContentError when the top level is not an object, while faulty entries are only logged
// and listed in the bank's problems. A returned bank may therefore lack some of what its file
// lists.
std::shared_ptr<SoundBank> SoundBank::Load(const std::filesystem::path& file, const std::string& shownPath,
                                           const std::filesystem::path& contentRoot, int sampleRate) {
    const Json root = ReadJsonFile(file, shownPath);
    auto bank = std::make_shared<SoundBank>();
    // Set before reading, because sounds are decoded to this rate and marker times are turned into
    // frames with it.
    bank->sampleRate = sampleRate;
    BankReader(*bank, contentRoot, shownPath).Read(root);
    return bank;
}

}  // namespace Engine::Audio
