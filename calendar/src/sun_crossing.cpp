/*
 * Finds the Sun's transit near an estimate and the times at which the Sun passes a given altitude
 * on either side of it. The caller first refines the transit with solar_transit_jd, then hands it
 * to solar_passages, which looks at the Sun there and half a day to each side. Only a side where
 * the altitude is crossed goes on to a bracketed search. Times are Julian Days in UT until a
 * passage is returned as a Timestamp.
 */
#include "calendar/sun_crossing.hpp"

#include <algorithm>
#include <cmath>

#include "calendar/sidereal_time.hpp"
#include "calendar/sun_position.hpp"

#include "angles.hpp"

namespace lunisol::calendar {

namespace {

using angles::degrees;
using angles::radians;

constexpr double SECOND_IN_DAYS = 1.0 / 86400;
// A bisection of half a day reaches a second in 16 steps; the corrections,
// when they hold, in three or four.
constexpr int MOST_STEPS = 60;

struct SunInSky {
    double altitude_deg;
    double hour_angle_deg;  // in [-180, 180)
    double declination_deg;
};

SunInSky sun_in_sky(JulianDay jd_ut, double longitude_deg, double latitude_deg) {
    const SunPosition sun = sun_position(julian_day_tt(jd_ut));
    // Adding 180 before the reduction and taking it off after centres the angle on the transit:
    // 350 becomes 530, then 170, then -10.
    const double hour_angle =
        angles::reduce_degrees(apparent_sidereal_time_deg(jd_ut) + longitude_deg - sun.right_ascension_deg + 180) - 180;
    const double phi = radians(latitude_deg);
    const double delta = radians(sun.declination_deg);
    const double altitude = degrees(
        std::asin(std::sin(phi) * std::sin(delta) + std::cos(phi) * std::cos(delta) * std::cos(radians(hour_angle))));
    return {altitude, hour_angle, sun.declination_deg};
}

// The passage between the transit and the lower transit `low` on one side.
std::optional<Timestamp> passage(bool rising, JulianDay transit, JulianDay low, const SunInSky& at_transit,
                                 double longitude_deg, double latitude_deg, double altitude_deg) {
    const double phi = radians(latitude_deg);
    // The ends of the interval known to hold the passage: the Sun below the
    // altitude at one, at or above it at the other.
    JulianDay below = low;
    JulianDay above = transit;

    const double delta0 = radians(at_transit.declination_deg);
    const double cos_h0 =
        (std::sin(radians(altitude_deg)) - std::sin(phi) * std::sin(delta0)) / (std::cos(phi) * std::cos(delta0));
    const double h0 = degrees(std::acos(cos_h0));
    // With the transit's declination the Sun may seem never to cross, though the ends show that it
    // does; acos then gives NaN and the search starts halfway. Otherwise an h0 of 90 degrees
    // starts it a quarter of a day from the transit.
    JulianDay jd = std::isnan(h0) ? (below + above) / 2 : rising ? transit - h0 / 360 : transit + h0 / 360;

    for (int step = 0; step < MOST_STEPS; ++step) {
        const SunInSky sun = sun_in_sky(jd, longitude_deg, latitude_deg);
        const double difference = sun.altitude_deg - altitude_deg;
        (difference < 0 ? below : above) = jd;
        const double delta = radians(sun.declination_deg);
        // A Newton step on the altitude. Before the transit the hour angle is negative, so a Sun
        // that is too high moves the time earlier; after it, later.
        JulianDay next =
            jd + difference / (360 * std::cos(delta) * std::cos(phi) * std::sin(radians(sun.hour_angle_deg)));
        // Written as a negation so that a NaN step, too, falls back to bisection.
        if (!(next > std::min(below, above) && next < std::max(below, above))) {
            next = (below + above) / 2;
        }
        const bool settled = std::fabs(next - jd) < SECOND_IN_DAYS;
        jd = next;
        if (settled) break;
    }
    return julian_day_to_unix(jd);
}

}  // namespace

JulianDay solar_transit_jd(JulianDay estimate_ut, double longitude_deg) {
    JulianDay jd = estimate_ut;
    for (int step = 0; step < MOST_STEPS; ++step) {
        // The Sun's hour angle grows by about 360 degrees a day.
        const double correction = sun_in_sky(jd, longitude_deg, 0.0).hour_angle_deg / 360;
        jd -= correction;
        // Also stops on NaN, which fails every comparison.
        if (!(std::fabs(correction) >= SECOND_IN_DAYS)) break;
    }
    return jd;
}

// If both passages are empty, the flag tells the cases apart: true when the Sun is still up at
// both lower transits, false when it is too low even at the transit.
SolarPassages solar_passages(JulianDay transit, double longitude_deg, double latitude_deg, double altitude_deg) {
    const SunInSky at_transit = sun_in_sky(transit, longitude_deg, latitude_deg);
    const bool above = at_transit.altitude_deg >= altitude_deg;
    SolarPassages passages{std::nullopt, std::nullopt, above};
    if (!above) {
        return passages;
    }
    for (const bool rising : {true, false}) {
        const JulianDay low = rising ? transit - 0.5 : transit + 0.5;
        if (sun_in_sky(low, longitude_deg, latitude_deg).altitude_deg < altitude_deg) {
            (rising ? passages.rising : passages.setting) =
                passage(rising, transit, low, at_transit, longitude_deg, latitude_deg, altitude_deg);
        }
    }
    return passages;
}

}  // namespace lunisol::calendar
