// One date at a time through the public calls: date_at at pseudo-random
// instants of the whole range (the same sequence in every run), and the
// day's events of consecutive days and of days at random.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "lunisol/lunisol.hpp"

namespace {

using lunisol::Timestamp;

std::vector<Timestamp> random_instants(std::size_t count) {
    std::mt19937_64 random(2026);
    std::uniform_int_distribution<Timestamp> anywhere(-10950000000, lunisol::LAST_PLACED_INSTANT);
    std::vector<Timestamp> instants(count);
    for (Timestamp& t : instants) t = anywhere(random);
    return instants;
}

void run_random(benchmark::State& state, lunisol::MonthKind kind) {
    const std::vector<Timestamp> instants = random_instants(1 << 16);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(lunisol::date_at(instants[i], 13.4, kind));
        i = (i + 1) % instants.size();
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_DateAtRandom(benchmark::State& state) { run_random(state, lunisol::MonthKind::Lunar); }
void BM_DateAtRandomSolar(benchmark::State& state) { run_random(state, lunisol::MonthKind::Solar); }

void BM_DayEventsPublic(benchmark::State& state) {
    Timestamp t = 1782000000;  // 2026-06-21
    for (auto _ : state) {
        benchmark::DoNotOptimize(lunisol::day_events(t, 13.4, 52.5));
        t += 86400;
    }
}

// The events of days at random: the Moon's positions of one day are not
// those of the day before.
void BM_DayEventsRandom(benchmark::State& state) {
    const std::vector<Timestamp> instants = random_instants(1 << 16);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(lunisol::day_events(instants[i], 13.4, 52.5));
        i = (i + 1) % instants.size();
    }
}

}  // namespace

BENCHMARK(BM_DateAtRandom);
BENCHMARK(BM_DateAtRandomSolar);
BENCHMARK(BM_DayEventsPublic);
BENCHMARK(BM_DayEventsRandom);
