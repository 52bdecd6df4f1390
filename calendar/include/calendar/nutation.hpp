// Nutation in longitude and in obliquity, from the eleven largest terms of the
// IAU 1980 series (Meeus, Astronomical Algorithms, 2nd ed., chapter 22, the
// first rows of Table 22.A).
#pragma once

namespace lunisol::calendar {

struct Nutation {
    double longitude_deg;  // delta psi, degrees
    double obliquity_deg;  // delta epsilon, degrees
};

// t: Julian centuries since J2000.0 (TT). Any finite t; the fundamental
// arguments are reduced into [0, 360) before use.
Nutation nutation(double t);

// The mean obliquity of the ecliptic in degrees, 23°26'21.448" - 46.8150" t
// - 0.00059" t^2 + 0.001813" t^3 (Meeus equation 22.2), for t in Julian
// centuries since J2000.0; nutation in obliquity makes it the true one.
inline double mean_obliquity_deg(double t) {
    const double t2 = t * t;
    const double t3 = t * t2;
    return 23.43929111111111 - 0.013004166666666666 * t - 1.638888888888889e-7 * t2 + 5.036111111111111e-7 * t3;
}

}  // namespace lunisol::calendar
