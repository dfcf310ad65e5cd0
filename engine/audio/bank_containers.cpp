// The containers and triggers of a bank: what they play, checked against the
// sounds and containers that loaded.
#include <algorithm>

#include "engine/audio/bank_fields.h"
#include "engine/audio/bank_reader.h"
#include "engine/audio/container_check.h"

namespace Engine::Audio {

using namespace BankFields;

// Reads one container and enters it only at the very end, so a throw on the way leaves the bank
// and the name set as they were. Children are gathered as names first and hashed once each is
// found playable.
void BankReader::ReadContainer(const Json& e, ContentPlace& at) {
    Only(e, {"name", "type", "children", "weights", "avoidRepeat", "group", "cases", "default"}, at);
    Container c;
    c.name = Text(e, "name", at);
    c.id = IdOf(c.name);
    // Sounds and containers share one space of names, because a child or a play action gives only
    // the name and not which of the two it means.
    if (soundNames.count(c.name) || containerNames.count(c.name)) ThrowAt(at, "a second sound or container of that name");
    const std::string type = Text(e, "type", at);
    std::vector<std::string> children;
    if (type == "random" || type == "sequence") {
        c.kind = type == "random" ? ContainerKind::Random : ContainerKind::Sequence;
        ReadChildren(e, c, children, at);
    } else if (type == "switch") {
        c.kind = ContainerKind::Switch;
        ReadSwitchCases(e, c, children, at);
    } else {
        Refuse("type", Quoted(type) + " is not random, sequence or switch", at);
    }
    for (const auto& child : children) {
        // Catches only the direct case. A longer loop such as a -> b -> a is left to
        // DropUnplayableContainers, which looks at all containers together.
        if (child == c.name) ThrowAt(at, "holds itself");
        if (!Playable(child)) ThrowAt(at, "unknown sound or container " + Quoted(child));
        c.children.push_back(IdOf(child));
    }
    containerNames.insert(c.name);
    bank.containers.push_back(std::move(c));
}

void BankReader::ReadChildren(const Json& e, Container& c, std::vector<std::string>& children, ContentPlace& at) const {
    children = BankFields::Names(e, "children", at);
    // A sequence takes nothing but its children; weights and avoidRepeat are neither read nor
    // checked for it.
    if (c.kind != ContainerKind::Random) return;
    c.avoidRepeat = Flag(e, "avoidRepeat", true, at);
    const Json* weights = OptionalKey(e, "weights", JsonKind::List, "one weight per child", at);
    if (!weights) {
        // Equal weights stand in for an absent list, so a random container has one weight per
        // child either way.
        c.weights.assign(children.size(), 1.0f);
        return;
    }
    FieldScope scope(at, "weights");
    // Weight i belongs to child i, so three children with two weights are refused.
    if (weights->size() != children.size()) ThrowExpected(at, std::to_string(children.size()) + " weights, one per child", *weights);
    for (const Json& w : *weights) {
        // The range is tested in negated form, so a NaN, which fails every comparison, would be
        // refused along with zero and negative weights.
        if (!w.is_number() || !(w.get<double>() > 0 && w.get<double>() < 1e9)) ThrowExpected(at, "a positive weight", w);
        c.weights.push_back(w.get<float>());
    }
}

void BankReader::ReadSwitchCases(const Json& e, Container& c, std::vector<std::string>& children, ContentPlace& at) const {
    const std::string group = Text(e, "group", at);
    auto g = std::find_if(bank.switches.begin(), bank.switches.end(), [&](const SwitchGroup& s) { return s.name == group; });
    if (g == bank.switches.end()) Refuse("group", "unknown switch group " + Quoted(group), at);
    c.switchGroup = g->id;
    auto known = [&](const std::string& sw) { return std::find(g->switchNames.begin(), g->switchNames.end(), sw) != g->switchNames.end(); };
    const Json& cases = RequiredKey(e, "cases", JsonKind::List, "a non-empty list of {\"switch\", \"play\"}", at);
    {
        FieldScope scope(at, "cases");
        if (cases.empty()) ThrowExpected(at, "a non-empty list of {\"switch\", \"play\"}", cases);
        for (std::size_t i = 0; i < cases.size(); ++i) {
            FieldScope item(at, "[" + std::to_string(i) + "]");
            Only(cases[i], {"switch", "play"}, at);
            const std::string sw = Text(cases[i], "switch", at);
            if (!known(sw)) Refuse("switch", "unknown switch " + Quoted(sw) + " of group " + Quoted(group), at);
            // Two lists grow in step: switchValues[i] is the switch that goes with children[i].
            // ReadContainer later hashes the children in this same order, which keeps the pairs
            // together.
            c.switchValues.push_back(IdOf(sw));
            children.push_back(Text(cases[i], "play", at));
        }
    }
    // The first switch of the group is the fallback. It is read even when the key is present, so a
    // group must have at least one switch.
    const std::string def = Text(e, "default", g->switchNames[0], at);
    // The default has to be a switch of the group, but it need not have a case in this container.
    if (!known(def)) Refuse("default", "unknown default switch " + Quoted(def), at);
    c.defaultSwitch = IdOf(def);
}

// A container on a loop, or one that plays a container left out, would be
// played by nothing: each is left out with the reason.
void BankReader::DropUnplayableContainers() {
    const auto unplayable = FindUnplayableContainers(bank.containers, bank.sounds);
    // The indices are positions in bank.containers, so the reasons are reported and the names
    // taken out before any element is erased and the rest move up.
    for (const UnplayableContainer& u : unplayable) {
        Problem(shown + ": container " + Quoted(bank.containers[u.index].name) + ": " + u.why);
        containerNames.erase(bank.containers[u.index].name);
    }
    std::vector<bool> drop(bank.containers.size(), false);
    for (const UnplayableContainer& u : unplayable) drop[u.index] = true;
    std::size_t i = 0;
    // The predicate ignores its argument and counts along with i, relying on one visit per element
    // from front to back: drop = {false, true, false} removes the second container.
    std::erase_if(bank.containers, [&](const Container&) { return drop[i++]; });
    pendingContainers = containerNames;
}

void BankReader::ReadTrigger(const Json& e, ContentPlace& at) {
    Only(e, {"name", "play"}, at);
    Trigger t;
    t.name = Text(e, "name", at);
    t.id = IdOf(t.name);
    const std::string play = Text(e, "play", at);
    if (!Playable(play)) Refuse("play", "unknown sound or container " + Quoted(play), at);
    t.stinger = IdOf(play);
    // Comes after the other checks, so a trigger refused for its play never reaches the name set.
    Unique(triggerNames, t.name, "trigger", at);
    bank.triggers.push_back(std::move(t));
}

}  // namespace Engine::Audio
