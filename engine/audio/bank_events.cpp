// The events of a bank and their actions; a broken action is left out of its
// event, which keeps the rest.
#include <algorithm>

#include "engine/audio/bank_fields.h"
#include "engine/audio/bank_reader.h"
#include "engine/content/content_error.h"

namespace Engine::Audio {

using namespace BankFields;

// A fault in the event itself, such as an unknown key or a repeated name, throws before the event
// is entered. A fault in one action is caught in the loop and reported, and the event is entered
// even if no action is left.
void BankReader::ReadEvent(const Json& e, ContentPlace& at) {
    Only(e, {"name", "actions"}, at);
    Event ev;
    ev.name = Text(e, "name", at);
    ev.id = IdOf(ev.name);
    if (std::any_of(bank.events.begin(), bank.events.end(), [&](const Event& x) { return x.name == ev.name; }))
        ThrowAt(at, "a second event of that name");
    const Json& actions = RequiredKey(e, "actions", JsonKind::List, "a list of actions", at);
    FieldScope list(at, "actions");
    for (std::size_t i = 0; i < actions.size(); ++i) {
        FieldScope item(at, "[" + std::to_string(i) + "]");
        try {
            // ReadAction throws with the place set to this action, so the message can be reported
            // as it is. Of three actions with a broken second, the first and third stay, in that
            // order.
            ev.actions.push_back(ReadAction(actions[i], at));
        } catch (const ContentError& error) {
            Problem(error.what());
        }
    }
    bank.events.push_back(std::move(ev));
}

// The first key found in the order play, stop, setState, setSwitch, trigger decides the kind. Only
// then refuses whatever does not belong to that kind, so {"play": "a", "stop": "b"} is an error
// and not a play.
Action BankReader::ReadAction(const Json& a, ContentPlace& at) const {
    if (!a.is_object()) ThrowExpected(at, "an action object", a);
    Action action;
    if (a.contains("play")) {
        Only(a, {"play"}, at);
        const std::string play = Text(a, "play", at);
        if (!Playable(play)) Refuse("play", "plays unknown sound or container " + Quoted(play), at);
        // No kind is set on this branch: a play action relies on the default kind of Action.
        action.target = IdOf(play);
    } else if (a.contains("stop")) {
        Only(a, {"stop", "fadeMs", "curve"}, at);
        action.kind = ActionKind::Stop;
        const std::string stop = Text(a, "stop", at);
        // bank.events holds just the events already read, and the current one is not yet among
        // them, so the check goes by eventNames.
        if (!eventNames.count(stop)) Refuse("stop", "stops unknown event " + Quoted(stop), at);
        action.target = IdOf(stop);
        // Zero when absent. The cast cuts off fractions, so 250.9 becomes 250.
        action.fadeMs = static_cast<int>(Number(a, "fadeMs", 0, 0, 60000, at));
        if (a.contains("curve")) action.curve = CurveNamed(a, "curve", at);
    } else if (a.contains("setState")) {
        return ReadGroupAction(a, ActionKind::SetState, at);
    } else if (a.contains("setSwitch")) {
        return ReadGroupAction(a, ActionKind::SetSwitch, at);
    } else if (a.contains("trigger")) {
        Only(a, {"trigger"}, at);
        action.kind = ActionKind::Trigger;
        const std::string t = Text(a, "trigger", at);
        if (!triggerNames.count(t)) Refuse("trigger", "posts unknown trigger " + Quoted(t), at);
        action.target = IdOf(t);
    } else {
        ThrowExpected(at, "one of play, stop, setState, setSwitch, trigger", a);
    }
    return action;
}

// setState {"setState": group, "state": s} and setSwitch {"setSwitch": group, "switch": s}.
Action BankReader::ReadGroupAction(const Json& a, ActionKind kind, ContentPlace& at) const {
    const bool state = kind == ActionKind::SetState;
    const char* groupKey = state ? "setState" : "setSwitch";
    const char* valueKey = state ? "state" : "switch";
    Only(a, {groupKey, valueKey}, at);
    const std::string group = Text(a, groupKey, at), value = Text(a, valueKey, at);
    AudioId id = 0;
    // Stays null unless the group is found, and so also serves as the test for an unknown group
    // below.
    const std::vector<std::string>* names = nullptr;
    if (state) {
        auto g = std::find_if(bank.states.begin(), bank.states.end(), [&](const StateGroup& s) { return s.name == group; });
        if (g != bank.states.end()) id = g->id, names = &g->stateNames;
    } else {
        auto g = std::find_if(bank.switches.begin(), bank.switches.end(), [&](const SwitchGroup& s) { return s.name == group; });
        if (g != bank.switches.end()) id = g->id, names = &g->switchNames;
    }
    if (!names) Refuse(groupKey, std::string("sets unknown ") + valueKey + " group " + Quoted(group), at);
    // The value has to belong to this very group; a state or switch of the same name in another
    // group does not count.
    if (std::find(names->begin(), names->end(), value) == names->end())
        Refuse(valueKey, std::string("sets unknown ") + valueKey + " " + Quoted(value) + " of group " + Quoted(group), at);
    Action action;
    action.kind = kind;
    action.target = id;
    // For a switch this is the same hash that ReadSwitchCases stores in switchValues, so the two
    // can be compared directly.
    action.value = IdOf(value);
    return action;
}

}  // namespace Engine::Audio
