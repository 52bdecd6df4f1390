// The month lunigrid shows, read from the date record of the instant.
#pragma once

#include "lunisol/lunisol.hpp"
#include "view.hpp"

namespace lunisol::lunigrid {

// The date's six fields as "%h:%y:%m:%d:%c:%b" writes them, split at the
// colons: the year's hundreds (led by "-" for a negative year, where the
// format puts the sign), the year within the hundred, the month, the day,
// and the hundredths and the next two decimals of the time of day.
DateFields date_fields(const CalendarDate& date);

}  // namespace lunisol::lunigrid
