// lunisol_sky_values: the library's answers that tests/tools/sky_accuracy.js
// compares with a reference ephemeris, one per line, blank-separated.
//
//   lunisol_sky_values series FROM_YEAR TO_YEAR
//     phase K PHASE JDE_TT INSTANT_UT   every principal phase whose lunation
//                                       falls in the years
//     season YEAR EVENT JDE_TT INSTANT_UT
//     deltat YEAR SECONDS               delta T every 0.01 year, one year
//                                       beyond the range on either side
//   lunisol_sky_values days FROM TO LATITUDE_STEP LATITUDE_LIMIT LONGITUDE...
//     day LONGITUDE START END NOON_SERIES NOON_PRECISE
//                                       every calendar day at the longitude
//                                       that starts in [FROM, TO) (Unix s)
//     place LATITUDE                    each latitude from -LIMIT to LIMIT
//     event METHOD KIND INSTANT         day_events' rise and set, METHOD 0
//                                       one step, 1 precise
//     sun ALTITUDE MORNING EVENING PATH sun_crossings; "-" for an absent one
//   lunisol_sky_values sampled FROM TO EVERY_DAYS LATITUDE_STEP LATITUDE_LIMIT LONGITUDE...
//     sample INSTANT                    every EVERY_DAYS days from FROM + 12 h
//                                       up to TO, then the lines of days for
//                                       the calendar day holding INSTANT at
//                                       each longitude
//   lunisol_sky_values instants COUNT SEED
//     moon INSTANT_UT JD_TT RA DEC DISTANCE_KM       moon_position at TT
//     sunpos INSTANT_UT JD_TT RA DEC DISTANCE_AU     sun_position at TT
//     lit INSTANT_UT FRACTION PHASE_ANGLE AGE_DAYS WAXING
//     sky BODY INSTANT_UT LONGITUDE LATITUDE ALTITUDE REFRACTED AZIMUTH
//                                       instants spread over 1900 to 2100
//   lunisol_sky_values refraction
//     refraction ALTITUDE DEGREES       refraction_deg every 0.1 degree of
//                                       true altitude from -1 to 90
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <string_view>
#include <vector>

#include "calendar/delta_time.hpp"
#include "calendar/ephemeris.hpp"
#include "calendar/horizontal.hpp"
#include "calendar/moon_phase.hpp"
#include "calendar/moon_position.hpp"
#include "calendar/seasons.hpp"
#include "calendar/sun_position.hpp"
#include "calendar/sun_transit.hpp"
#include "lunisol/lunisol.hpp"

