// The month lunigrid shows, read from the date record of the instant.
#pragma once

#include <cstdint>

#include "lunisol/lunisol.hpp"
#include "view.hpp"

namespace lunisol::lunigrid {

// The last day number the grid shows: the month's last day, 28 or 29 in
// lunar months and at least 87 in solar ones, and never a day whose middle
// (time of day 50:00) the calendar does not write, which only a month cut
// short where an epoch takes over can have.
std::int32_t shown_last_day(const CalendarDate& date);

// The date's six fields: the year's hundreds (led by "-" for a negative
// year), the year within the hundred, the month, the day, and the hundredths
// and the next two decimals of the time of day.
DateFields date_fields(const CalendarDate& date);

}  // namespace lunisol::lunigrid
