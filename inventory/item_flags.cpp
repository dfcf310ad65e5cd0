/*
 * Registers three small assets, each holding one shared flag. Only PickingUpBool also registers
 * methods, so its flag can be set or cleared by method name as well as reached as a field.
 */
#include "inventory/item_flags.h"

#include "engine/reflect/describe.h"

namespace Quillfen::Player {

void IsUsingItem::Describe(Engine::TypeBuilder<IsUsingItem>& t) {
    t.Base<Engine::Asset>();
    t.Field("IsUsingItemBool", &IsUsingItem::IsUsingItemBool);
}

void PickingUpBool::Describe(Engine::TypeBuilder<PickingUpBool>& t) {
    t.Base<Engine::Asset>();
    t.Field("IsPickingUp", &PickingUpBool::IsPickingUp);
    t.Method("setTrue", &PickingUpBool::setTrue);
    t.Method("setFalse", &PickingUpBool::setFalse);
}

void InTutorialBool::Describe(Engine::TypeBuilder<InTutorialBool>& t) {
    t.Base<Engine::Asset>();
    t.Field("InTutorial", &InTutorialBool::InTutorial);
}

}  // namespace Quillfen::Player
