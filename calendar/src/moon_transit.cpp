#include "calendar/moon_transit.hpp"

#include <cmath>
#include <numbers>

#include "calendar/moon_position.hpp"
#include "calendar/sun_transit.hpp"

#include "angles.hpp"

namespace lunisol::calendar {

namespace {

using angles::radians;

using angles::degrees;

using angles::reduce_day_fraction;

// Meeus, chapter 3: the value at n (in intervals from the middle one) of the
// parabola through three equally spaced values.
double interpolate(double y1, double y2, double y3, double n) {
    const double a = y2 - y1;
    const double b = y3 - y2;
    const double c = b - a;
    return y2 + (n / 2) * ((a + b) + c * n);
}

}  // namespace

std::optional<Timestamp> lunar_event_time(LunarEvent event, Timestamp t, double longitude_deg, double latitude_deg) {
    const JulianDay d0 = local_mean_date(t, longitude_deg) - 0.5;

    const MoonPosition before = moon_position(d0 - 1);
    const MoonPosition day = moon_position(d0);
    const MoonPosition after = moon_position(d0 + 1);

    // Undo the seam at +-180 degrees so that the three right ascensions
    // increase. The Moon moves far less than 180 degrees a day, so a crossing
    // takes exactly two steps. The right ascensions are finite or NaN, and a
    // comparison with NaN is false; the finiteness tests keep the loops
    // bounded even so, for any input, without touching a finite result.
    double alpha1 = before.right_ascension_deg;
    const double alpha2 = day.right_ascension_deg;
    double alpha3 = after.right_ascension_deg;
    while (std::isfinite(alpha1) && std::isfinite(alpha2) && alpha2 < alpha1) {
        alpha1 -= 180;
    }
    while (std::isfinite(alpha3) && std::isfinite(alpha2) && alpha2 > alpha3) {
        alpha3 += 180;
    }

    // The Moon's standard altitude (Meeus chapter 15): its horizontal
    // parallax, which varies too much to be a constant, less 34' of
    // refraction; 0.7275 also folds in the semidiameter.
    const double parallax = degrees(std::asin(6378.14 / day.distance_km));
    const double h0 = 0.7275 * parallax + (-0.5666666666666667);

    const double latitude = radians(latitude_deg);
    const double cos_h0 = (std::sin(radians(h0)) - std::sin(latitude) * std::sin(radians(day.declination_deg))) /
                          (std::cos(latitude) * std::cos(radians(day.declination_deg)));
    if (std::abs(cos_h0) > 1) {
        return std::nullopt;
    }
    const double hour_angle0 = std::fmod(std::fmod(degrees(std::acos(cos_h0)), 180) + 180, 180);

    // Mean sidereal time at Greenwich at 0h UT, Meeus equation 12.4.
    const double t_centuries = julian_centuries(d0);
    const double t2 = t_centuries * t_centuries;
    const double t3 = t_centuries * t2;
    const double theta0 = std::fmod(
        std::fmod(100.46061837 + 36000.770053608 * t_centuries + 0.000387933 * t2 - t3 / 38710000, 360) + 360, 360);

    const double transit = reduce_day_fraction((alpha2 - longitude_deg - theta0) / 360);
    const double m = event == LunarEvent::Moonrise ? reduce_day_fraction(transit - hour_angle0 / 360)
                                                   : reduce_day_fraction(transit + hour_angle0 / 360);

    const double theta = theta0 + 360.985647 * m;
    // The positions are for 0h TT of each day; delta T of the requested
    // instant moves the interpolation point to the event's dynamical time.
    const double n = delta_t(decimal_year(t)) / 86400 + m;
    const double alpha = interpolate(alpha1, alpha2, alpha3, n);
    const double delta = interpolate(before.declination_deg, day.declination_deg, after.declination_deg, n);

    const double hour_angle = (theta + longitude_deg) - alpha;
    const double delta_rad = radians(delta);
    const double hour_angle_rad = radians(hour_angle);
    const double altitude = degrees(std::asin(std::sin(latitude) * std::sin(delta_rad) +
                                              std::cos(latitude) * std::cos(delta_rad) * std::cos(hour_angle_rad)));

    // One correction step (Meeus 15.3), not iterated.
    const double correction =
        (altitude - h0) / (360 * std::cos(delta_rad) * std::cos(latitude) * std::sin(hour_angle_rad));
    return julian_day_to_unix(d0 + m + correction);
}

}  // namespace lunisol::calendar
