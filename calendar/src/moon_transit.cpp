#include "calendar/moon_transit.hpp"

#include <cmath>
#include <numbers>

#include "calendar/moon_position.hpp"
#include "calendar/sidereal_time.hpp"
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

// The Moon's standard altitude (Meeus chapter 15): its horizontal parallax,
// which varies too much to be a constant, less 34' of refraction; 0.7275
// also folds in the semidiameter.
double standard_altitude_deg(double distance_km) {
    const double parallax = degrees(std::asin(6378.14 / distance_km));
    return 0.7275 * parallax + (-0.5666666666666667);
}

// The Moon seen from the place at at_ut (Julian day UT), its position taken
// delta_t_days later in TT: its altitude above its standard altitude, and
// its hour angle and declination, in radians.
struct MoonInSky {
    double above_deg;
    double hour_angle_rad;
    double declination_rad;
};

MoonInSky moon_in_sky(JulianDay at_ut, double delta_t_days, double longitude_deg, double latitude_rad) {
    const MoonPosition moon = moon_position(at_ut + delta_t_days);
    const double delta = radians(moon.declination_deg);
    const double hour_angle = radians(apparent_sidereal_time_deg(at_ut) + longitude_deg - moon.right_ascension_deg);
    const double altitude = degrees(std::asin(std::sin(latitude_rad) * std::sin(delta) +
                                              std::cos(latitude_rad) * std::cos(delta) * std::cos(hour_angle)));
    return {altitude - standard_altitude_deg(moon.distance_km), hour_angle, delta};
}

constexpr double SECOND_IN_DAYS = 1.0 / 86400;

// The first crossing in the event's direction within the UT day that starts
// at d0: the altitude sampled every hour, and the hour that holds the
// crossing halved down to a second.
std::optional<Timestamp> scanned_event(LunarEvent event, JulianDay d0, double delta_t_days, double longitude_deg,
                                       double latitude_rad) {
    constexpr int HOURS = 24;
    const auto above = [&](JulianDay at) {
        return moon_in_sky(at, delta_t_days, longitude_deg, latitude_rad).above_deg;
    };
    const bool rising = event == LunarEvent::Moonrise;
    double before = above(d0);
    for (int hour = 1; hour <= HOURS; ++hour) {
        JulianDay below_end = d0 + (hour - 1) / 24.0;
        JulianDay above_end = d0 + hour / 24.0;
        const double after = above(above_end);
        if (rising ? before < 0 && after >= 0 : before >= 0 && after < 0) {
            if (!rising) std::swap(below_end, above_end);
            while (std::fabs(above_end - below_end) >= SECOND_IN_DAYS) {
                const JulianDay middle = (below_end + above_end) / 2;
                (above(middle) < 0 ? below_end : above_end) = middle;
            }
            return julian_day_to_unix((below_end + above_end) / 2);
        }
        before = after;
    }
    return std::nullopt;
}

// The correction of Meeus 15.3 repeated from the estimate (Julian day UT)
// with the Moon where each estimate puts it. Where it does not settle, or
// settles on the other side of the meridian (a setting for a rising), the
// crossing is looked for in the UT day that starts at d0 instead.
std::optional<Timestamp> iterated_event(LunarEvent event, JulianDay d0, JulianDay estimate, double delta_t_days,
                                        double longitude_deg, double latitude_deg) {
    const double latitude = radians(latitude_deg);
    JulianDay at = estimate;
    for (int step = 0; step < MOST_LUNAR_STEPS; ++step) {
        const MoonInSky moon = moon_in_sky(at, delta_t_days, longitude_deg, latitude);
        const double rate = 360 * std::cos(moon.declination_rad) * std::cos(latitude) * std::sin(moon.hour_angle_rad);
        const double correction = moon.above_deg / rate;
        if (!std::isfinite(correction)) {
            break;
        }
        if (std::fabs(correction) < SECOND_IN_DAYS) {
            // Rising east of the meridian, setting west of it.
            const bool east = std::sin(moon.hour_angle_rad) < 0;
            if (east != (event == LunarEvent::Moonrise)) {
                break;
            }
            return julian_day_to_unix(at + correction);
        }
        at += correction;
    }
    return scanned_event(event, d0, delta_t_days, longitude_deg, latitude);
}

}  // namespace

std::optional<Timestamp> lunar_event_time(LunarEvent event, Timestamp t, double longitude_deg, double latitude_deg,
                                          RiseSet method) {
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

    const double h0 = standard_altitude_deg(day.distance_km);

    const double latitude = radians(latitude_deg);
    const double cos_h0 = (std::sin(radians(h0)) - std::sin(latitude) * std::sin(radians(day.declination_deg))) /
                          (std::cos(latitude) * std::cos(radians(day.declination_deg)));
    if (std::abs(cos_h0) > 1) {
        // The Moon may still cross its altitude later in the day, as its
        // declination changes.
        if (method == RiseSet::Precise) {
            return scanned_event(event, d0, delta_t(decimal_year(t)) / 86400, longitude_deg, radians(latitude_deg));
        }
        return std::nullopt;
    }
    const double hour_angle0 = angles::reduce(degrees(std::acos(cos_h0)), 180);

    // Mean sidereal time at Greenwich at 0h UT, Meeus equation 12.4.
    const double t_centuries = julian_centuries(d0);
    const double t2 = t_centuries * t_centuries;
    const double t3 = t_centuries * t2;
    const double theta0 =
        angles::reduce_degrees(100.46061837 + 36000.770053608 * t_centuries + 0.000387933 * t2 - t3 / 38710000);

    const double transit = reduce_day_fraction((alpha2 - longitude_deg - theta0) / 360);
    const double m = event == LunarEvent::Moonrise ? reduce_day_fraction(transit - hour_angle0 / 360)
                                                   : reduce_day_fraction(transit + hour_angle0 / 360);

    if (method == RiseSet::Precise) {
        return iterated_event(event, d0, d0 + m, delta_t(decimal_year(t)) / 86400, longitude_deg, latitude_deg);
    }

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
