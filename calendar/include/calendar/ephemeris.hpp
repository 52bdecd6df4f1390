// The astronomical events of one local solar day at a place.
#pragma once

#include "api/memory.hpp"
#include "calendar/delta_time.hpp"

namespace lunisol::calendar {

// Instants (UT) to their labels, in time order. Inserting an instant that is
// already present replaces its label: the later insertion wins.
using DayEvents = api::Map<Timestamp, api::Text>;

// The events of the local solar day of t at the place, from its solar
// midnight to the next: "Current" (t itself), "Equinox", "Solstice",
// "New Moon", "First Quarter Moon", "Full Moon", "Last Quarter Moon",
// "Moonrise" (or "Moonrise+1" / "Moonrise-1" when found from the instant a
// day later or earlier), "Moonset", "Sunrise" and "Sunset".
//
// Season events and lunar phases must lie strictly inside the day, moonrise
// and moonset may lie on either bound, sunrise and sunset are those of the
// local date. Inserted in that order, so on a shared second the later kind
// wins. t: Unix seconds, UT; longitude_deg: degrees east; latitude_deg:
// degrees north. Before mid-1619 delta T is unknown: the fatal error "year too
// far back in time".
DayEvents day_events(Timestamp t, double longitude_deg, double latitude_deg);

}  // namespace lunisol::calendar
