// What lunisol --instant and lunigrid --year compute, beside the date search
// they are measured against.
#include <benchmark/benchmark.h>

#include "calendar/lunisol.hpp"
#include "support/reverse.hpp"
#include "cli/instant.hpp"

namespace api = lunisol::api;
namespace calendar = lunisol::calendar;
namespace cli = lunisol::cli;

namespace {

// lunisol --instant: the date text read, and its first instant found.
void BM_InstantOfDate(benchmark::State& state, std::string_view text, lunisol::MonthKind kind) {
    for (auto _ : state) {
        const lunisol::Result<lunisol::DateName> name = lunisol::read_date(text);
        benchmark::DoNotOptimize(calendar::instant_of(*name, 13.4, kind));
    }
}
BENCHMARK_CAPTURE(BM_InstantOfDate, year_start_2027, std::string_view("0127-00-00"), lunisol::MonthKind::Lunar);
BENCHMARK_CAPTURE(BM_InstantOfDate, with_time_2027, std::string_view("0127-03-00 50:00"), lunisol::MonthKind::Lunar);
BENCHMARK_CAPTURE(BM_InstantOfDate, solar_2023, std::string_view("0123-03-52"), lunisol::MonthKind::Solar);
BENCHMARK_CAPTURE(BM_InstantOfDate, year_1700, std::string_view("-0200-05-17"), lunisol::MonthKind::Lunar);
BENCHMARK_CAPTURE(BM_InstantOfDate, year_2999, std::string_view("1099-05-17"), lunisol::MonthKind::Lunar);

// The date search of today's programs, for the same date of 2027.
void BM_DateSearch(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(calendar::parse_calendar_date(std::string("%h:%y:%m:%d:%c:%b"),
                                                               std::string("01:27:03:00:50:00"), 13.4));
    }
}
BENCHMARK(BM_DateSearch);

// lunigrid --year: the record of every month of the year, and the next
// month and year.
void BM_MonthsOfYear(benchmark::State& state, lunisol::MonthKind kind) {
    const lunisol::CalendarDate date = calendar::date_at(1780000000, 13.4, kind);
    for (auto _ : state) {
        lunisol::Timestamp start = date.year_start;
        for (int month = 0; month < 20 && start <= lunisol::LAST_PLACED_INSTANT; ++month) {
            const lunisol::CalendarDate first = calendar::date_at(start, 13.4, kind);
            if (first.year != date.year) break;
            benchmark::DoNotOptimize(lunisol::gregorian_date(first));
            start = calendar::next_month_start(first);
        }
        benchmark::DoNotOptimize(calendar::next_year_start(date));
    }
}
BENCHMARK_CAPTURE(BM_MonthsOfYear, lunar_2026, lunisol::MonthKind::Lunar);
BENCHMARK_CAPTURE(BM_MonthsOfYear, solar_2026, lunisol::MonthKind::Solar);

}  // namespace
