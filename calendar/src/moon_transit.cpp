#include "calendar/moon_transit.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <utility>

#include "calendar/moon_position.hpp"
#include "calendar/sidereal_time.hpp"
#include "calendar/sun_transit.hpp"

#include "angles.hpp"
#include "trig.hpp"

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
    const double parallax = degrees(trig::asin(6378.14 / distance_km));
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
    const double altitude = degrees(trig::asin(trig::sin(latitude_rad) * trig::sin(delta) +
                                              trig::cos(latitude_rad) * trig::cos(delta) * trig::cos(hour_angle)));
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
        const double rate = 360 * trig::cos(moon.declination_rad) * trig::cos(latitude) * trig::sin(moon.hour_angle_rad);
        const double correction = moon.above_deg / rate;
        if (!std::isfinite(correction)) {
            break;
        }
        if (std::fabs(correction) < SECOND_IN_DAYS) {
            // Rising east of the meridian, setting west of it.
            const bool east = trig::sin(moon.hour_angle_rad) < 0;
            if (east != (event == LunarEvent::Moonrise)) {
                break;
            }
            return julian_day_to_unix(at + correction);
        }
        at += correction;
    }
    return scanned_event(event, d0, delta_t_days, longitude_deg, latitude);
}

// The Moon's place at 0h TT of consecutive dates, and what the altitude
// needs besides, for the altitude at any instant between them.
constexpr int TRACK_SPAN = 12;
constexpr int MOST_TRACK_DATES = 18;

struct MoonTrack {
    JulianDay first_tt;  // 0h TT of the first date
    int dates;
    double right_ascension_deg[MOST_TRACK_DATES];  // unwrapped: consecutive dates differ by less than 180
    double declination_deg[MOST_TRACK_DATES];
    double standard_altitude_deg[MOST_TRACK_DATES];
    double delta_t_days;
    JulianDay sidereal_at_ut;
    double sidereal_deg;
    double longitude_deg;
    double sin_latitude;
    double cos_latitude;
};

// How far the track's altitude can be from the altitude with the Moon's
// place from moon_position at the instant itself, degrees: the polynomial
// through twelve dates (the Moon's series holds terms of up to a cycle a
// week), with the sidereal time carried from one instant of the day at its
// mean rate, was measured within 0.38" at a million instants and places
// from 1700 to 2300; twice that.
constexpr double TRACK_ERROR_DEG = 0.8 / 3600;

// 1 / prod (j - m) over m != j for n values, the denominators of the
// Lagrange weights.
constexpr double inverse_denominator(int j, int n) {
    double product = 1;
    for (int m = 0; m < n; ++m) {
        if (m != j) product *= j - m;
    }
    return 1 / product;
}

template <int... J>
constexpr std::array<double, sizeof...(J)> inverse_denominators(std::integer_sequence<int, J...>) {
    return {inverse_denominator(J, sizeof...(J))...};
}

constexpr std::array<double, TRACK_SPAN> INVERSE_DENOMINATORS =
    inverse_denominators(std::make_integer_sequence<int, TRACK_SPAN>{});

// The weights at x (in dates from the first) of the polynomial through
// TRACK_SPAN equally spaced values: prod (x - m) / (j - m) over m != j,
// from the products of the factors before and after j.
void span_weights(double x, double* weight) {
    double before[TRACK_SPAN];
    double product = 1;
    for (int j = 0; j < TRACK_SPAN; ++j) {
        before[j] = product;
        product *= x - j;
    }
    product = 1;
    for (int j = TRACK_SPAN - 1; j >= 0; --j) {
        weight[j] = before[j] * product * INVERSE_DENOMINATORS[static_cast<std::size_t>(j)];
        product *= x - j;
    }
}

double weighted(const double* weight, const double* y) {
    double sum = 0;
    for (int j = 0; j < TRACK_SPAN; ++j) sum += weight[j] * y[j];
    return sum;
}

