// Where a body stands in an observer's sky: its topocentric altitude and
// azimuth from its geocentric position, Meeus, Astronomical Algorithms, 2nd
// ed., chapters 11 (the observer's place on the ellipsoid), 40 (parallax in
// right ascension and declination) and 13 (equatorial to horizontal), and the
// refraction of the air, chapter 16.
#pragma once

namespace lunisol::calendar {

struct Horizontal {
    double altitude_deg;  // of the centre above the horizon, degrees in [-90, 90], without refraction
    double azimuth_deg;   // from north through east, degrees in [0, 360)
};

// The body at geocentric apparent right ascension ra_deg and declination
// dec_deg (degrees, true equator of date) and distance_km from the centre of
// the Earth, seen from sea level at latitude_deg (geodetic, degrees north)
// when the local apparent sidereal time there is local_sidereal_deg (the
// Greenwich one plus the longitude east, degrees). The parallax moves the
// Moon by up to a degree and the Sun by 9 arcseconds. Any finite arguments
// with distance_km above the Earth's radius.
Horizontal topocentric_horizontal(double ra_deg, double dec_deg, double distance_km, double local_sidereal_deg,
                                  double latitude_deg);

// The refraction in degrees that lifts a body at true (airless) altitude
// altitude_deg, for air at 1010 hPa and 10 degrees C: Saemundsson's formula
// (Meeus 16.4), with 0.0019279 arcminutes added so that it is zero at the
// zenith. Below -1 degree, where no light reaches the observer, the value at
// -1 degree tapers linearly to zero at -5 and stays zero below, so the
// altitude given stays continuous, and a body well below the horizon is
// given at its true altitude.
double refraction_deg(double altitude_deg);

}  // namespace lunisol::calendar
