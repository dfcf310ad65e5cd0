#pragma once
// Shows the six survival values as six fill images: every frame each image is
// filled in proportion to its value and tinted from a colour scale, an ordered
// list of thresholds (highest first) with a colour at each. Between two
// thresholds the tint blends continuously as the value falls; above the top
// threshold or at and below the bottom one an image keeps the tint it had last.
#include <vector>

#include "core/data/float_reference.h"
#include "core/data/float_variable.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"

namespace Engine::UI {
class Image;
}

namespace Quillfen::UI {

class StatsUI final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<StatsUI>& t);

    /// One threshold of the colour scale.
    struct ColorLimit {
        static void Describe(Engine::TypeBuilder<ColorLimit>& t);
        float Limit = 0;                      ///< Value threshold.
        Engine::Color Color{1, 1, 1, 1};      ///< Tint at the threshold.
    };

    std::vector<ColorLimit> ColorLimits;               ///< The scale, strictly decreasing limits (index 0 highest).
    Engine::Ref<Data::FloatVariable> PlayerHealth;     ///< The mother's health.
    Engine::Ref<Data::FloatVariable> PlayerMorale;     ///< The mother's morale.
    Engine::Ref<Data::FloatVariable> PlayerStamina;    ///< The mother's stamina.
    Engine::Ref<Data::FloatVariable> ChildHealth;      ///< The child's health.
    Engine::Ref<Data::FloatVariable> ChildMorale;      ///< The child's morale.
    Engine::Ref<Data::FloatVariable> ChildStamina;     ///< The child's stamina.
    Data::FloatReference MaxHealth;                    ///< Full health, for both.
    Data::FloatReference MaxMorale;                    ///< Full morale, for both.
    Data::FloatReference MaxStamina;                   ///< Full stamina, for both.
    Engine::Ref<Engine::UI::Image> PlayerHealthUI;     ///< Fill image of the mother's health.
    Engine::Ref<Engine::UI::Image> PlayerMoraleUI;     ///< Fill image of the mother's morale.
    Engine::Ref<Engine::UI::Image> PlayerStaminaUI;    ///< Fill image of the mother's stamina.
    Engine::Ref<Engine::UI::Image> ChildHealthUI;      ///< Fill image of the child's health.
    Engine::Ref<Engine::UI::Image> ChildMoraleUI;      ///< Fill image of the child's morale.
    Engine::Ref<Engine::UI::Image> ChildStaminaUI;     ///< Fill image of the child's stamina.

    /// The band of `f`: the highest index whose Limit is at least `f`, walking
    /// from the last index down; -1 when `f` is above every limit.
    int CheckFill(float f) const;
    /// Width of band `i`: Limit[i] - Limit[i + 1].
    float CurrentStep(int i) const;
    /// Tints `image` for value `f` in band `i` (`fr`, the fill, is not consulted);
    /// no change for band -1 or the last band.
    void ChangeColor(Engine::UI::Image& image, float f, float fr, int i) const;

    /// Fills and tints the six images.
    void OnFrame() override;

private:
    void Show(const Engine::Ref<Engine::UI::Image>& image, const Engine::Ref<Data::FloatVariable>& value,
              float maximum) const;
};

}  // namespace Quillfen::UI
