#pragma once
// How long a benchmark runs. One that needs a long run for a steady figure
// asks for its seconds through SteadySeconds; the test command's smoke run
// (QF_BENCH_SMOKE set) only checks that every benchmark runs to its end, so
// there each asks for a moment.
#include <cstdlib>

namespace QuillfenBench {

inline bool SmokeRun() { return std::getenv("QF_BENCH_SMOKE") != nullptr; }

/// `seconds`, or 0.01 in a smoke run.
inline double SteadySeconds(double seconds) { return SmokeRun() ? 0.01 : seconds; }

/// `iterations`, or 1 in a smoke run.
inline int SteadyIterations(int iterations) { return SmokeRun() ? 1 : iterations; }

}  // namespace QuillfenBench
