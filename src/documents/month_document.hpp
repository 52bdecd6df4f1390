// lunigrid's JSON document: what the box, the events listing and the year
// view show, as data.
#pragma once

#include "api/memory.hpp"
#include "lunisol/lunisol.hpp"
#include "view.hpp"

namespace lunisol::lunigrid {

// The place, the instant, its date and time of day, its month (first
// instant, length, Gregorian date and the Gregorian date of every day the
// grid shows) or with `year` every month of its year, when the next month and
// year begin, and with the view's ephemeris flag the day's events.
api::Text json_document(const MonthView& view, const CalendarDate& date, bool year);

}  // namespace lunisol::lunigrid