// The Moon's altitude above its standard altitude at jd_ut (Julian day UT),
// degrees, from the track: the dates around the instant.
double tracked_above(const MoonTrack& track, JulianDay jd_ut) {
    const double tt = jd_ut + track.delta_t_days;
    const int date = static_cast<int>(std::floor(tt - track.first_tt));
    const int first = std::clamp(date - (TRACK_SPAN / 2 - 1), 0, track.dates - TRACK_SPAN);
    double weight[TRACK_SPAN];
    span_weights(tt - (track.first_tt + first), weight);
    const double alpha = weighted(weight, track.right_ascension_deg + first);
    const double delta = radians(weighted(weight, track.declination_deg + first));
    const double h0 = weighted(weight, track.standard_altitude_deg + first);
    const double theta = track.sidereal_deg + 360.98564736629 * (jd_ut - track.sidereal_at_ut);
    const double hour_angle = radians(theta + track.longitude_deg - alpha);
    const double altitude = degrees(trig::asin(track.sin_latitude * trig::sin(delta) +
                                              track.cos_latitude * trig::cos(delta) * trig::cos(hour_angle)));
    return altitude - h0;
}

// The instant (Julian day UT) near the middle of three samples a step
// apart, the middle one highest (or lowest), where the track's altitude is
// highest (lowest): the vertex of the parabola through the three best
// points, taken again until it moves less than a second, within the two
// steps.
JulianDay tracked_extreme(const MoonTrack& track, JulianDay middle, double step, const double* value) {
    JulianDay x[3] = {middle - step, middle, middle + step};
    double f[3] = {value[0], value[1], value[2]};
    const JulianDay low = x[0];
    const JulianDay high = x[2];
    JulianDay best = middle;
    for (int round = 0; round < 8; ++round) {
        const double a = (x[1] - x[0]) * (f[1] - f[2]);
        const double b = (x[1] - x[2]) * (f[1] - f[0]);
        const double denominator = 2 * (a - b);
        if (!(denominator != 0)) break;
        JulianDay vertex = x[1] - ((x[1] - x[0]) * a - (x[1] - x[2]) * b) / denominator;
        if (!(vertex > low && vertex < high)) break;
        const bool settled = std::fabs(vertex - best) < SECOND_IN_DAYS;
        best = vertex;
        if (settled) break;
        const double fv = tracked_above(track, vertex);
        // Keep the vertex and its two nearest neighbours, in order.
        if (vertex < x[1]) {
            x[2] = x[1];
            f[2] = f[1];
            x[1] = vertex;
            f[1] = fv;
        } else {
            x[0] = x[1];
            f[0] = f[1];
            x[1] = vertex;
            f[1] = fv;
        }
    }
    return best;
}

// The track's root between a and b (Julian days UT, the altitudes fa and fb
// on either side of zero), by regula falsi with the Illinois halving, until
// a step moves less than a millisecond; also the altitude's rate there,
// degrees per day, from the last two points.
struct TrackedRoot {
    JulianDay at;
    double rate_deg_per_day;
};

TrackedRoot tracked_root(const MoonTrack& track, JulianDay a, double fa, JulianDay b, double fb) {
    constexpr double MILLISECOND_IN_DAYS = 0.001 / 86400;
    // Which end the last step replaced: the other end's value is halved when
    // the same end is replaced twice in a row.
    int replaced = 0;
    JulianDay last = a;
    double last_value = fa;
    double rate = (fb - fa) / (b - a);
    for (int step = 0; step < 60; ++step) {
        JulianDay c = (a * fb - b * fa) / (fb - fa);
        if (!(c > a && c < b)) c = (a + b) / 2;
        if (std::fabs(c - last) < MILLISECOND_IN_DAYS || b - a < MILLISECOND_IN_DAYS) return {c, rate};
        const double fc = tracked_above(track, c);
        if (c != last) rate = (fc - last_value) / (c - last);
        last = c;
        last_value = fc;
        if ((fc < 0) == (fa < 0)) {
            a = c;
            fa = fc;
            if (replaced == 1) fb /= 2;
            replaced = 1;
        } else {
            b = c;
            fb = fc;
            if (replaced == -1) fa /= 2;
            replaced = -1;
        }
    }
    return {(a + b) / 2, rate};
}

}  // namespace

