/*
 * Drives six independent image and value pairs from OnFrame, with no state kept between frames
 * except the tint left on each image. Show sets the fill, asks CheckFill for the band the value
 * lies in and passes that index to ChangeColor, which blends the band's two colours. The limits
 * must strictly decrease: the band search relies on their order and the blend divides by their
 * difference.
 */
#include "survival/stats_ui.h"

#include <algorithm>

#include "engine/reflect/describe.h"
#include "engine/ui/image.h"

namespace Quillfen::UI {

void StatsUI::ColorLimit::Describe(Engine::TypeBuilder<ColorLimit>& t) {
    t.Field("Limit", &ColorLimit::Limit);
    t.Field("Color", &ColorLimit::Color);
}

void StatsUI::Describe(Engine::TypeBuilder<StatsUI>& t) {
    t.Base<Engine::Component>();
    t.Field("ColorLimits", &StatsUI::ColorLimits);
    t.Field("PlayerHealth", &StatsUI::PlayerHealth);
    t.Field("PlayerMorale", &StatsUI::PlayerMorale);
    t.Field("PlayerStamina", &StatsUI::PlayerStamina);
    t.Field("ChildHealth", &StatsUI::ChildHealth);
    t.Field("ChildMorale", &StatsUI::ChildMorale);
    t.Field("ChildStamina", &StatsUI::ChildStamina);
    t.Field("MaxHealth", &StatsUI::MaxHealth);
    t.Field("MaxMorale", &StatsUI::MaxMorale);
    t.Field("MaxStamina", &StatsUI::MaxStamina);
    t.Field("PlayerHealthUI", &StatsUI::PlayerHealthUI);
    t.Field("PlayerMoraleUI", &StatsUI::PlayerMoraleUI);
    t.Field("PlayerStaminaUI", &StatsUI::PlayerStaminaUI);
    t.Field("ChildHealthUI", &StatsUI::ChildHealthUI);
    t.Field("ChildMoraleUI", &StatsUI::ChildMoraleUI);
    t.Field("ChildStaminaUI", &StatsUI::ChildStaminaUI);
}

// With limits 100, 50 and 20, a value of 30 is above 20 but not above 50, so the result is 1.
int StatsUI::CheckFill(float f) const {
    for (int i = static_cast<int>(ColorLimits.size()) - 1; i >= 0; --i)
        if (f <= ColorLimits[static_cast<std::size_t>(i)].Limit) return i;
    return -1;
}

float StatsUI::CurrentStep(int i) const {
    return ColorLimits[static_cast<std::size_t>(i)].Limit - ColorLimits[static_cast<std::size_t>(i) + 1].Limit;
}

void StatsUI::ChangeColor(Engine::UI::Image& image, float f, float /*fr*/, int i) const {
    // Besides leaving the tint alone, this keeps CurrentStep from reading entry i + 1 past the end
    // of the list.
    if (i < 0 || i + 1 >= static_cast<int>(ColorLimits.size())) return;
    const ColorLimit& upper = ColorLimits[static_cast<std::size_t>(i)];
    const ColorLimit& lower = ColorLimits[static_cast<std::size_t>(i) + 1];
    // How far the value has fallen through the band: between limits 100 and 50, a value of 75
    // gives 25 / 50 = 0.5, an even mix of both colours.
    const float t = std::clamp((upper.Limit - f) / CurrentStep(i), 0.0f, 1.0f);
    const Engine::Color& a = upper.Color;
    const Engine::Color& b = lower.Color;
    image.color = {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

void StatsUI::Show(const Engine::Ref<Engine::UI::Image>& image, const Engine::Ref<Data::FloatVariable>& value,
                   float maximum) const {
    Engine::UI::Image* target = image.Get();
    const Data::FloatVariable* v = value.Get();
    if (!target || !v) return;
    const float fill = v->Value / maximum;
    target->SetFillAmount(fill);
    // The colour lookup takes the raw value, not the fill, so limits are in the value's own units:
    // 50 of 200 fills 0.25 but is looked up as 50.
    ChangeColor(*target, v->Value, fill, CheckFill(v->Value));
}

void StatsUI::OnFrame() {
    const float health = MaxHealth.Value(), morale = MaxMorale.Value(), stamina = MaxStamina.Value();
    Show(PlayerHealthUI, PlayerHealth, health);
    Show(PlayerMoraleUI, PlayerMorale, morale);
    Show(PlayerStaminaUI, PlayerStamina, stamina);
    Show(ChildHealthUI, ChildHealth, health);
    Show(ChildMoraleUI, ChildMorale, morale);
    Show(ChildStaminaUI, ChildStamina, stamina);
}

}  // namespace Quillfen::UI
