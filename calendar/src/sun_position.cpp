/*
 * Finds the Sun's apparent right ascension and declination, in degrees, and its distance for a
 * Julian day in terrestrial time. The mean longitude plus the equation of the centre gives the
 * true longitude, which is corrected to the apparent one and then turned from ecliptic to
 * equatorial coordinates. Angles stay in degrees between the steps, and the two helpers convert
 * them for each sine or cosine.
 */
#include "calendar/sun_position.hpp"

#include <cmath>

#include "calendar/nutation.hpp"

#include "angles.hpp"
#include "trig.hpp"

namespace lunisol::calendar {

namespace {

double sin_deg(double x) { return trig::sin(angles::radians(x)); }

double cos_deg(double x) { return trig::cos(angles::radians(x)); }

}  // namespace

SunPosition sun_position(JulianDay jd_tt) {
    const double t = julian_centuries(jd_tt);
    const double t2 = t * t;

    const double l0 = 280.46646 + 36000.76983 * t + 0.0003032 * t2;
    const double m = 357.52911 + 35999.05029 * t - 0.0001537 * t2;
    const double e = 0.016708634 - 0.000042037 * t - 0.0000001267 * t2;
    // Aberration (-0.00569) and nutation's largest term, from the node.
    const double omega = 125.04 - 1934.136 * t;
    // The sines of the angles known from t alone first, one after another
    // (the same values wherever they are taken).
    const double sin_m = sin_deg(m);
    const double sin_2m = sin_deg(2 * m);
    const double sin_3m = sin_deg(3 * m);
    const double sin_omega = sin_deg(omega);
    const double cos_omega = cos_deg(omega);

    const double c = (1.914602 - 0.004817 * t - 0.000014 * t2) * sin_m + (0.019993 - 0.000101 * t) * sin_2m +
                     0.000289 * sin_3m;
    const double true_longitude = l0 + c;
    const double true_anomaly = m + c;
    // The ellipse's equation, in astronomical units: with e = 0.016708634 and a true anomaly of 0
    // it gives about 0.98329, the perihelion.
    const double distance = (1.000001018 * (1 - e * e)) / (1 + e * cos_deg(true_anomaly));

    const double apparent_longitude = true_longitude - 0.00569 - 0.00478 * sin_omega;
    const double obliquity = mean_obliquity_deg(t) + 0.00256 * cos_omega;

    // atan2 keeps the quadrant but may return a negative angle: longitude 270 gives -90, which
    // reduce_degrees turns into 270 below.
    const double alpha = angles::degrees(
        trig::atan2(cos_deg(obliquity) * sin_deg(apparent_longitude), cos_deg(apparent_longitude)));
    const double delta = angles::degrees(trig::asin(sin_deg(obliquity) * sin_deg(apparent_longitude)));
    return {angles::reduce_degrees(alpha), delta, distance};
}

}  // namespace lunisol::calendar
