#include <benchmark/benchmark.h>

#include "calendar/lunisol.hpp"
#include "support/reverse.hpp"

namespace api = lunisol::api;
namespace calendar = lunisol::calendar;

namespace {

// One date read back, as lunigrid's probe does: a day of 2023 in lunar
// months, and one of a solar month that does not exist, which runs the
// search down to an end of its window.
void BM_ParseCalendarDate(benchmark::State& state, std::string_view format, std::string_view date) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(calendar::parse_calendar_date(std::string(format), std::string(date), 13.4));
    }
}
BENCHMARK_CAPTURE(BM_ParseCalendarDate, lunar_2023, std::string_view("%h:%y:%m:%d:%c:%b"),
                  std::string_view("01:23:11:29:50:00"));
BENCHMARK_CAPTURE(BM_ParseCalendarDate, solar_missing_day, std::string_view("%h:%y:%s:%d:%c:%b"),
                  std::string_view("01:23:03:99:50:00"));

// The formatter alone, for scale: each round of the search is one call.
void BM_FormatCalendarDate(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(calendar::format_date("%h:%y:%m:%d:%c:%b", 1700000000, 13.4));
    }
}
BENCHMARK(BM_FormatCalendarDate);

}  // namespace
