/*
 * Checks the components that turn a raised event into a wired response, and the helper that ties
 * registrations to a span of time. Listeners are built on inactive objects, wired to a probe and
 * then activated; the probe counts its calls and notes the values it can see. The list of the
 * event is checked as well, because a listener that is switched off has to leave it and not merely
 * stay quiet.
 */
#include "core/events/game_event_listener.h"

#include <gtest/gtest.h>

#include "core/events/float_event_listener.h"
#include "core/events/game_event_listener_group.h"
#include "core/events/integer_event_listener.h"
#include "core/events/listen_while_active.h"
#include "engine/reflect/describe.h"
#include "tests/core/core_test.h"

namespace {

using namespace Quillfen::Events;

/// A wired target that reads the listener's ChangedValue when its response runs.
class Probe : public Engine::Component {
public:
    // Call finds the method by the name given here, so "Look" must match the string the tests
    // pass.
    static void Describe(Engine::TypeBuilder<Probe>& t) {
        t.Base<Engine::Component>();
        t.Method("Look", &Probe::Look);
    }
    // Reads both listeners whichever one responded, so a call also records the value the other one
    // still holds. A pointer left null is skipped.
    void Look() {
        if (floats) seenFloats.push_back(floats->ChangedValue);
        if (ints) seenInts.push_back(ints->ChangedValue);
        ++calls;
    }
    FloatEventListener* floats = nullptr;
    IntegerEventListener* ints = nullptr;
    std::vector<float> seenFloats;
    std::vector<int> seenInts;
    int calls = 0;
};

// The base is constructed first, so `world` exists when `probe` is created from it. Probe is
// registered in the constructor body, and thus before a test can ask Call to look up its method.
struct ListenerWorld : CoreTest::CoreWorld {
    ListenerWorld() { Engine::Register<Probe>(registry, "CoreTest.Probe"); }
    Probe& probe = world.CreateGameObject("Probe").AddComponent<Probe>();
};

TEST(CoreGameEventListener, RespondsWhileActiveOnly) {
    ListenerWorld w;
    auto event = CoreTest::MakeAsset<GameEvent>("Opened");
    Engine::GameObject& object = w.Inactive("Door");
    auto& listener = object.AddComponent<GameEventListener>();
    listener.Event = event;
    listener.Response = w.Call(w.probe, "Look");
    event->Raise();
    EXPECT_EQ(w.probe.calls, 0) << "not yet active";
    object.SetActive(true);
    event->Raise();
    EXPECT_EQ(w.probe.calls, 1);
    listener.SetEnabled(false);
    EXPECT_TRUE(event->Listeners.empty());
    event->Raise();
    EXPECT_EQ(w.probe.calls, 1);
    // Enabled again so that there is a registration for the destruction to remove.
    listener.SetEnabled(true);
    // The list is checked after a step, once the world has had its turn to carry out the
    // destruction.
    w.world.Destroy(object);
    w.world.Step(0.02f);
    EXPECT_TRUE(event->Listeners.empty()) << "destroyed listeners leave the list";
}

TEST(CoreGameEventListenerGroup, RespondsOncePerRaiseOfAnyEvent) {
    ListenerWorld w;
    auto e1 = CoreTest::MakeAsset<GameEvent>("E1");
    auto e2 = CoreTest::MakeAsset<GameEvent>("E2");
    Engine::GameObject& object = w.Inactive("Group");
    auto& group = object.AddComponent<GameEventListenerGroup>();
    group.Events = {e1, e2};
    group.Response = w.Call(w.probe, "Look");
    object.SetActive(true);
    e1->Raise();
    e2->Raise();
    e1->Raise();
    // Two raises of `e1` and one of `e2`, each answered by the same response.
    EXPECT_EQ(w.probe.calls, 3);
    object.SetActive(false);
    e1->Raise();
    e2->Raise();
    EXPECT_EQ(w.probe.calls, 3);
    EXPECT_TRUE(e1->Listeners.empty());
    EXPECT_TRUE(e2->Listeners.empty());
}

TEST(CoreValueEventListeners, ChangedValueHoldsTheRaisedValueWhenTheResponseRuns) {
    ListenerWorld w;
    auto floats = CoreTest::MakeAsset<FloatGameEvent>("Floats");
    auto ints = CoreTest::MakeAsset<IntegerGameEvent>("Ints");
    Engine::GameObject& object = w.Inactive("Values");
    auto& fl = object.AddComponent<FloatEventListener>();
    auto& il = object.AddComponent<IntegerEventListener>();
    fl.Event = floats;
    fl.Response = w.Call(w.probe, "Look");
    il.Event = ints;
    il.Response = w.Call(w.probe, "Look");
    w.probe.floats = &fl;
    w.probe.ints = &il;
    object.SetActive(true);
    floats->Raise(0.75f);
    ints->Raise(12);
    floats->Raise(-2.0f);
    // Three responses ran, and each noted both listeners. The first saw 0.75 and the untouched 0,
    // the second 0.75 again and 12, the third -2 and 12. A value stored only after the response
    // would lag one raise behind.
    EXPECT_EQ(w.probe.seenFloats, (std::vector<float>{0.75f, 0.75f, -2.0f}));
    EXPECT_EQ(w.probe.seenInts, (std::vector<int>{0, 12, 12}));
}

TEST(CoreListenWhileActive, LeavesExactlyTheListsItJoined) {
    auto first = CoreTest::MakeAsset<GameEvent>("First");
    auto second = CoreTest::MakeAsset<GameEvent>("Second");
    CoreTest::CountingListener other, me;
    first->Listeners.push_back(&me);  // an earlier registration of its own stays
    {
        ListenWhileActive listening;
        listening.Listen(first, me);
        listening.Listen(Engine::Ref<GameEvent>(), me);  // no event: passed over
        // Joins after the helper's registration, so the entry to be removed is not the last in the
        // list.
        first->Listeners.push_back(&other);
        Engine::Ref<GameEvent> field = first;
        field = second;  // the field changes while active; the registration is still with `first`
        listening.StopAll();
        // Before StopAll the list was me, me, other: the earlier entry, the helper's and the
        // stranger's. One `me` goes and the rest keep their order.
        EXPECT_EQ(first->Listeners, (ListenerList<IEventListener>{&me, &other}));
        // The helper can be used again after StopAll. This registration is left in place for its
        // destructor to remove.
        listening.Listen(second, me);
        EXPECT_TRUE(listening.IsListening());
    }  // going away stops listening
    EXPECT_TRUE(second->Listeners.empty());
    EXPECT_EQ(first->Listeners.size(), 2u);
}

}  // namespace
