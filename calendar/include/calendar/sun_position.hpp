// The Sun's apparent geocentric position at an instant: Meeus, Astronomical
// Algorithms, 2nd ed., chapter 25 (solar coordinates, the method of lower
// accuracy, about 0.01 degree), with the mean obliquity of chapter 22.
#pragma once

#include "calendar/delta_time.hpp"

namespace lunisol::calendar {

// The astronomical unit in km, for the Sun's distance beside the Moon's.
inline constexpr double KM_PER_AU = 149597870.7;

struct SunPosition {
    double right_ascension_deg;  // apparent, degrees in [0, 360)
    double declination_deg;      // apparent, degrees
    double distance_au;          // centre of the Earth to centre of the Sun
};

// The Sun's apparent right ascension and declination (true equator and
// equinox of date, aberration and the main term of nutation included) and
// its distance at jd_tt, a Julian day of dynamical time (TT). The Sun's true
// longitude comes from its mean longitude and equation of the centre
// (Meeus 25.2 to 25.5), the apparent one from the node of the Moon's orbit
// (25.8). Any finite jd_tt; NaN gives NaN.
SunPosition sun_position(JulianDay jd_tt);

}  // namespace lunisol::calendar
