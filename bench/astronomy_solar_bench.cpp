/*
 * Times one solar event and one nutation evaluation per iteration, with the time argument moving
 * on each round.
 */
#include <benchmark/benchmark.h>

#include <cstdint>

#include "calendar/nutation.hpp"
#include "calendar/sun_transit.hpp"

namespace calendar = lunisol::calendar;

namespace {

void BM_SolarEventTime(benchmark::State& state) {
    calendar::Timestamp t = 1710936000;  // 2024-03-20T12:00:00Z
    std::uint8_t event = 0;
    for (auto _ : state) {
        auto result = calendar::solar_event_time(static_cast<calendar::SolarEvent>(event), t, 13.4, 51.48);
        benchmark::DoNotOptimize(result);
        t += 3607;  // a little over an hour: a new date every day or so
        // The mask takes 3 back to 0, so the cast above sees 0 to 3.
        event = static_cast<std::uint8_t>((event + 1) & 3);
    }
}
BENCHMARK(BM_SolarEventTime);

void BM_Nutation(benchmark::State& state) {
    double t = 0.24;
    for (auto _ : state) {
        auto result = calendar::nutation(t);
        benchmark::DoNotOptimize(result);
        // A tiny step: a million rounds move t by only 0.1.
        t += 1e-7;
    }
}
BENCHMARK(BM_Nutation);

}  // namespace
