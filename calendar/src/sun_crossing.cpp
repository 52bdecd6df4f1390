#include "calendar/sun_crossing.hpp"

#include <algorithm>
#include <cmath>

#include "calendar/sidereal_time.hpp"
#include "calendar/sun_position.hpp"

#include "angles.hpp"
#include "trig.hpp"

namespace lunisol::calendar {

namespace {

using angles::degrees;
using angles::radians;

constexpr double SECOND_IN_DAYS = 1.0 / 86400;
// A bisection of half a day reaches a second in 16 steps; the corrections,
// when they hold, in three or four.
constexpr int MOST_STEPS = 60;

// The sines of the latitude, taken once for the place.
struct Place {
    double longitude_deg;
    double sin_phi;
    double cos_phi;
};

Place place_at(double longitude_deg, double latitude_deg) {
    const double phi = radians(latitude_deg);
    return {longitude_deg, trig::sin(phi), trig::cos(phi)};
}

struct SunInSky {
    double altitude_deg;
    double hour_angle_deg;  // in [-180, 180)
    double declination_deg;
    double sin_delta;
    double cos_delta;
};

// The Sun's apparent hour angle at the place, in [-180, 180), and where it
// stands.
double hour_angle_deg(JulianDay jd_ut, double longitude_deg, const SunPosition& sun) {
    return angles::reduce_degrees(apparent_sidereal_time_deg(jd_ut) + longitude_deg - sun.right_ascension_deg + 180) -
           180;
}

SunInSky sun_in_sky(JulianDay jd_ut, const Place& place) {
    const SunPosition sun = sun_position(julian_day_tt(jd_ut));
    const double hour_angle = hour_angle_deg(jd_ut, place.longitude_deg, sun);
    const double delta = radians(sun.declination_deg);
    const double sin_delta = trig::sin(delta);
    const double cos_delta = trig::cos(delta);
    const double altitude =
        degrees(trig::asin(place.sin_phi * sin_delta + place.cos_phi * cos_delta * trig::cos(radians(hour_angle))));
    return {altitude, hour_angle, sun.declination_deg, sin_delta, cos_delta};
}

// The passage between the transit and the lower transit `low` on one side.
std::optional<Timestamp> passage(bool rising, JulianDay transit, JulianDay low, const SunInSky& at_transit,
                                 const Place& place, double altitude_deg) {
    // The ends of the interval known to hold the passage: the Sun below the
    // altitude at one, at or above it at the other.
    JulianDay below = low;
    JulianDay above = transit;

    const double cos_h0 = (trig::sin(radians(altitude_deg)) - place.sin_phi * at_transit.sin_delta) /
                          (place.cos_phi * at_transit.cos_delta);
    const double h0 = degrees(trig::acos(cos_h0));
    JulianDay jd = std::isnan(h0) ? (below + above) / 2 : rising ? transit - h0 / 360 : transit + h0 / 360;

    for (int step = 0; step < MOST_STEPS; ++step) {
        const SunInSky sun = sun_in_sky(jd, place);
        const double difference = sun.altitude_deg - altitude_deg;
        (difference < 0 ? below : above) = jd;
        JulianDay next = jd + difference / (360 * sun.cos_delta * place.cos_phi * trig::sin(radians(sun.hour_angle_deg)));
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
        const double correction = hour_angle_deg(jd, longitude_deg, sun_position(julian_day_tt(jd))) / 360;
        jd -= correction;
        if (!(std::fabs(correction) >= SECOND_IN_DAYS)) break;
    }
    return jd;
}

SolarPassages solar_passages(JulianDay transit, double longitude_deg, double latitude_deg, double altitude_deg) {
    const Place place = place_at(longitude_deg, latitude_deg);
    const SunInSky at_transit = sun_in_sky(transit, place);
    const bool above = at_transit.altitude_deg >= altitude_deg;
    SolarPassages passages{std::nullopt, std::nullopt, above};
    if (!above) {
        return passages;
    }
    for (const bool rising : {true, false}) {
        const JulianDay low = rising ? transit - 0.5 : transit + 0.5;
        if (sun_in_sky(low, place).altitude_deg < altitude_deg) {
            (rising ? passages.rising : passages.setting) = passage(rising, transit, low, at_transit, place, altitude_deg);
        }
    }
    return passages;
}

}  // namespace lunisol::calendar
