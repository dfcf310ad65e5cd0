/*
 * Copies three maxima into six current values through one null-checking helper. The values live in
 * variable objects reached through refs, so whatever else holds the same variables sees the
 * refill. It is a one-time copy: a maximum that changes later has no effect until ResetAllStats
 * runs again.
 */
#include "survival/reset_stats.h"

#include "engine/reflect/describe.h"

namespace {

// An unset ref on either side skips this stat alone.
void SetTo(const Engine::Ref<Quillfen::Data::FloatVariable>& variable,
           const Engine::Ref<Quillfen::Data::FloatVariable>& maximum) {
    if (variable && maximum) variable->Value = maximum->Value;
}

}  // namespace

void ResetStats::ResetAllStats() {
    SetTo(KidHealth, MaxHealth);
    SetTo(KidMoral, MaxMoral);
    SetTo(KidStamina, MaxStamina);
    SetTo(PlayerHealth, MaxHealth);
    SetTo(PlayerMoral, MaxMoral);
    SetTo(PlayerStamina, MaxStamina);
}

void ResetStats::Describe(Engine::TypeBuilder<ResetStats>& t) {
    t.Base<Engine::Component>();
    t.Field("KidHealth", &ResetStats::KidHealth);
    t.Field("KidMoral", &ResetStats::KidMoral);
    t.Field("KidStamina", &ResetStats::KidStamina);
    t.Field("PlayerHealth", &ResetStats::PlayerHealth);
    t.Field("PlayerMoral", &ResetStats::PlayerMoral);
    t.Field("PlayerStamina", &ResetStats::PlayerStamina);
    t.Field("MaxHealth", &ResetStats::MaxHealth);
    t.Field("MaxMoral", &ResetStats::MaxMoral);
    t.Field("MaxStamina", &ResetStats::MaxStamina);
    t.Method("ResetAllStats", &ResetStats::ResetAllStats);
}
