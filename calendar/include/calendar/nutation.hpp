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

}  // namespace lunisol::calendar
