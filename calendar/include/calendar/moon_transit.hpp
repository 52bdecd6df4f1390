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

// One passage of the Moon through its standard altitude: the instant
// (seconds, UT) and whether it goes up (Moonrise) or down (Moonset).
struct LunarCrossing {
    Timestamp instant;
    LunarEvent event;
};

// Every passage of a day, in time order. A day of up to two calendar days
// (near the date line) holds at most six; past MOST_LUNAR_CROSSINGS the rest
// are left out.
inline constexpr int MOST_LUNAR_CROSSINGS = 12;
struct LunarCrossings {
    LunarCrossing crossing[MOST_LUNAR_CROSSINGS];
    int count = 0;
};

// Every moonrise and moonset from `from` to `to` (seconds UT, both
// included) at the place (degrees east and north), whatever UT dates they
// fall on: the instants at which the Moon's centre, where moon_position puts
// it at the instant plus delta T (of the decimal year of `from`), passes its
// standard altitude, seen from the centre of the Earth with the apparent
// sidereal time. The same altitude as lunar_event_time, to the second.
//
// The search: the Moon's place from moon_position at 0h TT of the dates
// around the day, interpolated by the polynomial through twelve of them (within
// 0.4"); its altitude sampled every
// CROSSING_SAMPLE_SECONDS, every sign change between two samples halved
// down and, where the interpolated root lies too near half a second to
// round the same way as the series' own root, the Moon from moon_position
// at the root itself decides: a step along the interpolated altitude's
// rate, and where the Moon grazes the horizon secant steps, until one moves
// the root less than a tenth of a second. Where three samples show a
// highest or lowest altitude that lies near the horizon, the extreme itself
// is found and counted as a sample, so a Moon that is up, or down, for
// only a few seconds between two samples is found too.
//
// No crossing for a window longer than three days or reversed, or for a
// place that is not finite.
LunarCrossings lunar_crossings(Timestamp from, Timestamp to, double longitude_deg, double latitude_deg);

inline constexpr Timestamp CROSSING_SAMPLE_SECONDS = 3600;

// What lunar_crossings finds the zeros of: the Moon's altitude above its
// standard altitude, degrees, at jd_ut (a Julian day of UT), its place from
// moon_position at jd_ut plus delta_t_days, seen from the place (degrees
// east and north) with the apparent sidereal time.
double lunar_altitude_above_standard_deg(JulianDay jd_ut, double delta_t_days, double longitude_deg,
                                         double latitude_deg);

}  // namespace lunisol::calendar
