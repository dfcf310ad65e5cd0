/*
 * Chooses one of three sprites by the word in a shared string variable and puts it on an image.
 * The choice is made in OnBegin alone, so a later change of the word does not change the picture.
 */
#include "survival/menus/behavior_change.h"

#include "engine/reflect/describe.h"
#include "engine/render/texture2d.h"

namespace Quillfen::UI {

void BehaviorChange::Describe(Engine::TypeBuilder<BehaviorChange>& t) {
    t.Base<Engine::Component>();
    t.Field("TraitImage", &BehaviorChange::TraitImage);
    t.Field("Aggressive", &BehaviorChange::Aggressive);
    t.Field("Analytical", &BehaviorChange::Analytical);
    t.Field("Playful", &BehaviorChange::Playful);
    t.Field("DominatingTrait", &BehaviorChange::DominatingTrait);
}

void BehaviorChange::OnBegin() {
    const Data::StringVariable* trait = DominatingTrait.Get();
    if (!trait) return;
    // The comparison is exact, including case: "Playful" would match nothing.
    if (trait->Value == "aggressive") ChangeSprite(Aggressive);
    else if (trait->Value == "analytical") ChangeSprite(Analytical);
    else if (trait->Value == "playful") ChangeSprite(Playful);
}

void BehaviorChange::ChangeSprite(Engine::Ref<Engine::UI::Sprite> sprite) {
    Engine::UI::Image* image = TraitImage.Get();
    if (!image) return;
    // Replaces the authored colour, so an image kept transparent until now becomes visible.
    image->color = Engine::Color{1, 1, 1, 1};
    image->sprite = sprite;
}

}  // namespace Quillfen::UI
