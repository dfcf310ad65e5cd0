#pragma once
// Flags the tutorial as running when it starts; wired responses clear or set
// the flag later with setBool.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "inventory/item_flags.h"

class SetInTutorialBool final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<SetInTutorialBool>& t);

    Engine::Ref<Quillfen::Player::InTutorialBool> TutorialBool;  ///< The shared tutorial flag.

    /// TutorialBool.InTutorial := true.
    void OnBegin() override;
    /// TutorialBool.InTutorial := b.
    void setBool(bool b);
};
