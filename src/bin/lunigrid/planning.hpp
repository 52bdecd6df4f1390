// What lunigrid shows beyond the month: when the next month and the next
// year begin, the months of the whole year, and the Gregorian date of each
// day. "The Gregorian date of a lunisol day" is the proleptic Gregorian date,
// in mean local time at the longitude, of the middle of that day.
#pragma once

#include <vector>

#include "api/memory.hpp"
#include "documents/month_document.hpp"
#include "lunisol/lunisol.hpp"
#include "view.hpp"

namespace lunisol::lunigrid {

// When the next month and the next year begin (documents::upcoming_month
// and upcoming_year), the fatal error with the reason of a refusal.
UpcomingStart next_month_of(const CalendarDate& date);
UpcomingStart next_year_of(const CalendarDate& date);

// The record of the first instant of every month of the date's year, in
// order (months_of_year).
std::vector<CalendarDate> year_months(const CalendarDate& date);

// The records of the first instants of `count` months around the date's:
// (count - 1) / 2 months before it, the date's own, and the rest after it,
// as far as the calendar reaches.
std::vector<CalendarDate> months_around(const CalendarDate& date, std::int32_t count);

// Inside the month box, under what it shows already: the Gregorian date and
// the instant ("@" and Unix seconds) on which the next month and the next
// year begin, and a border that closes the box.
void append_next_starts(api::Text& out, const View& view, const UpcomingStart& month, const UpcomingStart& year);

}  // namespace lunisol::lunigrid
