/*
 * Gives the apparent sidereal time at Greenwich, in degrees, for a Julian day in UT: the mean
 * sidereal time plus nutation's share along the equator, brought back to one turn.
 */
#include "calendar/sidereal_time.hpp"

#include <cmath>

#include "calendar/nutation.hpp"

#include "angles.hpp"
#include "trig.hpp"

namespace lunisol::calendar {

double apparent_sidereal_time_deg(JulianDay jd_ut) {
    const double t = julian_centuries(jd_ut);
    const double t2 = t * t;
    const double t3 = t * t2;
    const double mean = 280.46061837 + 360.98564736629 * (jd_ut - 2451545) + 0.000387933 * t2 - t3 / 38710000;
    const Nutation nut = nutation(t);
    // The true obliquity, nutation included, projects the shift in longitude onto the equator.
    const double obliquity = mean_obliquity_deg(t) + nut.obliquity_deg;
    return angles::reduce_degrees(mean + nut.longitude_deg * trig::cos(angles::radians(obliquity)));
}

}  // namespace lunisol::calendar
