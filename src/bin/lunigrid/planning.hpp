// What lunigrid shows beyond the month: when the next month and the next
// year begin, the months of the whole year, and the Gregorian date of each
// day. "The Gregorian date of a lunisol day" is the proleptic Gregorian date,
// in mean local time at the longitude, of the middle of that day.
#pragma once

#include <optional>
#include <vector>

#include "api/memory.hpp"
#include "lunisol/lunisol.hpp"
#include "view.hpp"
#include "year_grid.hpp"

namespace lunisol::lunigrid {

// The first instant of a month or year, its record when the calendar places
// it, and the Gregorian date of its day (past the end of the range, that of
// the local mean date half a day after the instant).
struct UpcomingStart {
    Timestamp instant = 0;
    std::optional<CalendarDate> date;
    GregorianDate gregorian;
};

UpcomingStart next_month_of(const CalendarDate& date);
UpcomingStart next_year_of(const CalendarDate& date);

// The record of the first instant of every month of the date's year, in
// order (months_of_year).
std::vector<CalendarDate> year_months(const CalendarDate& date);

// The Gregorian dates of the days 0 to count - 1 of the date's month; absent
// for a day the calendar never writes.
std::vector<std::optional<GregorianDate>> gregorian_days(const CalendarDate& date, std::int32_t count);

// The year view of the date, from its year's months.
YearView year_view(const CalendarDate& date, const std::vector<CalendarDate>& months, bool highlight);

// Inside the month box, under what it shows already: the Gregorian date and
// the instant ("@" and Unix seconds) on which the next month and the next
// year begin, and a border that closes the box.
void append_next_starts(api::Text& out, const MonthView& view, const UpcomingStart& month, const UpcomingStart& year);

}  // namespace lunisol::lunigrid
