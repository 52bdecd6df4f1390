// The astronomical events of one local solar day at a place.
#pragma once

#include <map>

#include "calendar/delta_time.hpp"
#include "calendar/moon_transit.hpp"
#include "lunisol/lunisol.hpp"

namespace lunisol::calendar {

using lunisol::EventKind;

// Instants (UT) to the kinds of event at them, in time order. Inserting an
// instant that is already present replaces its kind: the later insertion
// wins.
using DayEvents = std::map<Timestamp, EventKind>;

// The events of the lunisol day of t at the place, from the day start the
// calendar's date uses for t to the next one: t itself (Current), the
// equinoxes and solstices, the four lunar phases, moonrise (found for the day
// itself, or from the instant a day later or earlier), moonset, sunrise and
// sunset.
//
// Season events and lunar phases must lie strictly inside the day, moonrise
// and moonset may lie on either bound, sunrise and sunset are those of the
// local date of the day. Inserted in that order, so on a shared second the
// later kind wins. t: Unix seconds, UT; longitude_deg: degrees east;
// latitude_deg: degrees north. Before mid-1619 delta T is unknown: the fatal
// error "year too far back in time".
//
// With RiseSet::Precise, moonrise and moonset are iterated
// (lunar_event_time), looked for on all three UT days the day overlaps, and
// sunrise and sunset are the Sun's passages through its rise-and-set
// altitude around the transit nearest the middle of the day
// (solar_transit_of_day, solar_passages); the rest of the day is the same.
DayEvents day_events(Timestamp t, double longitude_deg, double latitude_deg,
                     RiseSet method = RiseSet::OneStep);

}  // namespace lunisol::calendar
