// The cost of placing an instant in the calendar: the closed-form count
// against the plain day walk, and the pieces of one call.
#include <benchmark/benchmark.h>

#include "calendar/lunisol.hpp"
#include "reference/lunisol_walk.hpp"

namespace api = lunisol::api;
namespace calendar = lunisol::calendar;

namespace {

using calendar::Timestamp;

// Exactly midnight UTC (20625 * 86400), so adding an offset below 86400 stays within this UTC day.
constexpr Timestamp IN_2026 = 1782000000;  // 2026-06-21
constexpr Timestamp IN_3000 = 32500000000;  // 2999-11-22
constexpr std::string_view LUNAR = "%h%y-%m-%d %c:%b";
// The "%s" makes calendar::format_date count solar months; LUNAR has none and gets lunar ones.
// Neither holds "%u", so years count from 1900.
constexpr std::string_view SOLAR = "%h:%y:%s:%d:%c:%b";

// Format is deduced, so the closed form and the walk share one loop and differ only in the call.
// Each timed round also includes freeing the returned string.
template <typename Format>
void run(benchmark::State& state, Format format, std::string_view layout, Timestamp t) {
    Timestamp offset = 0;
    for (auto _ : state) {
        std::string text = format(layout, t + offset, 13.4);
        benchmark::DoNotOptimize(text.data());
        // 3607 shares no factor with 86400, so every second of the day comes up once before any
        // repeats: 0, 3607, ... 82961, then 86568 wraps to 168.
        offset = (offset + 3607) % 86400;
    }
}

void BM_Format2026Lunar(benchmark::State& state) { run(state, calendar::format_date, LUNAR, IN_2026); }
void BM_Format2026Solar(benchmark::State& state) { run(state, calendar::format_date, SOLAR, IN_2026); }
void BM_Format3000Lunar(benchmark::State& state) { run(state, calendar::format_date, LUNAR, IN_3000); }
void BM_Walk2026Lunar(benchmark::State& state) { run(state, reference::format_by_walk, LUNAR, IN_2026); }
void BM_Walk2026Solar(benchmark::State& state) { run(state, reference::format_by_walk, SOLAR, IN_2026); }
void BM_Walk3000Lunar(benchmark::State& state) { run(state, reference::format_by_walk, LUNAR, IN_3000); }

// The pieces of one closed-form call.
void BM_PieceFindEpoch(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(calendar::detail::find_epoch(IN_2026, 13.4));
}
void BM_PieceDayStart(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(calendar::day_start(IN_2026, 13.4));
}
void BM_PieceCountDays(benchmark::State& state) {
    // Epoch and day start are found before the loop, for the same longitude, so that only the
    // count is timed; false asks for lunar months.
    const calendar::detail::Epoch epoch = calendar::detail::find_epoch(IN_2026, 13.4);
    const Timestamp start = calendar::day_start(IN_2026, 13.4);
    for (auto _ : state) benchmark::DoNotOptimize(calendar::detail::count_days(epoch, start, false));
}
void BM_PieceWriteText(benchmark::State& state) {
    const calendar::CalendarDate date = calendar::date_at(IN_2026, 13.4, calendar::MonthKind::Lunar);
    for (auto _ : state) {
        // This overload takes a finished record, so no calendar arithmetic is timed, unlike
        // calendar::format_date, which takes an instant.
        std::string text = lunisol::format_date(LUNAR, date);
        benchmark::DoNotOptimize(text.data());
    }
}

// The date record, beside the text of the same instant above.
void BM_Record2026Lunar(benchmark::State& state) {
    Timestamp offset = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(calendar::date_at(IN_2026 + offset, 13.4, calendar::MonthKind::Lunar));
        // Same stepping as in run, so the record's time compares with the text's over the same
        // instants.
        offset = (offset + 3607) % 86400;
    }
}
void BM_Record2026Solar(benchmark::State& state) {
    Timestamp offset = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(calendar::date_at(IN_2026 + offset, 13.4, calendar::MonthKind::Solar));
        offset = (offset + 3607) % 86400;
    }
}

}  // namespace

BENCHMARK(BM_Format2026Lunar);
BENCHMARK(BM_Walk2026Lunar);
BENCHMARK(BM_Format2026Solar);
BENCHMARK(BM_Walk2026Solar);
BENCHMARK(BM_Format3000Lunar);
// Shown in milliseconds while the other rows keep the default nanoseconds; scale by 1,000,000
// before comparing with the row above.
BENCHMARK(BM_Walk3000Lunar)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PieceFindEpoch);
BENCHMARK(BM_PieceDayStart);
BENCHMARK(BM_PieceCountDays);
BENCHMARK(BM_PieceWriteText);
BENCHMARK(BM_Record2026Lunar);
BENCHMARK(BM_Record2026Solar);
