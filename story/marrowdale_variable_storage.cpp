/*
 * Routes each script variable by name. The two tables tie the nine reserved names to member
 * pointers, so reading, writing, saving and loading all loop over the same rows instead of naming
 * fields. Any other name goes to an ordered list of name and value pairs, with an index from name
 * to position beside it. Script writes enter through SetValue and may raise events; Load writes
 * the stored values directly and raises none. Setup empties the list before loading, so that
 * loaded entries are not wiped again.
 */
#include "story/marrowdale_variable_storage.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/save/storable_collection.h"
#include "engine/log/log.h"
#include "engine/reflect/describe.h"

namespace Quillfen::Story {

using Engine::Dialogue::Value;
using Engine::Dialogue::ValueKind;
using Self = MarrowdaleVariableStorage;

// In the order the save writes them.
const Self::Survival Self::kSurvival[6] = {
    {kReservedValPlayerHealth, &Self::PlayerHealth, &Self::PlayerStatsHealthChanged},
    {kReservedValPlayerStamina, &Self::PlayerStamina, &Self::PlayerStatsStaminaChanged},
    {kReservedValPlayerMorale, &Self::PlayerMorale, &Self::PlayerStatsMoraleChanged},
    {kReservedValKidHealth, &Self::KidHealth, &Self::KidStatsHealthChanged},
    {kReservedValKidStamina, &Self::KidStamina, &Self::KidStatsStaminaChanged},
    {kReservedValKidMoral, &Self::KidMorale, &Self::KidStatsMoraleChanged},
};

// Row order is also save and load order. SetTrait compares a written trait with every other row
// here, so a new row automatically competes for dominance.
const Self::Trait Self::kTraits[3] = {
    {kReservedValKidAggressive, "aggressive", &Self::KidAggressive, &Self::AggressiveRise, &Self::AggressiveLowered,
     &Self::AggressiveDominatingEvent, false},
    {kReservedValKidAnalytical, "analytical", &Self::KidAnalytical, &Self::AnalyticalRise, &Self::AnalyticalLowered,
     &Self::AnalyticalDominatingEvent, true},
    {kReservedValKidPlayful, "playful", &Self::KidPlayful, &Self::PlayfulRise, &Self::PlayfulLowered,
     &Self::PlayfulDominatingEvent, true},
};

namespace {

// An event left unset is skipped, so each event is optional.
void Raise(const Engine::Ref<Events::GameEvent>& event) {
    if (event) event->Raise();
}

// An unset value counts as 0, both in the save and when traits are compared.
float ValueOf(const Engine::Ref<Data::FloatVariable>& v) { return v ? v->Value : 0.0f; }

}  // namespace

// The tolerance scales with the inputs: near 100 it is about 0.0001, so 100 and 100.00005 count as
// equal. The tiny floor matters for 0 against 0, where a purely relative tolerance would be 0 and
// the strict comparison would call them different.
bool Self::Approximately(float a, float b) {
    const float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::denorm_min() * 8);
    return std::fabs(b - a) < tolerance;
}

void Self::OnSetup() {
    ResetToDefaults();
    // Without a save store the variables still work in memory; only registration and loading are
    // skipped.
    if (!SaveManager) {
        Engine::Log::Error("MarrowdaleVariableStorage: field 'SaveManager' is not set; script variables are not saved", this);
        return;
    }
    SaveManager->Register(*this);
    Load();
}

// The flag tells two null results apart: a reserved name whose value is unset, and a name that is
// not reserved at all.
Data::FloatVariable* Self::Bound(const std::string& name, bool& reserved) const {
    reserved = true;
    for (const Survival& s : kSurvival)
        if (name == s.name) return (this->*s.value).Get();
    for (const Trait& t : kTraits)
        if (name == t.name) return (this->*t.value).Get();
    reserved = false;
    return nullptr;
}

