// Greenwich sidereal time at any instant, Meeus, Astronomical Algorithms, 2nd
// ed., chapter 12, with the nutation of chapter 22.
#pragma once

#include "calendar/delta_time.hpp"

namespace lunisol::calendar {

// The apparent sidereal time at Greenwich, degrees in [0, 360), at jd_ut, a
// Julian day of UT: the mean sidereal time of Meeus equation 12.4 plus the
// nutation in right ascension, delta psi times the cosine of the true
// obliquity. The nutation is taken for the same Julian day read as TT: the
// minute or two between the scales changes it by far less than a
// millisecond of time. Any finite jd_ut; NaN gives NaN.
double apparent_sidereal_time_deg(JulianDay jd_ut);

}  // namespace lunisol::calendar
