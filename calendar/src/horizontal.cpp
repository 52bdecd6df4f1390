#include "calendar/horizontal.hpp"

#include <cmath>

#include "angles.hpp"
#include "trig.hpp"

namespace lunisol::calendar {

namespace {

using angles::degrees;
using angles::radians;

// The Earth's polar radius over its equatorial one (Meeus chapter 11), and
// the equatorial radius in km that the Moon's parallax is taken with.
constexpr double POLAR_OVER_EQUATORIAL = 0.99664719;
constexpr double EQUATORIAL_RADIUS_KM = 6378.14;

}  // namespace

Horizontal topocentric_horizontal(double ra_deg, double dec_deg, double distance_km, double local_sidereal_deg,
                                  double latitude_deg) {
    const double phi = radians(latitude_deg);
    // The observer's geocentric place at sea level, in Earth radii.
    const double u = trig::atan(POLAR_OVER_EQUATORIAL * trig::tan(phi));
    const double rho_sin = POLAR_OVER_EQUATORIAL * trig::sin(u);
    const double rho_cos = trig::cos(u);

    const double sin_parallax = EQUATORIAL_RADIUS_KM / distance_km;
    const double hour_angle = radians(local_sidereal_deg - ra_deg);
    const double delta = radians(dec_deg);

    // Meeus 40.2 and 40.3: the shift of the right ascension, and the
    // topocentric declination.
    const double denominator = trig::cos(delta) - rho_cos * sin_parallax * trig::cos(hour_angle);
    const double shift = trig::atan2(-rho_cos * sin_parallax * trig::sin(hour_angle), denominator);
    const double delta_topo = trig::atan2((trig::sin(delta) - rho_sin * sin_parallax) * trig::cos(shift), denominator);
    const double h = hour_angle - shift;

    // Meeus 13.5 and 13.6; the azimuth there counts from the south, here from
    // the north.
    const double altitude = degrees(trig::asin(trig::sin(phi) * trig::sin(delta_topo) +
                                              trig::cos(phi) * trig::cos(delta_topo) * trig::cos(h)));
    const double azimuth_south = degrees(trig::atan2(trig::cos(delta_topo) * trig::sin(h),
                                                    trig::cos(h) * trig::sin(phi) * trig::cos(delta_topo) -
                                                        trig::sin(delta_topo) * trig::cos(phi)));
    return {altitude, angles::reduce_degrees(azimuth_south + 180)};
}

double refraction_deg(double altitude_deg) {
    constexpr double LOWEST = -1;
    constexpr double NONE_FROM = -5;
    if (altitude_deg <= NONE_FROM) return 0;
    const double h = altitude_deg < LOWEST ? LOWEST : altitude_deg;
    const double arcminutes = 1.02 / trig::tan(radians(h + 10.3 / (h + 5.11))) + 0.0019279;
    // The added constant leaves a few millionths of an arcminute below zero
    // right at the zenith.
    const double at_h = std::fmax(arcminutes / 60, 0.0);
    return altitude_deg < LOWEST ? at_h * (altitude_deg - NONE_FROM) / (LOWEST - NONE_FROM) : at_h;
}

}  // namespace lunisol::calendar