Value Self::GetValue(const std::string& variableName) {
    bool reserved = false;
    Data::FloatVariable* bound = Bound(variableName, reserved);
    // A reserved name with no value behind it reads as 0 and never reaches the lookup or the
    // warning below.
    if (reserved) return bound ? Value(bound->Value) : Value(0.0f);
    if (auto it = index.find(variableName); it != index.end()) return variables[it->second].second;
    Engine::Log::Warning("Yarn.Get: " + variableName + " was not found in the variables", this);
    return Engine::Dialogue::NullValue();
}

void Self::SetValue(const std::string& variableName, const Value& value) {
    for (const Survival& s : kSurvival) {
        if (variableName != s.name) continue;
        const float n = value.AsNumber();
        Data::FloatVariable* bound = (this->*s.value).Get();
        // The write is dropped here rather than passed to SetKept, so a reserved name never enters
        // the kept list.
        if (!bound) return;
        // Listeners hear the change before it is stored, so they can still read the old value.
        if (!Approximately(bound->Value, n)) Raise(this->*s.changed);
        // Stored even when the difference was too small to raise the event, so the shared value is
        // exactly what the script wrote.
        bound->Value = n;
        return;
    }
    for (const Trait& t : kTraits) {
        if (variableName != t.name) continue;
        SetTrait(t, value.AsNumber());
        return;
    }
    SetKept(variableName, value);
}

// Replacing keeps the entry's position, so positions held in the index stay valid.
void Self::SetKept(const std::string& name, Value value) {
    if (auto it = index.find(name); it != index.end()) {
        variables[it->second].second = std::move(value);
        return;
    }
    // Must come before the append: the size now is the position the new entry will take, for
    // example 3 when three entries exist.
    index.emplace(name, variables.size());
    variables.emplace_back(name, std::move(value));
}

void Self::SetTrait(const Trait& trait, float n) {
    Data::FloatVariable* bound = (this->*trait.value).Get();
    if (!bound) return;
    // Raised before the store, so listeners still read the old score. An equal write counts as
    // lowered: writing 2 over 2 raises the lowered event.
    Raise(bound->Value < n ? this->*trait.rise : this->*trait.lowered);
    bound->Value = n;
    // The dominant trait is not tested again on its own writes, and it stays dominant when its
    // score drops, until a write lifts another trait strictly above both others. With aggressive
    // dominant at 3 and analytical at 1, writing playful as 3 changes nothing, while writing 4
    // makes playful dominant.
    if (dominatingStat != bound) {
        bool above = true;
        for (const Trait& other : kTraits)
            if (&other != &trait && !(n > ValueOf(this->*other.value))) above = false;
        if (above) {
            // The word is set before the event, so its listeners can already read the new one.
            if (CurrentDominatingStat) CurrentDominatingStat->Value = trait.word;
            Raise(this->*trait.dominating);
            dominatingStat = bound;
        }
    }
    // By now the new score is stored. Writing playful from 1 to 2 therefore raises its rise event
    // twice, before and after the store; writing it from 2 to 1 raises lowered, then rise.
    if (trait.riseAgain) Raise(this->*trait.rise);
}

// Both containers must be emptied together, since the index holds positions in the list.
void Self::Clear() {
    variables.clear();
    index.clear();
}

void Self::Save() {
    if (!SaveManager) return;
    for (const Survival& s : kSurvival) SaveManager->SaveObject(ValueOf(this->*s.value), s.name);
    for (const Trait& t : kTraits) SaveManager->SaveObject(ValueOf(this->*t.value), t.name);
    // One collection per kind, because each stored pair type holds a single value type. Order
    // survives within a kind but not across kinds.
    StorableCollection<StringPair<bool>> bools;
    StorableCollection<StringPair<std::string>> strings;
    StorableCollection<StringPair<float>> floats;
    for (const auto& [name, value] : variables) {
        switch (value.Kind()) {
            case ValueKind::Number: floats.Collection.push_back({name, value.AsNumber()}); break;
            case ValueKind::String: strings.Collection.push_back({name, value.AsText()}); break;
            case ValueKind::Bool: bools.Collection.push_back({name, value.AsBool()}); break;
            // A value of any other kind is logged and left out; the remaining variables are still
            // saved.
            default: Engine::Log::Error("Unhandled type: " + std::string(Engine::Dialogue::KindName(value.Kind())), this);
        }
    }
    SaveManager->SaveObject(bools, "YarnBools");
    SaveManager->SaveObject(strings, "YarnStrings");
    SaveManager->SaveObject(floats, "YarnFloats");
}

