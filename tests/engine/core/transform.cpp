// World poses through parents, point transforms both ways, re-parenting and sibling order.
#include "engine/core/transform.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/reflect/type_info.h"

using namespace Engine;

namespace {

void ExpectNear(Vector3 a, Vector3 b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

class EngineCoreTransform : public ::testing::Test {
protected:
    TypeRegistry types;
    World world{types, ""};
};

TEST_F(EngineCoreTransform, WorldPoseComposesThroughParents) {
    Transform& parent = world.CreateGameObject("Parent").placement();
    Transform& child = world.CreateGameObject("Child").placement();
    parent.localPosition = {10, 0, 0};
    parent.localRotation = FromEuler({0, 90, 0});
    parent.localScale = {2, 2, 2};
    child.SetParent(&parent, false);
    child.localPosition = {0, 0, 1};
    ExpectNear(child.position(), {12, 0, 0});  // +z of the parent is world +x, scaled by 2
    ExpectNear(child.forward(), {1, 0, 0});
    ExpectNear(child.right(), {0, 0, -1});
    ExpectNear(child.globalScale(), {2, 2, 2});
    // The point is scaled, turned and then moved: 1 * 2 along the turned axis, plus the parent's
    // 10, gives 12.
    ExpectNear(parent.ToWorld({0, 0, 1}), {12, 0, 0});
    ExpectNear(parent.ToLocal({12, 0, 0}), {0, 0, 1});
    // Directions are only turned. The result has length 1 despite the scale of 2, and the parent's
    // position plays no part.
    ExpectNear(parent.ToWorldDirection({0, 0, 1}), {1, 0, 0});
    ExpectNear(parent.ToLocalDirection({1, 0, 0}), {0, 0, 1});
    // The last component of 1 marks a point, so the matrix applies its translation; with 0 it
    // would be dropped. The result is (12, 2, 0).
    const Vector4 viaMatrix = child.localToWorldMatrix() * Vector4(0, 1, 0, 1);
    ExpectNear(Vector3(viaMatrix), child.ToWorld({0, 1, 0}));
    const Vector4 back = child.worldToLocalMatrix() * viaMatrix;
    ExpectNear(Vector3(back), {0, 1, 0});
}

TEST_F(EngineCoreTransform, SettingWorldValuesUnderARotatedParent) {
    Transform& parent = world.CreateGameObject("Parent").placement();
    Transform& child = world.CreateGameObject("Child").placement();
    parent.localPosition = {1, 2, 3};
    parent.localRotation = FromEuler({20, 70, 10});
    child.SetParent(&parent);
    child.SetPosition({-4, 5, 6});
    child.SetEulerAngles({0, 180, 0});
    // Checked after the rotation was set as well, so turning the child must not have moved it.
    ExpectNear(child.position(), {-4, 5, 6});
    // Degrees that went through quaternions and the parent's rotation carry more rounding, hence
    // the wider tolerance.
    ExpectNear(child.eulerAngles(), {0, 180, 0}, 0.02f);
    // The target lies four units along world +z from the child, so forward must be +z however the
    // parent is turned.
    child.LookAt({-4, 5, 10});
    ExpectNear(child.forward(), {0, 0, 1});
}

TEST_F(EngineCoreTransform, ReparentingKeepsTheWorldPoseOrTheLocalOne) {
    Transform& parent = world.CreateGameObject("Parent").placement();
    Transform& child = world.CreateGameObject("Child").placement();
    parent.localPosition = {5, 0, 0};
    parent.localScale = {2, 2, 2};
    child.localPosition = {1, 1, 1};
    // Keeping the world pose means new local values: x becomes (1 - 5) / 2 = -2, y and z become
    // 0.5, and the local scale becomes 0.5.
    ASSERT_TRUE(child.SetParent(&parent, true));
    ExpectNear(child.position(), {1, 1, 1});
    ExpectNear(child.globalScale(), {1, 1, 1});
    // Here the local values stay, so the child jumps to the world position (-2, 0.5, 0.5). Without
    // a parent, local and world position are the same.
    ASSERT_TRUE(child.SetParent(nullptr, false));
    ExpectNear(child.position(), child.localPosition);
    // An object as its own parent is the shortest cycle.
    EXPECT_FALSE(parent.SetParent(&parent));
    child.SetParent(&parent);
    EXPECT_FALSE(parent.SetParent(&child)) << "a cycle is refused";
    // A refused call leaves the old parent in place, here none.
    EXPECT_EQ(parent.parent(), nullptr);
}

TEST_F(EngineCoreTransform, SiblingOrderIsTheOrderOfChildrenAndRoots) {
    Transform& parent = world.CreateGameObject("Parent").placement();
    Transform& a = world.CreateGameObject("A").placement();
    Transform& b = world.CreateGameObject("B").placement();
    Transform& c = world.CreateGameObject("C").placement();
    for (Transform* t : {&a, &b, &c}) t->SetParent(&parent);
    // Moves the last child to the front, giving C, A, B, so A shifts from 0 to 1.
    c.SetSiblingIndex(0);
    EXPECT_EQ(parent.GetChild(0), &c);
    EXPECT_EQ(a.GetSiblingIndex(), 1);
    EXPECT_EQ(parent.childCount(), 3);
    // Roots have sibling indexes too. Parent was created first, and the other three left the roots
    // when they were re-parented.
    EXPECT_EQ(parent.GetSiblingIndex(), 0);
    EXPECT_EQ(c.root(), &parent);
    EXPECT_TRUE(b.IsChildOf(parent));
    b.SetParent(nullptr);
    EXPECT_EQ(b.GetSiblingIndex(), 1);  // after Parent among the roots
    // Parent and B; A and C are still children and do not count.
    EXPECT_EQ(world.activeScene().rootObjects().size(), 2u);
}

}  // namespace
