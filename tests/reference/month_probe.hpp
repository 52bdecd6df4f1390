// lunigrid's month length as it was first found: by formatting a probe date,
// parsing it back and formatting it again. The reference that the length
// read from the date record is checked against.
#pragma once

#include <cstdint>

#include "calendar/delta_time.hpp"

namespace calendar = lunisol::calendar;

namespace reference {

// The last day number of the month that holds the instant: lunar months ask
// whether day 29 exists (29, else 28); solar months ask for days 88, 89, ...
// and answer the day before the first that does not come back, 87 at least;
// a day 99 that comes back is the fatal error it was.
std::int32_t probed_last_day(bool solar_months, calendar::Timestamp instant, double longitude_deg);

}  // namespace reference
