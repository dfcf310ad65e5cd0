/*
 * Checks the shared flag assets from two sides: the bools they get from authored JSON, and the
 * switching of the picking-up flag through methods found by name in the type registry. The first
 * test goes through files and an asset database, while the second needs only the registry and a
 * flag made in memory.
 */
#include "inventory/item_flags.h"

#include <gtest/gtest.h>

#include "engine/asset/asset_database.h"
#include "engine/reflect/argument.h"
#include "tests/inventory/content_folder.h"
#include "tests/inventory/save_store_fixture.h"

namespace {

using namespace Quillfen::Player;

TEST(ItemFlags, LoadTheirAuthoredBoolsAndStartFalseOtherwise) {
    QuillfenTest::ContentFolder content;
    content.Write("assets/flags/Using.asset", R"({"type": "Quillfen.Player.IsUsingItem", "fields": {"IsUsingItemBool": true}})");
    content.Write("assets/flags/Picking.asset", R"({"type": "Quillfen.Player.PickingUpBool", "fields": {"IsPickingUp": true}})");
    content.Write("assets/flags/Tutorial.asset", R"({"type": "Quillfen.Player.InTutorialBool", "fields": {"InTutorial": true}})");
    // Has no fields block at all, so the loaded flag shows the member's own default.
    content.Write("assets/flags/Plain.asset", R"({"type": "Quillfen.Player.InTutorialBool"})");
    Engine::AssetDatabase assets(QuillfenTest::InventoryTypes(), content.path());

    EXPECT_TRUE(assets.Load<IsUsingItem>("assets/flags/Using.asset")->IsUsingItemBool);
    EXPECT_TRUE(assets.Load<PickingUpBool>("assets/flags/Picking.asset")->IsPickingUp);
    EXPECT_TRUE(assets.Load<InTutorialBool>("assets/flags/Tutorial.asset")->InTutorial);
    EXPECT_FALSE(assets.Load<InTutorialBool>("assets/flags/Plain.asset")->InTutorial);
}

TEST(ItemFlags, PickingUpIsSwitchedByItsWiredOperations) {
    const Engine::TypeInfo* type = QuillfenTest::InventoryTypes().Find<PickingUpBool>();
    ASSERT_NE(type, nullptr);
    // The lookup is by string, so a renamed or unregistered method shows up as null; the asserts
    // stop the test before it is called through.
    const Engine::MethodInfo* setTrue = type->FindMethod("setTrue");
    const Engine::MethodInfo* setFalse = type->FindMethod("setFalse");
    ASSERT_NE(setTrue, nullptr);
    ASSERT_NE(setFalse, nullptr);

    auto flag = std::make_shared<PickingUpBool>();
    setTrue->invoke(*flag, Engine::Argument{});
    EXPECT_TRUE(flag->IsPickingUp);
    // A second call in a row tells setting from toggling: a toggle would bring the flag back to
    // false here.
    setTrue->invoke(*flag, Engine::Argument{});
    EXPECT_TRUE(flag->IsPickingUp);
    setFalse->invoke(*flag, Engine::Argument{});
    EXPECT_FALSE(flag->IsPickingUp);
}

}  // namespace
