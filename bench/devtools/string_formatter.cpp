// StringFormatter::Write against snprintf, both into the same buffer.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "devtools/format/string_formatter.h"

namespace {

// Shared by the four benchmarks. Each call starts again at the beginning, so earlier output is
// overwritten.
char g_Buffer[1024];

void BM_FormatterFps(benchmark::State& state) {
    float fps = 59.5f;
    for (auto _ : state) {
        // Makes the compiler treat fps as unknown, so it cannot work out the formatted text ahead
        // of time.
        benchmark::DoNotOptimize(fps);
        int n = StringFormatter::Write(g_Buffer, 0, "FPS:{0,6:###.##}", fps);
        benchmark::DoNotOptimize(n);
        benchmark::ClobberMemory();
        fps += 0.01f;
        // The value climbs from 59.5 by 0.01 a pass and restarts at 1 once it exceeds 120, so the
        // number of digits before the point varies between one and three.
        if (fps > 120) fps = 1;
    }
}
BENCHMARK(BM_FormatterFps);

void BM_SnprintfFps(benchmark::State& state) {
    float fps = 59.5f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(fps);
        int n = std::snprintf(g_Buffer, sizeof g_Buffer, "FPS:%6.2f", static_cast<double>(fps));
        benchmark::DoNotOptimize(n);
        benchmark::ClobberMemory();
        fps += 0.01f;
        if (fps > 120) fps = 1;
    }
}
BENCHMARK(BM_SnprintfFps);

void BM_FormatterSixArguments(benchmark::State& state) {
    int frame = 12345;
    float ms = 16.6f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(frame);
        // The arguments mix text, integers of different widths, a float and a negative number.
        // Only frame changes between passes.
        int n = StringFormatter::Write(g_Buffer, 0, "{0,-10} frame {1,7} heap {2:000000} KB {3,5:##.##} ms {4} {5}",
                                       "stats", frame, 51234, ms, std::uint8_t{7}, -42);
        benchmark::DoNotOptimize(n);
        benchmark::ClobberMemory();
        ++frame;
    }
}
BENCHMARK(BM_FormatterSixArguments);

void BM_SnprintfSixArguments(benchmark::State& state) {
    int frame = 12345;
    float ms = 16.6f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(frame);
        // Mirrors the field widths of the other format: %-10s pads "stats" on the right to ten
        // characters, and %06d turns 51234 into 051234.
        int n = std::snprintf(g_Buffer, sizeof g_Buffer, "%-10s frame %7d heap %06d KB %5.2f ms %u %d", "stats",
                              frame, 51234, static_cast<double>(ms), 7u, -42);
        benchmark::DoNotOptimize(n);
        benchmark::ClobberMemory();
        ++frame;
    }
}
BENCHMARK(BM_SnprintfSixArguments);

}  // namespace

BENCHMARK_MAIN();
