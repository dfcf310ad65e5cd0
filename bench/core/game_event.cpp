// Raising a GameEvent with 1,000 listeners against a plain loop over the same listeners.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "core/events/game_event.h"

namespace {

using Quillfen::Events::IEventListener;

struct Counter final : IEventListener {
    // DoNotOptimize makes each increment count as used, so the compiler cannot drop the listener
    // calls in either benchmark.
    void OnEventRaised() override { benchmark::DoNotOptimize(++count); }
    long count = 0;
};

constexpr int kListeners = 1000;

void BM_GameEventRaise(benchmark::State& state) {
    std::vector<Counter> counters(kListeners);
    auto event = std::make_shared<Quillfen::Events::GameEvent>();
    // The event is given raw addresses of vector elements, so counters gets its full size first
    // and must not grow later: a reallocation would leave those pointers dangling.
    for (Counter& c : counters) event->Listeners.push_back(&c);
    for (auto _ : state) event->Raise();
    state.SetItemsProcessed(state.iterations() * kListeners);
}
BENCHMARK(BM_GameEventRaise);

void BM_PlainLoopOverListeners(benchmark::State& state) {
    std::vector<Counter> counters(kListeners);
    std::vector<IEventListener*> listeners;
    for (Counter& c : counters) listeners.push_back(&c);
    for (auto _ : state) {
        // The test compares before it decrements, so the unsigned index runs from 999 down to 0
        // and an empty vector skips the body.
        for (std::size_t i = listeners.size(); i-- > 0;) listeners[i]->OnEventRaised();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kListeners);
}
BENCHMARK(BM_PlainLoopOverListeners);

}  // namespace
