// Handles read as empty once their target is destroyed or freed, and compare by target.
#include "engine/core/ref.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/reflect/type_info.h"
#include "tests/engine/core/test_types.h"

using namespace Engine;

namespace {

TEST(EngineCoreRef, EmptyOnceTheTargetIsDestroyedOrFreed) {
    TypeRegistry types;
    World world(types, "");
    GameObject& object = world.CreateGameObject("Lamp");
    auto& wiring = object.AddComponent<EngineTest::Wiring>();
    Ref<EngineTest::Wiring> typed(&wiring);
    Ref<Component> base = typed;
    Ref<Object> any(&object);
    EXPECT_EQ(base, typed);
    EXPECT_EQ(RefCast<EngineTest::Wiring>(base).Get(), &wiring);
    EXPECT_EQ(RefCast<EngineTest::Recorder>(any), nullptr) << "a GameObject is no Recorder";
    // The locked pointer is a temporary that ends with this statement, so it cannot keep the
    // component alive past the Destroy below.
    ASSERT_NE(typed.Lock(), nullptr);

    world.Destroy(wiring);
    // The handles are checked only after a full step, so nothing here says whether they already
    // read empty between Destroy and Step.
    world.Step(0.01f);
    EXPECT_FALSE(typed);
    EXPECT_EQ(typed, nullptr);
    EXPECT_EQ(typed.Lock(), nullptr);
    EXPECT_EQ(base, Ref<Component>()) << "a destroyed target equals empty";
    EXPECT_TRUE(any) << "its object lives on";
    EXPECT_EQ(object.FindComponent<EngineTest::Wiring>(), nullptr);

    auto asset = std::make_shared<EngineTest::Settings>();
    Ref<EngineTest::Settings> toAsset(asset);
    EXPECT_TRUE(toAsset);
    // The Ref does not share ownership: dropping the one shared_ptr frees the asset, and the
    // handle turns empty.
    asset.reset();
    EXPECT_FALSE(toAsset) << "freed";
}

}  // namespace
