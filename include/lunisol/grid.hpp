// The month as a grid: the weekday columns, the rows of days, and the days
// of a month with their first instants and Gregorian dates.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "lunisol/base.hpp"
#include "lunisol/dates.hpp"
#include "lunisol/result.hpp"

namespace lunisol {

// The names of one version of the interface: a program built against
// another major version does not link with this one.
inline namespace v0 {

// One week row of a month's grid: the days first_day to first_day + days - 1
// stand in its columns 0 to days - 1, and the columns after them are blank.
struct GridRow {
    std::int32_t first_day = 0;
    std::int32_t days = 0;
};

// A month as lunigrid and the page lay it out: the weekday columns with
// their names, the last day number shown, and the rows of days 0 to
// last_day (see grid_rows).
struct MonthGrid {
    MonthKind kind = MonthKind::Lunar;
    std::int32_t columns = 8;  // 8 in lunar months, 10 in solar months
    std::vector<std::string_view> weekdays;  // one name a column (weekday_names)
    std::int32_t last_day = 0;
    std::vector<GridRow> rows;
};

// A day of a month: its number, the first instant the calendar writes it
// and the Gregorian date of that day (gregorian_date of its record); both
// absent for a day the calendar never writes.
struct MonthDay {
    std::int32_t day = 0;
    std::optional<Timestamp> first_instant;
    std::optional<GregorianDate> gregorian_date;
};

// Equal records hold equal fields; doubles compare as doubles (a NaN
// longitude is equal to nothing).
[[nodiscard]] LUNISOL_API bool operator==(const GridRow& a, const GridRow& b);
[[nodiscard]] LUNISOL_API bool operator==(const MonthGrid& a, const MonthGrid& b);
[[nodiscard]] LUNISOL_API bool operator==(const MonthDay& a, const MonthDay& b);
[[nodiscard]] inline bool operator!=(const GridRow& a, const GridRow& b) { return !(a == b); }
[[nodiscard]] inline bool operator!=(const MonthGrid& a, const MonthGrid& b) { return !(a == b); }
[[nodiscard]] inline bool operator!=(const MonthDay& a, const MonthDay& b) { return !(a == b); }

// The weekday names of a kind of month, one a column: "So" "Me" "Ve" "Te"
// "Ma" "Ju" "Sa" "Lu" for lunar months, and "So" "Me" "Ve" "Te" "Ma" "Ju"
// "Sa" "Ur" "Ne" "Lu" for solar ones (the Sun, the planets from Mercury out,
// with the Earth as Te, and the Moon).
[[nodiscard]] LUNISOL_API std::vector<std::string_view> weekday_names(MonthKind kind);

// The rows that lay out days 0 to days - 1: in lunar months weeks of 7 and
// 8 days in turn (0-6, 7-14, 15-21, 22-29, and 30 in a fifth row), a week of
// 7 leaving its last column blank; in solar months rows of ten. A row may
// hold fewer days than its week when the days run out; none for days <= 0,
// and days beyond 128 lay out 128, as month_days does.
[[nodiscard]] LUNISOL_API std::vector<GridRow> grid_rows(std::int32_t days, MonthKind kind);

// The grid of the record's month as lunigrid's box shows it. The last day
// shown is, in lunar months, 29 when the month has 30 days or more and the
// calendar writes the middle (50:00) of its day 29, else 28; in solar months
// the last day whose middle the calendar writes, at least 87. So a day 30 (an
// epoch's first month at the date line) has no cell, and a month that a later
// epoch cuts short shows the cells of a whole one.
// Errors: those of date_at for the record's instant and longitude, then
// NoSuchDate for a record date_at cannot have made (see CalendarDate).
[[nodiscard]] LUNISOL_API Result<MonthGrid> month_grid(const CalendarDate& date);

// Days 0 to count - 1 of the record's month, each with the first instant the
// calendar writes it and its Gregorian date (absent where the calendar never
// writes the day: past the month's end, past LAST_PLACED_INSTANT, or where a
// later epoch's count takes over). Where a date comes back for a few seconds
// after the next one began, its first day counts. The record is read for its
// instant, longitude and kind.
// Errors: those of date_at for the record's instant and longitude, then
// NoSuchDate for a record date_at cannot have made (see CalendarDate).
[[nodiscard]] LUNISOL_API Result<std::vector<MonthDay>> month_days(const CalendarDate& date, std::int32_t count);


}  // namespace v0

}  // namespace lunisol
