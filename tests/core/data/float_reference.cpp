/*
 * Checks that a reference yields its own constant or the content of a shared variable asset, as
 * UseVariable says. The choice is made on each read, so switching the flag or changing the asset
 * shows at once.
 */
#include "core/data/float_reference.h"

#include <gtest/gtest.h>

#include "core/data/game_object_reference.h"
#include "tests/core/core_test.h"

namespace {

using namespace Quillfen::Data;

TEST(CoreFloatReference, ChoosesBetweenConstantAndVariable) {
    auto shared = CoreTest::MakeAsset<FloatVariable>("Speed");
    shared->Value = 3;
    FloatReference r;
    EXPECT_EQ(r.Value(), 0.0f) << "defaults: constant 0";
    r.Constant = 5;
    r.Variable = shared;
    EXPECT_EQ(r.Value(), 5.0f) << "UseVariable false ignores a set Variable";
    r.UseVariable = true;
    EXPECT_EQ(r.Value(), 3.0f);
    // Only the asset changes; `r` is not touched, so a value copied when Variable was set would
    // still read 3.
    shared->Value = -1.5f;
    EXPECT_EQ(r.Value(), -1.5f) << "follows every change of the asset";
    r.UseVariable = false;
    EXPECT_EQ(r.Value(), 5.0f);
}

TEST(CoreGameObjectReference, ChoosesBetweenConstantAndSlot) {
    CoreTest::CoreWorld w;
    Engine::GameObject& fixed = w.world.CreateGameObject("Fixed");
    Engine::GameObject& player = w.world.CreateGameObject("Player");
    auto slot = CoreTest::MakeAsset<GameObjectVariable>("PlayerSlot");
    GameObjectReference r;
    EXPECT_EQ(r.Value(), nullptr);
    r.Constant = &fixed;
    r.Variable = slot;
    EXPECT_EQ(r.Value(), &fixed);
    r.UseVariable = true;
    EXPECT_EQ(r.Value(), nullptr) << "the slot is empty until set";
    // The slot is filled after the reference was set up, and the same reference now finds the
    // player.
    slot->Value = &player;
    EXPECT_EQ(r.Value(), &player);
}

}  // namespace
