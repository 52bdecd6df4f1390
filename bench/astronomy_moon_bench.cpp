/*
 * Times one Moon position and one moonrise or moonset per iteration, moving the instant on each
 * round so that no single input is timed over and over.
 */
#include <benchmark/benchmark.h>

#include "calendar/moon_position.hpp"
#include "calendar/moon_transit.hpp"

namespace calendar = lunisol::calendar;

namespace {

void BM_MoonPosition(benchmark::State& state) {
    calendar::JulianDay jd = 2460408.5;
    for (auto _ : state) {
        benchmark::DoNotOptimize(calendar::moon_position(jd));
        jd += 0.37;  // a new argument each time, not a cached one
    }
}
BENCHMARK(BM_MoonPosition);

void BM_LunarEventTime(benchmark::State& state) {
    calendar::Timestamp t = 1712534400;
    int step = 0;
    for (auto _ : state) {
        // Even steps ask for a rise and odd ones for a set.
        const auto event = (step & 1) == 0 ? calendar::LunarEvent::Moonrise : calendar::LunarEvent::Moonset;
        benchmark::DoNotOptimize(calendar::lunar_event_time(event, t, 13.4, 51.4769));
        t += 86400;
        ++step;
    }
}
BENCHMARK(BM_LunarEventTime);

}  // namespace
