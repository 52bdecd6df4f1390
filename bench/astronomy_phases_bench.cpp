#include <benchmark/benchmark.h>

#include "calendar/moon_phase.hpp"
#include "calendar/seasons.hpp"

namespace calendar = lunisol::calendar;

namespace {

void BM_MoonPhaseTime(benchmark::State& state) {
    double k = 0;
    int phase = 0;
    for (auto _ : state) {
        const auto selected = static_cast<calendar::MoonPhase>(phase);
        benchmark::DoNotOptimize(calendar::moon_phase_time(selected, k + 0.25 * phase));
        phase = (phase + 1) % 4;
        // One pass takes k from -4000 to 1000, 5001 values, one more than a multiple of 4, so each
        // k meets a different phase on the next pass.
        k = k < 1000 ? k + 1 : -4000;
    }
}
BENCHMARK(BM_MoonPhaseTime);

// The series alone, without the kept answers: each phase of the lunations
// from 1620 to 3100 in turn.
void BM_MoonPhaseSeries(benchmark::State& state) {
    double k = -4800;
    int phase = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(calendar::moon_phase_jde(static_cast<calendar::MoonPhase>(phase), k + 0.25 * phase));
        phase = (phase + 1) % 4;
        k = k < 13500 ? k + 1 : -4800;
    }
}
BENCHMARK(BM_MoonPhaseSeries);

// The new moons alone, the one series the calendar asks for most.
void BM_NewMoonSeries(benchmark::State& state) {
    double k = -4800;
    for (auto _ : state) {
        benchmark::DoNotOptimize(calendar::moon_phase_jde(calendar::MoonPhase::NewMoon, k));
        k = k < 13500 ? k + 1 : -4800;
    }
}
BENCHMARK(BM_NewMoonSeries);

void BM_NextNewMoon(benchmark::State& state) {
    calendar::Timestamp t = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(calendar::next_new_moon(t));
        // About 11.6 days a step, wrapping from 2100 back to 1970.
        t = t < 4102444800 ? t + 1000003 : 0;
    }
}
BENCHMARK(BM_NextNewMoon);

void BM_SeasonEventTime(benchmark::State& state) {
    calendar::Timestamp t = 0;
    int event = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(calendar::season_event_time(static_cast<calendar::SeasonEvent>(event), t));
        event = (event + 1) % 4;
        // A step is 365.25 days.
        t = t < 4102444800 ? t + 31557600 : 0;
    }
}
BENCHMARK(BM_SeasonEventTime);

}  // namespace
