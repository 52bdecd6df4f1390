// The checked calls on the sky of a day and of an instant: the arguments
// checked once, then the astronomy, which can no longer fail on them.
#include <algorithm>

#include "arguments.hpp"
#include "calendar/delta_time.hpp"
#include "calendar/lunisol.hpp"
#include "calendar/horizontal.hpp"
#include "calendar/moon_illumination.hpp"
#include "calendar/moon_position.hpp"
#include "calendar/sidereal_time.hpp"
#include "calendar/sun_crossing.hpp"
#include "calendar/sun_position.hpp"
#include "calendar/sun_transit.hpp"
#include "lunisol/lunisol.hpp"

namespace lunisol {

// Answers where the Sun and Moon stand and when the Sun passes a given altitude, for an instant in
// Unix seconds and a place in degrees. The calls that can fail return the first error their checks
// find; otherwise they convert the instant to the time scales the astronomy works in and copy its
// results into the public record. Questions about a day first go back to the start of the day that
// holds the instant. No state is kept between calls.
inline namespace v0 {

using arguments::check_instant_anywhere;
using arguments::check_latitude;
using arguments::check_longitude;
using arguments::check_place_and_instant;

// There is no default label, so a compiler that warns about unhandled enumerators can point here
// when one is added. SunriseSunset breaks out to the final return, which also serves a value cast
// from outside the enumeration.
double sun_altitude_deg(SunAltitude altitude) {
    switch (altitude) {
        case SunAltitude::CivilTwilight: return -6;
        case SunAltitude::NauticalTwilight: return -12;
        case SunAltitude::AstronomicalTwilight: return -18;
        case SunAltitude::SunriseSunset: break;
    }
    return calendar::SUNRISE_ALTITUDE_DEG;
}

Result<Timestamp> solar_noon(Timestamp instant, double longitude_deg) {
    if (std::optional<Error> bad = check_place_and_instant(instant, longitude_deg)) return *bad;
    // Going through the day's start makes the result independent of the time of day: a morning and
    // an evening instant of one day give the same transit, which may lie before or after the
    // instant asked for.
    return calendar::julian_day_to_unix(
        calendar::solar_transit_of_day(calendar::day_start(instant, longitude_deg), longitude_deg));
}

Result<SunCrossings> sun_crossings(Timestamp instant, double longitude_deg, double latitude_deg,
                                   SunAltitude altitude) {
    // The order decides which error is returned when several arguments are bad: longitude before
    // latitude, latitude before the instant.
    if (std::optional<Error> bad = check_longitude(longitude_deg)) return *bad;
    if (std::optional<Error> bad = check_latitude(latitude_deg)) return *bad;
    if (std::optional<Error> bad = check_place_and_instant(instant, longitude_deg)) return *bad;
    const calendar::JulianDay transit =
        calendar::solar_transit_of_day(calendar::day_start(instant, longitude_deg), longitude_deg);
    const calendar::SolarPassages passages =
        calendar::solar_passages(transit, longitude_deg, latitude_deg, sun_altitude_deg(altitude));
    SunCrossings crossings;
    crossings.morning = passages.rising;
    crossings.evening = passages.setting;
    // Without any crossing the Sun stays on one side of the altitude, and its place at transit,
    // the top of its daily arc, tells which. With just one crossing present, path keeps its
    // default.
    if (!passages.rising && !passages.setting) {
        crossings.path = passages.above_at_transit ? SunPath::AboveAllDay : SunPath::BelowAllDay;
    }
    return crossings;
}

Result<MoonIllumination> moon_illumination(Timestamp instant) {
    if (std::optional<Error> bad = check_instant_anywhere(instant)) return *bad;
    const calendar::Illumination lit =
        calendar::moon_illumination(calendar::julian_day_tt(calendar::unix_to_julian_day(instant)));
    const calendar::Lunation lunation = calendar::lunation_of(instant);
    MoonIllumination moon;
    moon.illuminated_fraction = lit.illuminated_fraction;
    moon.phase_angle_deg = lit.phase_angle_deg;
    // The difference is made a double before the division, as whole numbers would lose the part of
    // a day: 648000 s after the new moon gives 7.5 days.
    moon.age_days = static_cast<double>(instant - lunation.new_moon) / calendar::SECONDS_PER_DAY;
    // At the very second of the full moon this is already false.
    moon.waxing = instant < lunation.full_moon;
    return moon;
}

Result<SkyPosition> sky_position(Timestamp instant, double longitude_deg, double latitude_deg, Body body) {
    if (std::optional<Error> bad = check_longitude(longitude_deg)) return *bad;
    if (std::optional<Error> bad = check_latitude(latitude_deg)) return *bad;
    if (std::optional<Error> bad = check_instant_anywhere(instant)) return *bad;
    // The bodies' positions follow uniform Terrestrial Time, while the Earth's rotation, and so
    // the sidereal time below, follows UT. Swapping the two would shift the result.
    const calendar::JulianDay jd_ut = calendar::unix_to_julian_day(instant);
    const calendar::JulianDay jd_tt = calendar::julian_day_tt(jd_ut);
    double ra_deg = 0;
    double dec_deg = 0;
    double distance_km = 0;
    if (body == Body::Moon) {
        const calendar::MoonPosition moon = calendar::moon_position(jd_tt);
        ra_deg = moon.right_ascension_deg;
        dec_deg = moon.declination_deg;
        distance_km = moon.distance_km;
    } else {
        const calendar::SunPosition sun = calendar::sun_position(jd_tt);
        ra_deg = sun.right_ascension_deg;
        dec_deg = sun.declination_deg;
        // Both branches hand on kilometres, because the shift from the Earth's centre to the
        // observer depends on distance: up to about a degree for the Moon, a few thousandths for
        // the Sun.
        distance_km = sun.distance_au * calendar::KM_PER_AU;
    }
    const calendar::Horizontal seen = calendar::topocentric_horizontal(
        ra_deg, dec_deg, distance_km, calendar::apparent_sidereal_time_deg(jd_ut) + longitude_deg, latitude_deg);
    SkyPosition position;
    position.altitude_deg = seen.altitude_deg;
    // Refraction lifts the body, so near the zenith the sum could pass 90: 90.001 comes back as
    // 90.
    position.refracted_altitude_deg = std::min(90.0, seen.altitude_deg + calendar::refraction_deg(seen.altitude_deg));
    position.azimuth_deg = seen.azimuth_deg;
    return position;
}

bool operator==(const SunCrossings& a, const SunCrossings& b) {
    return a.morning == b.morning && a.evening == b.evening && a.path == b.path;
}

// The doubles are compared exactly, without a tolerance, and a NaN in one of them makes a record
// unequal even to itself.
bool operator==(const MoonIllumination& a, const MoonIllumination& b) {
    return a.illuminated_fraction == b.illuminated_fraction && a.phase_angle_deg == b.phase_angle_deg &&
           a.age_days == b.age_days && a.waxing == b.waxing;
}

bool operator==(const SkyPosition& a, const SkyPosition& b) {
    return a.altitude_deg == b.altitude_deg && a.refracted_altitude_deg == b.refracted_altitude_deg &&
           a.azimuth_deg == b.azimuth_deg;
}

}  // namespace v0

}  // namespace lunisol
