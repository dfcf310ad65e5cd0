#pragma once
// The trait picture at the journey's end: shows the picture of the child's
// dominant trait ("aggressive", "analytical" or "playful", as the dialogue's
// variable storage writes it); any other word leaves the image as authored.
#include "core/data/string_variable.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"

namespace Quillfen::UI {

class BehaviorChange final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<BehaviorChange>& t);

    Engine::Ref<Engine::UI::Image> TraitImage;             ///< Where the picture shows.
    Engine::Ref<Engine::UI::Sprite> Aggressive;            ///< Picture of the aggressive child.
    Engine::Ref<Engine::UI::Sprite> Analytical;            ///< Picture of the analytical child.
    Engine::Ref<Engine::UI::Sprite> Playful;               ///< Picture of the playful child.
    Engine::Ref<Data::StringVariable> DominatingTrait;     ///< The dominant trait's word.

    void OnBegin() override;
    /// TraitImage becomes opaque white showing `sprite`.
    void ChangeSprite(Engine::Ref<Engine::UI::Sprite> sprite);
};

}  // namespace Quillfen::UI
