// Where an instant stands in the calendar: its epoch, its day start and its
// count; the date written from a count; the first instant of a counted day;
// and the guards that keep the calendar's calls to the instants it places.
#pragma once

#include <cstdint>

#include "calendar/lunisol.hpp"
#include "day_count.hpp"
#include "day_starts.hpp"
#include "reference_epochs.hpp"

namespace lunisol::calendar::detail {

// The fatal error "longitude outside [-180, 180]" for a longitude off the
// Earth or NaN: the bounds of days are found over local mean dates, which
// have instants only for the longitudes of the Earth.
void require_longitude(double longitude_deg);

// The fatal errors of date_at, in its order: the longitude, then an
// instant at or after END_OF_PLACED_RANGE ("too far ahead in time"),
// then one before first_placed_instant ("too far back in time").
void require_placed(Timestamp timestamp, double longitude_deg);

// Where an instant stands: its epoch, its local mean date and that date's
// midnight, its day start and its count.
struct Placement {
    Epoch epoch;
    double mean_date;
    Timestamp midnight;
    Timestamp start_of_day;
    DayCount count;
};

// The placement of an instant that require_placed lets through.
Placement place(Timestamp timestamp, double longitude_deg, bool solar_months);

// The count of an instant of the epoch whose day start is known, without the
// astronomy of the count: only the day is compared.
inline std::int64_t day_of(const Epoch& epoch, Timestamp start_of_day) {
    return days_counted(epoch.start, start_of_day);
}

// The first instant of the epoch counted as day `day` or later.
Timestamp first_instant_of_day(const Epoch& epoch, std::int64_t day, double longitude_deg);

// The date an instant of the epoch is written with, from its day start.
struct WrittenDate {
    std::int64_t year;
    std::int32_t month;
    std::int32_t day;
    bool operator==(const WrittenDate&) const = default;
};

WrittenDate written_date(const Epoch& epoch, const DayCount& count);

}  // namespace lunisol::calendar::detail
