/*
 * Checks the order in which events notify their listeners and what happens when the list changes
 * during a raise. A raise walks the list from back to front. Listeners write to a shared journal,
 * so one comparison shows both who was notified and when. The last test checks that raising and
 * registering again need no new memory once the lists have grown.
 */
#include "core/events/game_event.h"

#include <gtest/gtest.h>

#include "core/events/float_game_event.h"
#include "core/events/listen_while_active.h"
#include "core/events/integer_game_event.h"
#include "engine/core/alloc_counter.h"
#include "tests/core/core_test.h"

namespace {

using namespace Quillfen::Events;
using CoreTest::NamedListener;
using Journal = std::vector<std::string>;

/// Runs `action` inside its notification, then writes its name.
struct ActingListener final : IEventListener {
    ActingListener(std::string name, Journal& journal) : name(std::move(name)), journal(&journal) {}
    // The name is written before the action runs, so whatever a nested raise writes comes after
    // it. Without an action only the name is written.
    void OnEventRaised() override {
        journal->push_back(name);
        if (action) action();
    }
    std::string name;
    Journal* journal;
    std::function<void()> action;
};

TEST(CoreGameEvent, NotifiesTheMostRecentlyAddedFirst) {
    auto event = CoreTest::MakeAsset<GameEvent>("Event");
    event->Raise();  // no listeners: nothing happens
    Journal journal;
    NamedListener a("A", journal), b("B", journal), c("C", journal);
    event->Listeners = {&a, &b, &c};
    event->Raise();
    EXPECT_EQ(journal, (Journal{"C", "B", "A"}));
}

TEST(CoreGameEvent, ADuplicateIsNotifiedTwiceAndNeedsTwoRemovals) {
    auto event = CoreTest::MakeAsset<GameEvent>("Event");
    CoreTest::CountingListener l;
    event->Listeners = {&l, &l};
    event->Raise();
    EXPECT_EQ(l.count, 2);
    // Takes out one entry only: the next raise adds one more, from 2 to 3.
    RemoveListener(event->Listeners, static_cast<IEventListener*>(&l));
    event->Raise();
    EXPECT_EQ(l.count, 3);
    RemoveListener(event->Listeners, static_cast<IEventListener*>(&l));
    RemoveListener(event->Listeners, static_cast<IEventListener*>(&l));  // absent: nothing happens
    event->Raise();
    EXPECT_EQ(l.count, 3);
}

// Changes of the list from inside a notification.
TEST(CoreGameEvent, ChangesDuringARaise) {
    struct Case {
        const char* what;
        std::function<void(GameEvent&, std::vector<ActingListener*>&)> act;  ///< Done by "C", the second notified.
        Journal first;   ///< Notified by the raise during which C acts.
        Journal second;  ///< Notified by the next raise.
    };
    // In `l` the indices 0 to 3 are A to D. As the walk goes towards the front, an A added at the
    // back is missed by the current raise and comes first in the next. Removing D, already behind
    // the walk, must not make it skip or repeat anyone. A nested raise runs in full before the
    // outer one goes on: D, C, then D, C, B, A, then the remaining B, A.
    const Case cases[] = {
        {"C removes itself",
         [](GameEvent& e, auto& l) { RemoveListener(e.Listeners, static_cast<IEventListener*>(l[2])); },
         {"D", "C", "B", "A"}, {"D", "B", "A"}},
        {"C removes D, already notified",
         [](GameEvent& e, auto& l) { RemoveListener(e.Listeners, static_cast<IEventListener*>(l[3])); },
         {"D", "C", "B", "A"}, {"C", "B", "A"}},
        {"C adds A a second time",
         [](GameEvent& e, auto& l) { e.Listeners.push_back(l[0]); },
         {"D", "C", "B", "A"}, {"A", "D", "C", "B", "A"}},
        {"C removes A and B, not yet notified",
         [](GameEvent& e, auto& l) {
             // Nothing is left in front of C, so the raise ends with it.
             RemoveListener(e.Listeners, static_cast<IEventListener*>(l[0]));
             RemoveListener(e.Listeners, static_cast<IEventListener*>(l[1]));
         },
         {"D", "C"}, {"D", "C"}},
        {"C removes B and itself",
         [](GameEvent& e, auto& l) {
             // Both C's own entry and the next one go, yet A must still be notified.
             RemoveListener(e.Listeners, static_cast<IEventListener*>(l[1]));
             RemoveListener(e.Listeners, static_cast<IEventListener*>(l[2]));
         },
         {"D", "C", "A"}, {"D", "A"}},
        {"C raises the event again",
         [](GameEvent& e, auto&) { e.Raise(); },
         {"D", "C", "D", "C", "B", "A", "B", "A"}, {"D", "C", "B", "A"}},
        {"C clears the list",
         [](GameEvent& e, auto&) { e.Listeners.clear(); },
         {"D", "C"}, {}},
    };
    for (const Case& c : cases) {
        auto event = CoreTest::MakeAsset<GameEvent>("Event");
        Journal journal;
        ActingListener a("A", journal), b("B", journal), cl("C", journal), d("D", journal);
        // Same order as the listener list, since the cases address listeners by index.
        std::vector<ActingListener*> all{&a, &b, &cl, &d};
        event->Listeners = {&a, &b, &cl, &d};
        bool acted = false;
        cl.action = [&] {
            // C acts once per case. The flag is set before acting because a nested raise reaches C
            // again; set afterwards, the case that raises again would never end.
            if (acted) return;
            acted = true;
            c.act(*event, all);
        };
        event->Raise();
        EXPECT_EQ(journal, c.first) << c.what;
        // Emptied so that `second` is compared with the names from the next raise alone.
        journal.clear();
        event->Raise();
        EXPECT_EQ(journal, c.second) << c.what;
    }
}

// Keeps each value it is given, in the order of arrival.
template <class T>
struct ValueRecorder final : IValueEventListener<T> {
    void OnEventRaised(T value) override { values.push_back(value); }
    std::vector<T> values;
};

TEST(CoreGameEvent, ValuedEventsPassTheirValueInTheSameOrder) {
    auto floats = CoreTest::MakeAsset<FloatGameEvent>("Floats");
    auto ints = CoreTest::MakeAsset<IntegerGameEvent>("Ints");
    ValueRecorder<float> f1, f2;
    ValueRecorder<int> i1;
    floats->Listeners = {&f1, &f2};
    ints->Listeners = {&i1};
    floats->Raise(0.25f);
    ints->Raise(-7);
    EXPECT_EQ(f1.values, std::vector<float>{0.25f});
    EXPECT_EQ(f2.values, std::vector<float>{0.25f});
    EXPECT_EQ(i1.values, std::vector<int>{-7});
}

}  // namespace

