// Moonrise and moonset for one day and one place, by the method of Meeus,
// Astronomical Algorithms, 2nd ed., chapter 15 (rising, transit and setting),
// with the sidereal time of chapter 12 and the three-point interpolation of
// chapter 3.
#pragma once

#include <cstdint>
#include <optional>

#include "calendar/delta_time.hpp"
#include "lunisol/sky.hpp"

namespace lunisol::calendar {

// Only Moonrise (zero) selects the rising; any other value is the setting.
enum class LunarEvent : std::uint8_t { Moonrise, Moonset };

// How a rising or setting is found from Meeus' estimate (lunisol::RiseSet):
// with the calendar's one correction step from positions interpolated
// between 0h of three days (OneStep), or with the correction iterated until
// it moves less than a second, each step with the Moon's position and the
// apparent sidereal time at the estimate itself (Precise).

// The instant (seconds, UT) at which the Moon's upper limb, corrected for
// refraction and parallax, crosses the horizon going up (Moonrise) or down
// (Moonset) on the universal-time day that starts at 0h UT of the calendar
// date holding t in local mean time at longitude_deg (degrees east). The
// result belongs to that UT day and one correction step may carry it a little
// past the day's end. latitude_deg: degrees north.
//
// Absent when the Moon stays above, or below, its standard altitude the whole
// day (also at the poles). A NaN latitude or longitude is not absent: it
// carries through to the Timestamp 0. An instant whose decimal year is below
// 1619.5 ends the program through delta_t, once a crossing has been found.
//
// Precise starts from the same estimate and stops after at most
// MOST_LUNAR_STEPS corrections. Where the Moon only grazes its altitude
// they may not settle, or settle on the other side of the meridian (a
// setting found for a rising); there, and on the days the estimate finds no
// crossing, the first crossing in the UT day, found by halving the hour
// that holds it, is the result, and none is absent.
std::optional<Timestamp> lunar_event_time(LunarEvent event, Timestamp t, double longitude_deg, double latitude_deg,
                                          RiseSet method = RiseSet::OneStep);

inline constexpr int MOST_LUNAR_STEPS = 10;

}  // namespace lunisol::calendar
