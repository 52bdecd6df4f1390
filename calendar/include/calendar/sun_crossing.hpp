// The Sun's transit and its passages through an altitude around it, each
// iterated to the second: the method of Meeus, Astronomical Algorithms, 2nd
// ed., chapter 15 (rising, transit and setting), with the Sun's position
// (chapter 25, sun_position) and the apparent sidereal time (chapter 12)
// taken afresh at every estimate instead of once for the date.
#pragma once

#include <optional>

#include "calendar/delta_time.hpp"

namespace lunisol::calendar {

// The Sun's transit at longitude_deg (degrees east) nearest to estimate_ut,
// a Julian day of UT, when that lies within a few hours of it: the instant
// the Sun's apparent hour angle there is zero, as a Julian day of UT,
// unrounded. Each step moves the estimate back by the hour angle left at it,
// until a step moves it less than a second.
JulianDay solar_transit_jd(JulianDay estimate_ut, double longitude_deg);

// The transit in the calendar's day that begins at the solar midnight
// day_start (seconds UT): the one nearest to half a day after it.
inline JulianDay solar_transit_of_day(Timestamp day_start, double longitude_deg) {
    return solar_transit_jd(unix_to_julian_day(day_start) + 0.5, longitude_deg);
}

struct SolarPassages {
    // Going up through the altitude between the lower transit half a day
    // before the transit and the transit, and going down between the transit
    // and the lower transit half a day after it; seconds UT.
    std::optional<Timestamp> rising;
    std::optional<Timestamp> setting;
    // Whether the Sun stands at or above the altitude at the transit: with
    // neither passage, it stays above (true) or below (false) all day.
    bool above_at_transit;
};

// When the Sun's centre, seen from the centre of the Earth without
// refraction, passes altitude_deg (degrees; -0.83 for sunrise and sunset,
// which folds in 34' of refraction and the Sun's semidiameter) on either
// side of the transit (a Julian day of UT, as solar_transit_jd gives it) at
// the place (degrees east and north).
//
// A passage exists when the altitude at the transit and at the lower transit
// on its side lie on either side of altitude_deg. From Meeus' estimate,
// transit -+ H0 / 360 with the declination at the transit, each step adds the
// correction (h - h0) / (360 cos(delta) cos(phi) sin(H)) with the Sun where
// the estimate puts it, until a step moves less than a second; a step that
// would leave the interval where the passage is known to lie halves that
// interval instead, so the search ends for every place, the poles included.
SolarPassages solar_passages(JulianDay transit, double longitude_deg, double latitude_deg, double altitude_deg);

}  // namespace lunisol::calendar
