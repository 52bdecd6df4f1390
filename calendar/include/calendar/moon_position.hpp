// The Moon's apparent geocentric position: right ascension, declination and
// distance, from the series of Meeus, Astronomical Algorithms, 2nd ed.,
// chapter 47, with nutation (chapter 22) and the ecliptic-to-equatorial
// conversion of chapter 13.
#pragma once

#include "calendar/delta_time.hpp"

namespace lunisol::calendar {

struct MoonPosition {
    double right_ascension_deg;  // apparent, degrees, in [-180, 180)
    double declination_deg;      // apparent, degrees, in [-90, 90)
    double distance_km;          // centre of the Earth to centre of the Moon
};

// The Moon's apparent right ascension and declination (degrees, referred to
// the true equator and equinox of date) and its distance (km) at jd, a Julian
// day read as dynamical time (TT); no delta T is applied. The right ascension
// is given in [-180, 180), so 200 degrees comes back as -160. Any finite jd
// gives a value; NaN gives NaN in all three fields.
MoonPosition moon_position(JulianDay jd);

namespace detail {

// The intermediate quantities of moon_position, in the order they are
// formed, exposed so that they can be checked against Meeus' Example 47.a.
// Angles in degrees; the periodic sums in the units of Tables 47.A and 47.B
// (0.000001 degree for longitude and latitude, 0.001 km for distance), with
// the additive terms in A1, A2, A3 and L' included.
struct MoonTerms {
    double t;                       // Julian centuries since J2000.0 (TT)
    double mean_longitude_deg;      // L', in [0, 360)
    double elongation_deg;          // D, in [0, 360)
    double sun_anomaly_deg;         // M, in [0, 360)
    double moon_anomaly_deg;        // M', in [0, 360)
    double latitude_argument_deg;   // F, in [0, 360)
    double eccentricity;            // E, the factor of the terms in M
    double sum_l, sum_b, sum_r;     // periodic sums with the additive terms
    double longitude_deg;           // geometric lambda, not reduced
    double latitude_deg;            // geometric beta
    double distance_km;             // Delta
    double nutation_longitude_deg;  // delta psi
    double obliquity_deg;           // true obliquity epsilon
};

// Steps up to the true obliquity for a Julian day TT; moon_position finishes
// from these.
MoonTerms moon_terms(JulianDay jd);

}  // namespace detail

}  // namespace lunisol::calendar