namespace {

TEST(CoreGameEvent, RaisingAndListeningAgainAllocateNothing) {
    auto event = CoreTest::MakeAsset<GameEvent>("Event");
    auto floats = CoreTest::MakeAsset<FloatGameEvent>("Floats");
    // Created at full size and never resized, so the addresses put into the event's list stay
    // valid.
    std::vector<CoreTest::CountingListener> counters(100);
    for (auto& c : counters) event->Listeners.push_back(&c);
    ValueRecorder<float> recorder;
    // Room for one value per round, as growth of the recorder's own vector would count as an
    // allocation.
    recorder.values.reserve(1000);
    CoreTest::CountingListener again;
    ListenWhileActive listening;
    // Leaves both events and joins them again, so each round also covers removing and adding an
    // entry.
    auto listenAgain = [&] {
        listening.StopAll();
        listening.Listen(event, again);
        listening.Listen(floats, recorder);
    };
    listenAgain();  // the lists have their room now

    // Created after the setup and the first registration, so that only the loop is measured.
    Engine::AllocationCounter allocations;
    for (int i = 0; i < 1000; ++i) {
        event->Raise();
        floats->Raise(0.5f);
        listenAgain();
    }
    EXPECT_EQ(allocations.Count(), 0u);
    EXPECT_EQ(counters[0].count, 1000);
    // Registered before the first raise and again after each, so it misses none of the 1000.
    EXPECT_EQ(again.count, 1000);
}

}  // namespace