namespace {

using lunisol::Timestamp;
namespace calendar = lunisol::calendar;

constexpr Timestamp DAY = 86400;

// 1900-01-01T00:00:00Z and 2101-01-01T00:00:00Z.
constexpr Timestamp FROM_1900 = -2208988800;
constexpr Timestamp TO_2101 = 4133980800;

void print_optional(const std::optional<Timestamp>& t) {
    if (t) {
        std::printf(" %" PRId64, *t);
    } else {
        std::printf(" -");
    }
}

int series(int from_year, int to_year) {
    // Lunation 0 is the new moon of 2000-01-06.
    const double first = std::floor((from_year - 2000) * 12.3685);
    const double last = std::ceil((to_year + 1 - 2000) * 12.3685);
    for (double k = first; k <= last; k += 1) {
        for (int phase = 0; phase < 4; ++phase) {
            const double kp = k + phase * 0.25;
            const auto selector = static_cast<calendar::MoonPhase>(phase);
            std::printf("phase %.2f %d %.9f %" PRId64 "\n", kp, phase, calendar::moon_phase_jde(selector, kp),
                        calendar::moon_phase_time(selector, kp));
        }
    }
    for (int year = from_year; year <= to_year; ++year) {
        for (int event = 0; event < 4; ++event) {
            const auto selector = static_cast<calendar::SeasonEvent>(event);
            const calendar::JulianDay jde = calendar::season_event_jde(selector, year);
            std::printf("season %d %d %.9f %" PRId64 "\n", year, event, jde,
                        calendar::terrestrial_to_universal(calendar::julian_day_to_unix(jde)));
        }
    }
    for (int step = (from_year - 1) * 100; step <= (to_year + 2) * 100; ++step) {
        const double year = step / 100.0;
        std::printf("deltat %.2f %.6f\n", year, calendar::delta_t(year));
    }
    return 0;
}

constexpr lunisol::SunAltitude ALTITUDES[] = {
    lunisol::SunAltitude::SunriseSunset, lunisol::SunAltitude::CivilTwilight,
    lunisol::SunAltitude::NauticalTwilight, lunisol::SunAltitude::AstronomicalTwilight};

// The lines of the calendar day that holds the instant at the longitude.
lunisol::CalendarDate one_day(Timestamp instant, double longitude, double latitude_step, double latitude_limit) {
    const int latitudes = static_cast<int>(std::floor(2 * latitude_limit / latitude_step + 0.5)) + 1;
    const lunisol::CalendarDate day = *lunisol::date_at(instant, longitude);
    std::printf("day %.17g %" PRId64 " %" PRId64 " %" PRId64 " %" PRId64 "\n", longitude, day.day_start,
                day.next_day_start,
                calendar::solar_event_time(calendar::SolarEvent::Noon, instant, longitude, 0).value_or(0),
                *lunisol::solar_noon(instant, longitude));
    for (int i = 0; i < latitudes; ++i) {
        const double latitude = -latitude_limit + i * latitude_step;
        std::printf("place %.17g\n", latitude);
        for (const lunisol::RiseSet method : {lunisol::RiseSet::OneStep, lunisol::RiseSet::Precise}) {
            const auto events = lunisol::day_events(instant, longitude, latitude, method);
            for (const lunisol::DayEvent& event : *events) {
                if (event.kind == lunisol::EventKind::Current) continue;
                std::printf("event %d %s %" PRId64 "\n", static_cast<int>(method),
                            std::string(lunisol::event_kind_name(event.kind)).c_str(), event.instant);
            }
        }
        for (const lunisol::SunAltitude altitude : ALTITUDES) {
            const lunisol::SunCrossings sun = *lunisol::sun_crossings(instant, longitude, latitude, altitude);
            std::printf("sun %d", static_cast<int>(altitude));
            print_optional(sun.morning);
            print_optional(sun.evening);
            std::printf(" %s\n", std::string(lunisol::sun_path_name(sun.path)).c_str());
        }
    }
    return day;
}

int days(Timestamp from, Timestamp to, double latitude_step, double latitude_limit,
         const std::vector<double>& longitudes) {
    for (const double longitude : longitudes) {
        lunisol::Result<lunisol::CalendarDate> date = lunisol::date_at(from, longitude);
        if (!date) {
            std::fprintf(stderr, "%s\n", date.error().reason.c_str());
            return 1;
        }
        Timestamp start = date->next_day_start;
        while (start < to) {
            start = one_day(start + DAY / 2, longitude, latitude_step, latitude_limit).next_day_start;
        }
    }
    return 0;
}

// Every `every` days from `from` (Unix s) up to `to`, the calendar day that
// holds that instant at each longitude.
int sampled(Timestamp from, Timestamp to, int every, double latitude_step, double latitude_limit,
            const std::vector<double>& longitudes) {
    for (Timestamp instant = from + DAY / 2; instant < to; instant += every * DAY) {
        std::printf("sample %" PRId64 "\n", instant);
        for (const double longitude : longitudes) {
            if (!lunisol::date_at(instant, longitude)) {
                std::fprintf(stderr, "%" PRId64 " is not placed at %g\n", instant, longitude);
                return 1;
            }
            one_day(instant, longitude, latitude_step, latitude_limit);
        }
    }
    return 0;
}

int instants(int count, unsigned seed) {
    std::mt19937_64 random(seed);
    std::uniform_int_distribution<Timestamp> instant_in(FROM_1900, TO_2101 - 1);
    std::uniform_real_distribution<double> longitude_in(-180, 180);
    std::uniform_real_distribution<double> sine_of_latitude(-1, 1);
    for (int i = 0; i < count; ++i) {
        const Timestamp t = instant_in(random);
        const calendar::JulianDay jd_tt = calendar::julian_day_tt(calendar::unix_to_julian_day(t));
        const calendar::MoonPosition moon = calendar::moon_position(jd_tt);
        std::printf("moon %" PRId64 " %.9f %.12g %.12g %.12g\n", t, jd_tt, moon.right_ascension_deg,
                    moon.declination_deg, moon.distance_km);
        const calendar::SunPosition sun = calendar::sun_position(jd_tt);
        std::printf("sunpos %" PRId64 " %.9f %.12g %.12g %.12g\n", t, jd_tt, sun.right_ascension_deg,
                    sun.declination_deg, sun.distance_au);
        const lunisol::MoonIllumination lit = *lunisol::moon_illumination(t);
        std::printf("lit %" PRId64 " %.12g %.12g %.12g %d\n", t, lit.illuminated_fraction, lit.phase_angle_deg,
                    lit.age_days, lit.waxing ? 1 : 0);
        // Places spread evenly over the sphere.
        const double longitude = longitude_in(random);
        const double latitude = std::asin(sine_of_latitude(random)) * 180 / 3.141592653589793;
        for (const lunisol::Body body : {lunisol::Body::Sun, lunisol::Body::Moon}) {
            const lunisol::SkyPosition seen = *lunisol::sky_position(t, longitude, latitude, body);
            std::printf("sky %d %" PRId64 " %.12g %.12g %.12g %.12g %.12g\n", static_cast<int>(body), t, longitude,
                        latitude, seen.altitude_deg, seen.refracted_altitude_deg, seen.azimuth_deg);
        }
    }
    return 0;
}

int refraction() {
    for (int tenth = -10; tenth <= 900; ++tenth) {
        const double altitude = tenth / 10.0;
        std::printf("refraction %.1f %.12g\n", altitude, calendar::refraction_deg(altitude));
    }
    return 0;
}

int usage() {
    std::fputs(
        "Usage: lunisol_sky_values series FROM_YEAR TO_YEAR\n"
        "       lunisol_sky_values days FROM TO LATITUDE_STEP LATITUDE_LIMIT LONGITUDE...\n"
        "       lunisol_sky_values sampled FROM TO EVERY_DAYS LATITUDE_STEP LATITUDE_LIMIT LONGITUDE...\n"
        "       lunisol_sky_values instants COUNT SEED\n"
        "       lunisol_sky_values refraction\n",
        stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    const std::string_view command = argv[1];
    if (command == "series" && argc == 4) {
        return series(std::atoi(argv[2]), std::atoi(argv[3]));
    }
    if (command == "days" && argc >= 7) {
        std::vector<double> longitudes;
        for (int i = 6; i < argc; ++i) longitudes.push_back(std::strtod(argv[i], nullptr));
        return days(std::strtoll(argv[2], nullptr, 10), std::strtoll(argv[3], nullptr, 10),
                    std::strtod(argv[4], nullptr), std::strtod(argv[5], nullptr), longitudes);
    }
    if (command == "sampled" && argc >= 8) {
        std::vector<double> longitudes;
        for (int i = 7; i < argc; ++i) longitudes.push_back(std::strtod(argv[i], nullptr));
        return sampled(std::strtoll(argv[2], nullptr, 10), std::strtoll(argv[3], nullptr, 10), std::atoi(argv[4]),
                       std::strtod(argv[5], nullptr), std::strtod(argv[6], nullptr), longitudes);
    }
    if (command == "instants" && argc == 4) {
        return instants(std::atoi(argv[2]), static_cast<unsigned>(std::strtoul(argv[3], nullptr, 10)));
    }
    if (command == "refraction" && argc == 2) {
        return refraction();
    }
    return usage();
}
