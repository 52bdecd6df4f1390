// The cost of the sky: a day's events with precise rises and sets beside the
// calendar's one step, and the checked calls of the sky.
#include <benchmark/benchmark.h>

#include "calendar/ephemeris.hpp"
#include "lunisol/lunisol.hpp"

namespace calendar = lunisol::calendar;

namespace {

constexpr lunisol::Timestamp START = 1782000000;  // 2026-06-21

// arg 0: one step, 1: precise; the latitude of Berlin and one near the
// polar circle, where the Moon grazes the horizon more often.
void BM_DayEventsByMethod(benchmark::State& state) {
    const auto method = state.range(0) == 0 ? lunisol::RiseSet::OneStep : lunisol::RiseSet::Precise;
    const double latitude = static_cast<double>(state.range(1));
    lunisol::Timestamp t = START;
    for (auto _ : state) {
        calendar::DayEvents events = calendar::day_events(t, 13.4, latitude, method);
        benchmark::DoNotOptimize(events.size());
        t += 86400;
    }
}
BENCHMARK(BM_DayEventsByMethod)->Args({0, 52})->Args({1, 52})->Args({0, 65})->Args({1, 65});

// The same with each day 1001 days after the last (wrapping within 1900 to
// 2100), so that the Moon's places at 0h of the dates around it, which the
// library keeps between calls, are not yet kept: a single call of a process.
void BM_DayEventsScattered(benchmark::State& state) {
    const auto method = state.range(0) == 0 ? lunisol::RiseSet::OneStep : lunisol::RiseSet::Precise;
    const double latitude = static_cast<double>(state.range(1));
    constexpr lunisol::Timestamp FROM = -2208988800;  // 1900-01-01
    constexpr lunisol::Timestamp SPAN = 200LL * 365 * 86400;
    lunisol::Timestamp offset = 0;
    for (auto _ : state) {
        calendar::DayEvents events = calendar::day_events(FROM + offset, 13.4, latitude, method);
        benchmark::DoNotOptimize(events.size());
        offset = (offset + 1001LL * 86400 + 3600) % SPAN;
    }
}
BENCHMARK(BM_DayEventsScattered)->Args({0, 52})->Args({1, 52})->Args({0, 65})->Args({1, 65});

void BM_SolarNoon(benchmark::State& state) {
    lunisol::Timestamp t = START;
    for (auto _ : state) {
        benchmark::DoNotOptimize(lunisol::solar_noon(t, 13.4));
        t += 86400;
    }
}
BENCHMARK(BM_SolarNoon);

void BM_Twilight(benchmark::State& state) {
    lunisol::Timestamp t = START;
    for (auto _ : state) {
        benchmark::DoNotOptimize(lunisol::sun_crossings(t, 13.4, 52.5, lunisol::SunAltitude::CivilTwilight));
        t += 86400;
    }
}
BENCHMARK(BM_Twilight);

// Sunrise and sunset, a day at a time.
void BM_SunCrossings(benchmark::State& state) {
    lunisol::Timestamp t = START;
    for (auto _ : state) {
        benchmark::DoNotOptimize(lunisol::sun_crossings(t, 13.4, 52.5, lunisol::SunAltitude::SunriseSunset));
        t += 86400;
    }
}
BENCHMARK(BM_SunCrossings);

void BM_MoonIllumination(benchmark::State& state) {
    lunisol::Timestamp t = START;
    for (auto _ : state) {
        benchmark::DoNotOptimize(lunisol::moon_illumination(t));
        t += 3600;
    }
}
BENCHMARK(BM_MoonIllumination);

void BM_SkyPosition(benchmark::State& state) {
    const auto body = static_cast<lunisol::Body>(state.range(0));
    lunisol::Timestamp t = START;
    for (auto _ : state) {
        benchmark::DoNotOptimize(lunisol::sky_position(t, 13.4, 52.5, body));
        t += 600;
    }
}
BENCHMARK(BM_SkyPosition)->Arg(0)->Arg(1);

}  // namespace
