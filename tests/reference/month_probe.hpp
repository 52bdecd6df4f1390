// lunigrid's month length as it was first found: by formatting a probe date,
// parsing it back and formatting it again. The reference that the length
// read from the date record is checked against.
#pragma once

#include <cstdint>
#include <vector>

#include "calendar/delta_time.hpp"
#include "lunisol/lunisol.hpp"

namespace calendar = lunisol::calendar;

namespace reference {

// The last day number of the month that holds the instant: lunar months ask
// whether day 29 exists (29, else 28); solar months ask for days 88, 89, ...
// and answer the day before the first that does not come back, 87 at least;
// a day 99 that comes back is the fatal error it was.
std::int32_t probed_last_day(bool solar_months, calendar::Timestamp instant, double longitude_deg);

struct MonthDisagreement {
    calendar::Timestamp instant;
    double longitude_deg;
    bool solar_months;
    std::int32_t probed;
    std::int32_t shown;
};

struct MonthDifferential {
    std::uint64_t cases = 0;
    std::uint64_t disagreement_count = 0;
    std::vector<MonthDisagreement> disagreements;  // the first few
};

// The last day that `shown` gives for the date record of an instant against
// the probe, over `cases` pseudo-random instants from `seed` in both kinds of
// month: half within a hundred days of an epoch's start, the others over the
// whole range near midnights, new moons and season events, at longitudes
// weighted toward the date line.
using LastDayOfRecord = std::int32_t (*)(const lunisol::CalendarDate& date);

// The last day the calendar's month grid shows for a record (month_grid).
std::int32_t grid_last_day(const lunisol::CalendarDate& date);
MonthDifferential run_month_differential(std::uint64_t cases, std::uint64_t seed, LastDayOfRecord shown);

}  // namespace reference