LunarCrossings lunar_crossings(Timestamp from, Timestamp to, double longitude_deg, double latitude_deg) {
    LunarCrossings found;
    // The difference as doubles: the ends may lie anywhere in the 64-bit range.
    if (!std::isfinite(longitude_deg) || !std::isfinite(latitude_deg) || to < from ||
        static_cast<double>(to) - static_cast<double>(from) > 3 * 86400) {
        return found;
    }
    constexpr double STEP_DAYS = static_cast<double>(CROSSING_SAMPLE_SECONDS) / 86400;
    const int intervals = static_cast<int>((to - from + CROSSING_SAMPLE_SECONDS - 1) / CROSSING_SAMPLE_SECONDS);
    // One sample a step before the day and one a step after it, so that a
    // highest or lowest altitude at either end shows as one.
    const int samples = intervals + 3;
    const JulianDay first_sample = unix_to_julian_day(from) - STEP_DAYS;
    const JulianDay last_sample = first_sample + (samples - 1) * STEP_DAYS;

    MoonTrack track{};
    track.delta_t_days = delta_t(decimal_year(from)) / 86400;
    // The span around each sample: TRACK_SPAN / 2 - 1 dates before the one
    // it falls on, TRACK_SPAN / 2 after.
    track.first_tt = std::floor(first_sample + track.delta_t_days - 0.5) + 0.5 - (TRACK_SPAN / 2 - 1);
    // At most 16 for the longest window, three days and two steps.
    track.dates = std::min(
        static_cast<int>(std::floor(last_sample + track.delta_t_days - 0.5) + 0.5 - track.first_tt) + TRACK_SPAN / 2 + 1,
        MOST_TRACK_DATES);
    track.longitude_deg = longitude_deg;
    const double latitude = radians(latitude_deg);
    track.sin_latitude = trig::sin(latitude);
    track.cos_latitude = trig::cos(latitude);
    double last_raw = 0;
    for (int date = 0; date < track.dates; ++date) {
        const MoonPosition moon = moon_position(track.first_tt + date);
        double alpha = moon.right_ascension_deg;
        if (date > 0) {
            double step = alpha - last_raw;
            if (step > 180) step -= 360;
            if (step < -180) step += 360;
            alpha = track.right_ascension_deg[date - 1] + step;
        }
        last_raw = moon.right_ascension_deg;
        track.right_ascension_deg[date] = alpha;
        track.declination_deg[date] = moon.declination_deg;
        track.standard_altitude_deg[date] = standard_altitude_deg(moon.distance_km);
    }
    track.sidereal_at_ut = unix_to_julian_day(from) + 0.5;
    track.sidereal_deg = apparent_sidereal_time_deg(track.sidereal_at_ut);

    // The samples, with the highest or lowest altitudes near the horizon
    // found between them.
    constexpr int MOST_SAMPLES = 3 * 24 + 3;
    JulianDay at[2 * MOST_SAMPLES];
    double above[2 * MOST_SAMPLES];
    double sampled[MOST_SAMPLES];
    for (int i = 0; i < samples; ++i) sampled[i] = tracked_above(track, first_sample + i * STEP_DAYS);
    // Within a step of a sample the altitude strays from it by at most half
    // its greatest second derivative, (2 pi)^2 radians a day squared, times
    // the step squared; farther from the horizon than that, a highest or
    // lowest sample cannot hide two crossings.
    const double near_deg = 360 * std::numbers::pi * STEP_DAYS * STEP_DAYS + 0.01;
    int points = 0;
    for (int i = 0; i < samples; ++i) {
        const JulianDay t = first_sample + i * STEP_DAYS;
        if (i > 0 && i + 1 < samples) {
            const bool highest = sampled[i] > sampled[i - 1] && sampled[i] >= sampled[i + 1];
            const bool lowest = sampled[i] < sampled[i - 1] && sampled[i] <= sampled[i + 1];
            // A highest altitude below the horizon may reach above it
            // between the samples, and a lowest one above it below.
            if (((highest && sampled[i] < 0) || (lowest && sampled[i] >= 0)) && std::fabs(sampled[i]) < near_deg) {
                const JulianDay extreme = tracked_extreme(track, t, STEP_DAYS, sampled + i - 1);
                const double value = tracked_above(track, extreme);
                if (extreme < t) {
                    at[points] = extreme;
                    above[points++] = value;
                    at[points] = t;
                    above[points++] = sampled[i];
                } else {
                    at[points] = t;
                    above[points++] = sampled[i];
                    at[points] = extreme;
                    above[points++] = value;
                }
                continue;
            }
        }
        at[points] = t;
        above[points++] = sampled[i];
    }

    for (int i = 1; i < points && found.count < MOST_LUNAR_CROSSINGS; ++i) {
        if (!(at[i] > at[i - 1]) || (above[i - 1] < 0) == (above[i] < 0)) continue;
        const bool rising = above[i - 1] < 0;
        const TrackedRoot root = tracked_root(track, at[i - 1], above[i - 1], at[i], above[i]);
        JulianDay jd = root.at;
        // The track's root is within TRACK_ERROR_DEG / rate of the series'
        // own; where that could round to another second, the series decides:
        // a step along the track's rate from the Moon's altitude at the
        // root, and where that step is more than a tenth of a second (where
        // the Moon grazes the horizon and its altitude bends), secant steps
        // until one is less.
        const double seconds = (jd - 2440587.5) * 86400;
        const double to_half = 0.5 - std::fabs(seconds - std::round(seconds));
        if (!(to_half > TRACK_ERROR_DEG / std::fabs(root.rate_deg_per_day) * 86400)) {
            const auto series_above = [&](JulianDay at_ut) {
                return moon_in_sky(at_ut, track.delta_t_days, longitude_deg, latitude).above_deg;
            };
            JulianDay x0 = jd;
            double f0 = series_above(x0);
            JulianDay x1 = x0 - f0 / root.rate_deg_per_day;
            for (int step = 0; step < MOST_LUNAR_STEPS && std::isfinite(x1) &&
                               std::fabs(x1 - jd) < 60 * SECOND_IN_DAYS;
                 ++step) {
                if (std::fabs(x1 - x0) < 0.1 * SECOND_IN_DAYS) {
                    jd = x1;
                    break;
                }
                const double f1 = series_above(x1);
                const JulianDay x2 = x1 - f1 * (x1 - x0) / (f1 - f0);
                x0 = x1;
                f0 = f1;
                x1 = x2;
            }
        }
        const Timestamp instant = julian_day_to_unix(jd);
        if (instant < from || instant > to) continue;
        found.crossing[found.count++] = {instant, rising ? LunarEvent::Moonrise : LunarEvent::Moonset};
    }
    return found;
}

