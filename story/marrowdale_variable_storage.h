#pragma once
// Where dialogue scripts keep their variables. Nine names are bound to the
// game's shared values instead of being kept here: the six survival values and
// the child's three traits. Writing a survival value raises its changed event;
// writing a trait raises its rise or lowered event and may make it the
// dominant trait, whose word lands in CurrentDominatingStat. Every other
// variable is kept by name and saved by kind ("YarnBools", "YarnStrings",
// "YarnFloats"), next to the nine bound values.
#include <string>
#include <utility>
#include <vector>

#include "core/data/float_variable.h"
#include "core/data/string_variable.h"
#include "core/events/game_event.h"
#include "core/save/savable.h"
#include "core/save/save_manager.h"
#include "engine/core/ref.h"
#include "engine/dialogue/program.h"
#include "engine/dialogue/variable_store.h"

namespace Quillfen::Story {

class MarrowdaleVariableStorage final : public Engine::Dialogue::VariableStore, public ISavable {
public:
    static void Describe(Engine::TypeBuilder<MarrowdaleVariableStorage>& t);

    static constexpr const char* kReservedValPlayerHealth = "$player_health";
    static constexpr const char* kReservedValPlayerMorale = "$player_morale";
    static constexpr const char* kReservedValPlayerStamina = "$player_stamina";
    static constexpr const char* kReservedValKidHealth = "$kid_health";
    static constexpr const char* kReservedValKidMoral = "$kid_morale";
    static constexpr const char* kReservedValKidStamina = "$kid_stamina";
    static constexpr const char* kReservedValKidAggressive = "$aggressive";
    static constexpr const char* kReservedValKidAnalytical = "$analytical";
    static constexpr const char* kReservedValKidPlayful = "$playful";

    Engine::Ref<Data::FloatVariable> KidHealth;      ///< The child's health, 0..its maximum.
    Engine::Ref<Data::FloatVariable> KidMorale;      ///< The child's morale.
    Engine::Ref<Data::FloatVariable> KidStamina;     ///< The child's stamina.
    Engine::Ref<Data::FloatVariable> PlayerHealth;   ///< The mother's health.
    Engine::Ref<Data::FloatVariable> PlayerMorale;   ///< The mother's morale.
    Engine::Ref<Data::FloatVariable> PlayerStamina;  ///< The mother's stamina.
    Engine::Ref<Data::FloatVariable> KidAggressive;  ///< Trait score, unbounded.
    Engine::Ref<Data::FloatVariable> KidPlayful;     ///< Trait score.
    Engine::Ref<Data::FloatVariable> KidAnalytical;  ///< Trait score.
    Engine::Ref<Events::GameEvent> AggressiveDominatingEvent;  ///< Aggressive became dominant.
    Engine::Ref<Events::GameEvent> PlayfulDominatingEvent;     ///< Playful became dominant.
    Engine::Ref<Events::GameEvent> AnalyticalDominatingEvent;  ///< Analytical became dominant.
    Engine::Ref<Events::GameEvent> AggressiveRise;     ///< Aggressive written with a larger value.
    Engine::Ref<Events::GameEvent> AnalyticalRise;     ///< Analytical written larger; also once after every write of it.
    Engine::Ref<Events::GameEvent> PlayfulRise;        ///< Playful written larger; also once after every write of it.
    Engine::Ref<Events::GameEvent> AggressiveLowered;  ///< Aggressive written with an equal or smaller value.
    Engine::Ref<Events::GameEvent> AnalyticalLowered;  ///< Analytical written equal or smaller.
    Engine::Ref<Events::GameEvent> PlayfulLowered;     ///< Playful written equal or smaller.
    Engine::Ref<Events::GameEvent> KidStatsHealthChanged;      ///< The child's health written with another value.
    Engine::Ref<Events::GameEvent> KidStatsMoraleChanged;      ///< The child's morale changed.
    Engine::Ref<Events::GameEvent> KidStatsStaminaChanged;     ///< The child's stamina changed.
    Engine::Ref<Events::GameEvent> PlayerStatsHealthChanged;   ///< The mother's health changed.
    Engine::Ref<Events::GameEvent> PlayerStatsMoraleChanged;   ///< The mother's morale changed.
    Engine::Ref<Events::GameEvent> PlayerStatsStaminaChanged;  ///< The mother's stamina changed.
    Engine::Ref<Quillfen::SaveManager> SaveManager;            ///< The save store.
    Engine::Ref<Data::StringVariable> CurrentDominatingStat;   ///< Receives the dominant trait's word.

    /// Empties the variables, registers with the save store and loads from it.
    void OnSetup() override;

    Engine::Dialogue::Value GetValue(const std::string& variableName) override;
    void SetValue(const std::string& variableName, const Engine::Dialogue::Value& value) override;
    /// Empties the kept variables; the bound values keep theirs.
    void Clear() override;
    void ResetToDefaults() override { Clear(); }

    void Save() override;
    void Load() override;

    /// True when a and b differ by less than a millionth of the larger magnitude
    /// (and never less than eight times the smallest positive float).
    static bool Approximately(float a, float b);

private:
    struct Survival {
        const char* name;
        Engine::Ref<Data::FloatVariable> MarrowdaleVariableStorage::*value;
        Engine::Ref<Events::GameEvent> MarrowdaleVariableStorage::*changed;
    };
    struct Trait {
        const char* name;
        const char* word;
        Engine::Ref<Data::FloatVariable> MarrowdaleVariableStorage::*value;
        Engine::Ref<Events::GameEvent> MarrowdaleVariableStorage::*rise;
        Engine::Ref<Events::GameEvent> MarrowdaleVariableStorage::*lowered;
        Engine::Ref<Events::GameEvent> MarrowdaleVariableStorage::*dominating;
        bool riseAgain;  ///< Raises its rise event once more after every write.
    };
    static const Survival kSurvival[6];
    static const Trait kTraits[3];
    /// The bound value of a reserved name, or null for any other name.
    Data::FloatVariable* Bound(const std::string& name, bool& reserved) const;
    void SetTrait(const Trait& trait, float n);
    /// Adds or replaces a kept variable.
    void SetKept(const std::string& name, Engine::Dialogue::Value value);

    std::vector<std::pair<std::string, Engine::Dialogue::Value>> variables;
    Engine::Dialogue::TextMap<std::size_t> index;  ///< Name to position in variables.
    const Data::FloatVariable* dominatingStat = nullptr;
};

}  // namespace Quillfen::Story
