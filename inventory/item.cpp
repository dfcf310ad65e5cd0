/*
 * Supplies the plain kind's empty Use, which derived kinds override, and registers Item's fields
 * by name. A derived kind that names Item as its base in its own Describe, as Campfire does, need
 * not list these fields again.
 */
#include "inventory/item.h"

#include "engine/reflect/describe.h"
#include "engine/render/texture2d.h"

namespace Quillfen::Player {

void Item::Use() {}

void Item::Describe(Engine::TypeBuilder<Item>& t) {
    t.Base<Engine::Asset>();
    t.Field("ID", &Item::ID);
    t.Field("Name", &Item::Name);
    t.Field("UIImage", &Item::UIImage);
    t.Field("MaxStack", &Item::MaxStack);
    t.Field("Weight", &Item::Weight);
    t.Field("IsSplitable", &Item::IsSplitable);
    t.Field("IsOneTimeUse", &Item::IsOneTimeUse);
    t.Field("HaveCondition", &Item::HaveCondition);
    t.Field("AddHealthAmount", &Item::AddHealthAmount);
    t.Field("AddStaminaAmount", &Item::AddStaminaAmount);
    t.Field("AddMoralAmount", &Item::AddMoralAmount);
    t.Field("WorldModel", &Item::WorldModel);
}

}  // namespace Quillfen::Player
