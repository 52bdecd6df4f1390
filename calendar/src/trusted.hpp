// The calendar's calls without their guards, for callers that have checked
// the arguments as the checked calls of lunisol/lunisol.hpp check them: a
// longitude in [-180, 180], and an instant (a record's instant) from
// first_placed_instant(longitude) up to LAST_PLACED_INSTANT. Each answers as
// its namesake in calendar/lunisol.hpp for such arguments; for others the
// answer is unspecified.
#pragma once

#include <optional>
#include <string_view>

#include "calendar/lunisol.hpp"

namespace lunisol::calendar {

namespace detail {

// A record and the instants [from, to) around its instant whose records are
// the same but for the instant and the time of day (seconds_into_day and
// ten_thousandths): the instants of one epoch with one day start.
struct DateRun {
    CalendarDate date;
    Timestamp from;
    Timestamp to;
};

// The record of an instant of the run, from the run's.
inline void set_instant(CalendarDate& date, Timestamp timestamp) {
    date.instant = timestamp;
    date.seconds_into_day = timestamp - date.day_start;
    date.ten_thousandths = static_cast<std::int32_t>(date.seconds_into_day * 10000 / SECONDS_PER_DAY);
}

}  // namespace detail

namespace trusted {

CalendarDate date_at(Timestamp timestamp, double longitude_deg, MonthKind kind);
std::string format_date(std::string_view format, Timestamp timestamp, double longitude_deg);
Timestamp next_month_start(const CalendarDate& date);
Timestamp next_year_start(const CalendarDate& date);
std::vector<CalendarDate> month_records_between(Timestamp from, Timestamp to, double longitude_deg, MonthKind kind);
std::optional<Timestamp> instant_of(const DateName& name, double longitude_deg, MonthKind kind);
Timestamp counting_new_moon(Timestamp timestamp, double longitude_deg);

// The record of the instant and the first instant of the next month
// (next_month_start of that record), from one placement.
struct MonthRecord {
    CalendarDate date;
    Timestamp next_month_start;
};
MonthRecord month_record(Timestamp timestamp, double longitude_deg, MonthKind kind);

// The record of the instant (date_at's) with its run.
detail::DateRun date_run(Timestamp timestamp, double longitude_deg, MonthKind kind);

}  // namespace trusted

}  // namespace lunisol::calendar
