// dates_at over a million instants into columns, sorted one minute and one
// second apart and in random order, beside one date_at an instant over the
// same instants.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "lunisol/lunisol.hpp"

namespace {

using lunisol::Timestamp;

constexpr std::size_t COUNT = 1000000;

std::vector<Timestamp> steps(Timestamp step) {
    std::vector<Timestamp> instants(COUNT);
    for (std::size_t i = 0; i < COUNT; ++i) instants[i] = 1767225600 + static_cast<Timestamp>(i) * step;  // 2026
    return instants;
}

std::vector<Timestamp> random_instants() {
    // A fixed seed, so each run measures the same instants.
    std::mt19937_64 random(2026);
    // Both bounds are inclusive, so the last placed instant itself can be drawn.
    std::uniform_int_distribution<Timestamp> anywhere(-10950000000, lunisol::LAST_PLACED_INSTANT);
    // A tenth of COUNT, so compare this case with the others by items per second, not by time per
    // iteration.
    std::vector<Timestamp> instants(COUNT / 10);
    for (Timestamp& t : instants) t = anywhere(random);
    return instants;
}

// Owns one array per field of the date. The pointers from all() stay valid only while this object
// lives and its vectors are not resized.
struct Columns {
    explicit Columns(std::size_t n)
        : instant(n), year(n), year_since_1970(n), seconds_into_day(n), day_start(n), next_day_start(n),
          month_start(n), year_start(n), month(n), day(n), ten_thousandths(n), days_in_month(n) {}
    std::vector<Timestamp> instant;
    std::vector<std::int64_t> year, year_since_1970, seconds_into_day;
    std::vector<Timestamp> day_start, next_day_start, month_start, year_start;
    std::vector<std::int32_t> month, day, ten_thousandths, days_in_month;
    lunisol::DateColumns all() {
        // Filled by position: swapping two pointers of the same type would still compile and send
        // a field to the wrong column.
        return {instant.data(),    year.data(),           year_since_1970.data(), month.data(),
                day.data(),        ten_thousandths.data(), seconds_into_day.data(), day_start.data(),
                next_day_start.data(), month_start.data(), days_in_month.data(),  year_start.data()};
    }
};

// The columns are allocated once before the loop and overwritten each round, so allocation stays
// out of the time.
void run_columns(benchmark::State& state, const std::vector<Timestamp>& instants) {
    Columns columns(instants.size());
    const lunisol::DateColumns all = columns.all();
    for (auto _ : state) {
        const lunisol::DatesWritten written = lunisol::dates_at(instants.data(), instants.size(), 13.4, lunisol::MonthKind::Lunar, all);
        benchmark::DoNotOptimize(written.written);
        // Makes the compiler treat the columns as read, so that it cannot drop the writes to them.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(instants.size()));
}

// One iteration is one instant here, not the whole array, and the index wraps at the end.
void run_one_by_one(benchmark::State& state, const std::vector<Timestamp>& instants) {
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(lunisol::date_at(instants[i], 13.4));
        i = (i + 1) % instants.size();
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_DatesAtMinutes(benchmark::State& state) { run_columns(state, steps(60)); }
void BM_DatesAtSeconds(benchmark::State& state) { run_columns(state, steps(1)); }
void BM_DatesAtRandom(benchmark::State& state) { run_columns(state, random_instants()); }
void BM_DatesAtRecordsMinutes(benchmark::State& state) {
    const std::vector<Timestamp> instants = steps(60);
    // This overload returns its result, so producing that result is part of the time, unlike in
    // run_columns.
    for (auto _ : state) benchmark::DoNotOptimize(lunisol::dates_at(instants, 13.4));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(instants.size()));
}
void BM_DateAtEachMinute(benchmark::State& state) { run_one_by_one(state, steps(60)); }

}  // namespace

BENCHMARK(BM_DatesAtMinutes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DatesAtSeconds)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DatesAtRandom)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DatesAtRecordsMinutes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DateAtEachMinute);