double lunar_altitude_above_standard_deg(JulianDay jd_ut, double delta_t_days, double longitude_deg,
                                         double latitude_deg) {
    return moon_in_sky(jd_ut, delta_t_days, longitude_deg, radians(latitude_deg)).above_deg;
}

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
    const double cos_h0 = (trig::sin(radians(h0)) - trig::sin(latitude) * trig::sin(radians(day.declination_deg))) /
                          (trig::cos(latitude) * trig::cos(radians(day.declination_deg)));
    if (std::abs(cos_h0) > 1) {
        // The Moon may still cross its altitude later in the day, as its
        // declination changes.
        if (method == RiseSet::Precise) {
            return scanned_event(event, d0, delta_t(decimal_year(t)) / 86400, longitude_deg, radians(latitude_deg));
        }
        return std::nullopt;
    }
    const double hour_angle0 = angles::reduce(degrees(trig::acos(cos_h0)), 180);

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
    const double altitude = degrees(trig::asin(trig::sin(latitude) * trig::sin(delta_rad) +
                                              trig::cos(latitude) * trig::cos(delta_rad) * trig::cos(hour_angle_rad)));

    // One correction step (Meeus 15.3), not iterated.
    const double correction =
        (altitude - h0) / (360 * trig::cos(delta_rad) * trig::cos(latitude) * trig::sin(hour_angle_rad));
    return julian_day_to_unix(d0 + m + correction);
}

}  // namespace lunisol::calendar
