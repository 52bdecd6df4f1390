// The Sun's transit, the solar midnight before it, and sunrise and sunset for
// an observer, from the equation of time (Meeus, Astronomical Algorithms, 2nd
// ed., chapters 22, 25 and 28) and the hour angle of rise and set (chapter 15).
//
// Every quantity is evaluated once, at noon UT of the observer's local mean
// date, not at the instant of the event: there is no iteration. Results are
// UT throughout; delta T is not applied.
#pragma once

#include <cstdint>
#include <optional>

#include "calendar/delta_time.hpp"

namespace lunisol::calendar {

enum class SolarEvent : std::uint8_t { Midnight, Sunrise, Noon, Sunset };

// Altitude of the Sun's centre at rise and set, degrees: 34' of refraction
// and 16' of semidiameter. The observer-elevation term, -2.076 * sqrt(h) / 60
// degrees, is zero for an observer at h = 0 m and is left out.
inline constexpr double SUNRISE_ALTITUDE_DEG = -0.83;

// The local mean solar date of t at the longitude (degrees, positive east),
// as the Julian day number of its noon UT: floor(longitude / 360 + JD + 0.5),
// a whole number held as a double. Every quantity of a solar event is
// evaluated at this date, so all instants of one date share their events.
double local_mean_date(Timestamp t, double longitude_deg);

// The instant of one solar event on the observer's local mean date.
//
// t: any instant, seconds UT; it selects the date, the Julian day number of
// the local mean solar date at the longitude (t shifted by longitude / 360 of
// a day). The event need not lie on the same side of t as one might expect:
// near local midnight the equation of time can put the date's midnight after
// t, or a day before it.
// longitude_deg: degrees, positive east; latitude_deg: degrees, positive
// north. Neither range is checked. Latitude only affects Sunrise and Sunset.
//
// Noon is the transit, from the equation of time (chapter 28) with the Sun's
// mean longitude and equation of the centre (chapter 25) and nutation and the
// true obliquity (chapter 22). Midnight is exactly half a day before that
// transit. Sunrise and Sunset lie symmetric about the transit at the hour
// angle (chapter 15) where the Sun's centre is at -0.83 degrees altitude, with
// a declination from a fixed obliquity of 23.44 degrees.
//
// Result: seconds UT, rounded to the nearest second (halves away from zero)
// and saturated. Absent only for Sunrise and Sunset, when the Sun stays above
// or below the rise-and-set altitude all day (polar day or night) or an input
// is NaN. Midnight and Noon always have a value.
std::optional<Timestamp> solar_event_time(SolarEvent event, Timestamp t, double longitude_deg, double latitude_deg);

// The same for the local mean date n (see local_mean_date) itself.
std::optional<Timestamp> solar_event_on_date(SolarEvent event, double n, double longitude_deg, double latitude_deg);

// The solar midnight that opens the local solar day of t at longitude_deg
// (degrees, positive east): solar_event_time(Midnight, t, longitude_deg, 0).
// Seconds UT. Every day boundary of the calendar comes from here.
Timestamp solar_midnight(Timestamp t, double longitude_deg);

// The solar midnight of the local mean date n.
Timestamp solar_midnight_on_date(double n, double longitude_deg);

}  // namespace lunisol::calendar
