#include "calendar/sun_transit.hpp"

#include <cmath>
#include <numbers>

#include "api/failure.hpp"
#include "calendar/nutation.hpp"

#include "angles.hpp"
#include "trig.hpp"

namespace lunisol::calendar {

namespace {

// sin(23.44 degrees) is taken of this angle in radians, with its digits as
// given rather than converted here.
constexpr double FIXED_OBLIQUITY_RAD = 0.40910517666747087;

double normalise(double x) { return angles::reduce_degrees(x); }

double frac(double x) { return angles::reduce_day_fraction(x); }

double sin_deg(double x) { return trig::sin(angles::radians(x)); }

double cos_deg(double x) { return trig::cos(angles::radians(x)); }

}  // namespace

double local_mean_date(Timestamp t, double longitude_deg) {
    return std::floor(longitude_deg / 360 + unix_to_julian_day(t) + 0.5);
}

std::optional<Timestamp> solar_event_on_date(SolarEvent event, double n, double longitude_deg, double latitude_deg) {
    const double t1 = (n - 2451545) / 36525;
    const double t2 = t1 * t1;
    const double tau = (n - 2451545) / 365250;
    const double tau2 = tau * tau;
    const double tau3 = tau * tau2;
    const double tau4 = tau * tau3;
    const double tau5 = tau * tau4;

    // Mean anomaly and equation of the centre (chapter 25). M stays
    // unreduced: it only enters sines and, below, a fmod.
    const double m = 357.52911 + 35999.05029 * t1 + 0.0001537 * t2;
    const double c = sin_deg(m) * (1.914602 - 0.004817 * t1 - 0.000014 * t2) +
                     sin_deg(2 * m) * (0.019993 - 0.000101 * t1) + sin_deg(3 * m) * 0.000289;

    const Nutation nut = nutation(t1);

    const double epsilon0 = mean_obliquity_deg(t1);

    // Sun's mean longitude in Julian millennia (chapter 28).
    const double l0 =
        280.4664567 + 360007.6982779 * tau + 0.03032028 * tau2 + tau3 / 49931 - tau4 / 15300 - tau5 / 2000000;

    const double true_longitude = normalise(c + l0);
    const double omega = 125.04 - 1934.136 * t1;
    const double apparent_longitude = true_longitude - 0.00569 - 0.00478 * sin_deg(omega);
    const double epsilon = epsilon0 + nut.obliquity_deg + 0.00256 * cos_deg(omega);
    const double alpha = normalise(
        angles::degrees(trig::atan2(cos_deg(epsilon) * sin_deg(apparent_longitude), cos_deg(apparent_longitude))));

    // Equation of time in degrees. It may be off by a whole turn near the
    // 0/360 wrap of L0 or alpha; frac below takes the turn out.
    const double e = normalise(l0) - 0.0057183 - alpha + nut.longitude_deg * cos_deg(epsilon);

    // Transit as a fraction of the UT day: noon is 720 minutes, and each
    // degree of equation of time or of longitude is 4 minutes.
    const double f = ((e + longitude_deg) * -4 + 720) / 1440;
    const JulianDay transit = n + frac(f) - 0.5;

    JulianDay event_jd = transit;
    switch (event) {
        case SolarEvent::Midnight:
            event_jd = transit - 0.5;
            break;
        case SolarEvent::Noon:
            break;
        case SolarEvent::Sunrise:
        case SolarEvent::Sunset: {
            // Declination from the true longitude rebuilt from M and C
            // (perihelion at 102.9372 degrees) and a fixed obliquity.
            const double lambda_prime = std::fmod(m + c + 102.9372 + 180, 360);
            const double delta = angles::degrees(trig::asin(sin_deg(lambda_prime) * trig::sin(FIXED_OBLIQUITY_RAD)));
            // Hour angle of rise and set (chapter 15); acos gives NaN when the
            // Sun never reaches the altitude on this date.
            const double cos_h = (sin_deg(SUNRISE_ALTITUDE_DEG) - sin_deg(latitude_deg) * sin_deg(delta)) /
                                 (cos_deg(latitude_deg) * cos_deg(delta));
            const double h = angles::degrees(trig::acos(cos_h));
            if (std::isnan(h)) {
                return std::nullopt;
            }
            event_jd = event == SolarEvent::Sunrise ? transit - h / 360 : transit + h / 360;
            break;
        }
    }
    return julian_day_to_unix(event_jd);
}

std::optional<Timestamp> solar_event_time(SolarEvent event, Timestamp t, double longitude_deg, double latitude_deg) {
    return solar_event_on_date(event, local_mean_date(t, longitude_deg), longitude_deg, latitude_deg);
}

Timestamp solar_midnight_on_date(double n, double longitude_deg) {
    const std::optional<Timestamp> midnight = solar_event_on_date(SolarEvent::Midnight, n, longitude_deg, 0.0);
    if (!midnight) {
        api::on_fatal_error("solar midnight absent");
    }
    return *midnight;
}

Timestamp solar_midnight(Timestamp t, double longitude_deg) {
    return solar_midnight_on_date(local_mean_date(t, longitude_deg), longitude_deg);
}

}  // namespace lunisol::calendar
