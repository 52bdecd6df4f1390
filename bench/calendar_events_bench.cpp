// The cost of collecting one local day's events.
#include <benchmark/benchmark.h>

#include "calendar/ephemeris.hpp"

namespace calendar = lunisol::calendar;

namespace {

void BM_DayEvents(benchmark::State& state) {
    calendar::Timestamp t = 1782000000;  // 2026-06-21
    for (auto _ : state) {
        calendar::DayEvents events = calendar::day_events(t, 13.4, 52.5);
        benchmark::DoNotOptimize(events.size());
        t += 86400;
    }
}

}  // namespace

BENCHMARK(BM_DayEvents);
