/*
 * Checks the two kinds of runtime set: indexed access to a set of game objects, and a set of
 * events that passes a subscription on to each event it holds.
 */
#include "core/data/runtime_set.h"

#include <gtest/gtest.h>

#include "core/data/game_event_set.h"
#include "core/data/game_object_set.h"
#include "tests/core/core_test.h"

namespace {

using namespace Quillfen;

TEST(CoreRuntimeSet, IndexerReadsAndWritesItemsWithBoundsChecks) {
    CoreTest::CoreWorld w;
    auto set = CoreTest::MakeAsset<Data::GameObjectSet>("Walkers");
    Engine::GameObject& a = w.world.CreateGameObject("A");
    Engine::GameObject& b = w.world.CreateGameObject("B");
    // The same object fills both places, so the write to index 1 must change that place alone and
    // leave index 0 as it was.
    set->Items = {&a, &a};
    (*set)[1] = &b;
    EXPECT_EQ((*set)[0].Get(), &a);
    EXPECT_EQ((*set)[1].Get(), &b);
    // With two items the valid indices are 0 and 1. The index is signed, so -1 must be refused as
    // well and not wrap round to a huge one.
    EXPECT_THROW((void)(*set)[2], std::out_of_range);
    EXPECT_THROW((void)(*set)[-1], std::out_of_range);
}

TEST(CoreGameEventSet, SubscribeAndUnsubscribeReachEveryEvent) {
    auto e1 = CoreTest::MakeAsset<Events::GameEvent>("E1");
    auto e2 = CoreTest::MakeAsset<Events::GameEvent>("E2");
    auto set = CoreTest::MakeAsset<Data::GameEventSet>("Both");
    // The empty reference in the middle must be passed over without ending the walk: `e2` behind
    // it still has to be reached.
    set->Items = {e1, Engine::Ref<Events::GameEvent>(), e2};
    CoreTest::CountingListener other, listener;
    // A listener from elsewhere, which must keep its place in the list when the set unsubscribes
    // its own.
    e1->Listeners.push_back(&other);
    set->Subscribe(listener);
    ASSERT_EQ(e1->Listeners.size(), 2u);
    EXPECT_EQ(e1->Listeners.back(), &listener);
    ASSERT_EQ(e2->Listeners.size(), 1u);
    e1->Raise();
    e2->Raise();
    EXPECT_EQ(listener.count, 2);
    set->Unsubscribe(listener);
    EXPECT_EQ(e1->Listeners, Events::ListenerList<Events::IEventListener>{&other});
    EXPECT_TRUE(e2->Listeners.empty());
    set->Unsubscribe(listener);  // not there any more: nothing happens
    EXPECT_EQ(e1->Listeners.size(), 1u);
}

}  // namespace