// Kept variables are merged by name: a loaded entry replaces one of the same name, and others
// already present stay.
void Self::Load() {
    if (!SaveManager) return;
    // A value whose key is absent keeps what it holds, and an unset reference is passed over.
    for (const Survival& s : kSurvival)
        if (SaveManager->HasKey(s.name) && this->*s.value) (this->*s.value)->Value = SaveManager->Get<float>(s.name);
    for (const Trait& t : kTraits)
        if (SaveManager->HasKey(t.name) && this->*t.value) (this->*t.value)->Value = SaveManager->Get<float>(t.name);
    // Absent keys read as empty collections.
    for (const auto& pair : SaveManager->Get<StorableCollection<StringPair<bool>>>("YarnBools").Collection)
        SetKept(pair.Key, Value(pair.Value));
    for (const auto& pair : SaveManager->Get<StorableCollection<StringPair<std::string>>>("YarnStrings").Collection)
        SetKept(pair.Key, Value(pair.Value));
    for (const auto& pair : SaveManager->Get<StorableCollection<StringPair<float>>>("YarnFloats").Collection)
        SetKept(pair.Key, Value(pair.Value));
}

// Lists the references that are set from outside; the kept list, its index and the dominant trait
// are internal state and stay out.
void Self::Describe(Engine::TypeBuilder<Self>& t) {
    t.Base<Engine::Dialogue::VariableStore>();
    t.Field("KidHealth", &Self::KidHealth);
    t.Field("KidMorale", &Self::KidMorale);
    t.Field("KidStamina", &Self::KidStamina);
    t.Field("PlayerHealth", &Self::PlayerHealth);
    t.Field("PlayerMorale", &Self::PlayerMorale);
    t.Field("PlayerStamina", &Self::PlayerStamina);
    t.Field("KidAggressive", &Self::KidAggressive);
    t.Field("KidPlayful", &Self::KidPlayful);
    t.Field("KidAnalytical", &Self::KidAnalytical);
    t.Field("AggressiveDominatingEvent", &Self::AggressiveDominatingEvent);
    t.Field("PlayfulDominatingEvent", &Self::PlayfulDominatingEvent);
    t.Field("AnalyticalDominatingEvent", &Self::AnalyticalDominatingEvent);
    t.Field("AggressiveRise", &Self::AggressiveRise);
    t.Field("AnalyticalRise", &Self::AnalyticalRise);
    t.Field("PlayfulRise", &Self::PlayfulRise);
    t.Field("AggressiveLowered", &Self::AggressiveLowered);
    t.Field("AnalyticalLowered", &Self::AnalyticalLowered);
    t.Field("PlayfulLowered", &Self::PlayfulLowered);
    t.Field("KidStatsHealthChanged", &Self::KidStatsHealthChanged);
    t.Field("KidStatsMoraleChanged", &Self::KidStatsMoraleChanged);
    t.Field("KidStatsStaminaChanged", &Self::KidStatsStaminaChanged);
    t.Field("PlayerStatsHealthChanged", &Self::PlayerStatsHealthChanged);
    t.Field("PlayerStatsMoraleChanged", &Self::PlayerStatsMoraleChanged);
    t.Field("PlayerStatsStaminaChanged", &Self::PlayerStatsStaminaChanged);
    t.Field("SaveManager", &Self::SaveManager);
    t.Field("CurrentDominatingStat", &Self::CurrentDominatingStat);
}

}  // namespace Quillfen::Story
