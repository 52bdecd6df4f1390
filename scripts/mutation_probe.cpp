// The astronomy's results over 1623 to 3000, densely sampled, for
// scripts/mutation_sweep: it runs this probe once on the unchanged library and
// once with each change that no test caught, and reports how far the change
// moves each kind of result.
//
//   mutation_probe GROUP...
//
// Each line is "<group> <value>", in the same order on every run: instants
// in seconds (Julian days given as seconds from J2000.0, so that a
// difference is a difference in seconds), angles in arcseconds, distances in
// kilometres, Timestamps as they are, "nan" for an absent one. The groups:
//
//   delta_t       delta T every eighth of a year from 1619.5, and at the
//                 half years where the rows change
//   season_jde    the four events of every year from 1620 to 3000
//   phase_jde     the four phases of every lunation from 1623 to 3000
//   new_moon      next_new_moon every 3.3 days
//   nutation      delta psi and delta epsilon every 0.001 century
//   moon_position right ascension, declination and distance every 3.1 days
//   solar         midnight, sunrise and sunset every 61 days at three places
//   lunar         moonrise and moonset every 73 days at Greenwich
//
// Solar and lunar events are Timestamps, rounded to the second; the probe
// gives them unrounded. An event moves earlier by about 240 s for each degree
// of longitude further east, smoothly, so the longitudes just east and just
// west of the given one at which the rounded instant steps to the next
// second bound the unrounded instant: it lies between them in proportion.
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>

#include "calendar/delta_time.hpp"
#include "calendar/moon_phase.hpp"
#include "calendar/moon_position.hpp"
#include "calendar/moon_transit.hpp"
#include "calendar/nutation.hpp"
#include "calendar/seasons.hpp"
#include "calendar/sun_transit.hpp"

namespace calendar = lunisol::calendar;
using calendar::Timestamp;

namespace {

constexpr Timestamp FIRST = -10950249600;  // 1623-01-01T00:00:00Z
constexpr Timestamp LAST = 32535215999;    // 3000-12-31T23:59:59Z
constexpr Timestamp DAY = 86400;

void value(const char* group, double x) { std::printf("%s %.17g\n", group, x); }

// The unrounded instant, in seconds, of an event given as a function of the
// longitude; NaN when absent.
template <typename Event>
double unrounded(Event event, double longitude) {
    const std::optional<Timestamp> at = event(longitude);
    if (!at) return std::numeric_limits<double>::quiet_NaN();
    // The smallest offset, east (+1) or west (-1), at which the second changes.
    const auto step_at = [&](double direction) {
        double low = 0;
        double high = 1.0 / 240;
        while (event(longitude + direction * high) == at && high < 1) high *= 2;
        for (int i = 0; i < 40; ++i) {
            const double middle = (low + high) / 2;
            (event(longitude + direction * middle) == at ? low : high) = middle;
        }
        return high;
    };
    const double east = step_at(1);
    const double west = step_at(-1);
    return static_cast<double>(*at) - 0.5 + east / (east + west);
}

void instant(const char* group, std::optional<Timestamp> t) {
    if (t) {
        std::printf("%s %" PRId64 "\n", group, *t);
    } else {
        std::printf("%s nan\n", group);
    }
}

double seconds_from_j2000(calendar::JulianDay jd) { return (jd - 2451545) * 86400; }

void probe(const char* group) {
    if (std::strcmp(group, "delta_t") == 0) {
        for (double year = 1619.5; year <= 3000; year += 0.125) value(group, calendar::delta_t(year));
        for (const double edge : {1672.5, 1729.5, 1797.5, 1843.5, 1877.5, 1904.5, 1945.5, 1989.5, 2012.5}) {
            value(group, calendar::delta_t(edge - 1e-9));
            value(group, calendar::delta_t(edge));
        }
    } else if (std::strcmp(group, "season_jde") == 0) {
        for (int year = 1620; year <= 3000; ++year) {
            for (int event = 0; event < 4; ++event) {
                value(group, seconds_from_j2000(calendar::season_event_jde(static_cast<calendar::SeasonEvent>(event), year)));
            }
        }
    } else if (std::strcmp(group, "phase_jde") == 0) {
        for (double k = -4663; k <= 12380; k += 1) {
            for (int phase = 0; phase < 4; ++phase) {
                value(group, seconds_from_j2000(calendar::moon_phase_jde(static_cast<calendar::MoonPhase>(phase), k + 0.25 * phase)));
            }
        }
    } else if (std::strcmp(group, "new_moon") == 0) {
        for (Timestamp t = FIRST; t < LAST; t += 287321) instant(group, calendar::next_new_moon(t));
    } else if (std::strcmp(group, "nutation") == 0) {
        for (int i = -3770; i <= 10010; ++i) {
            const calendar::Nutation n = calendar::nutation(i / 1000.0);
            value(group, n.longitude_deg * 3600);
            value(group, n.obliquity_deg * 3600);
        }
    } else if (std::strcmp(group, "moon_position") == 0) {
        for (double jd = calendar::unix_to_julian_day(FIRST); jd < calendar::unix_to_julian_day(LAST); jd += 3.1) {
            const calendar::MoonPosition p = calendar::moon_position(jd);
            value(group, p.right_ascension_deg * 3600);
            value(group, p.declination_deg * 3600);
            value(group, p.distance_km);
        }
    } else if (std::strcmp(group, "solar") == 0) {
        // Noon UT: far from the change of the local date at these longitudes.
        const double places[][2] = {{0, 51.4769}, {151.21, -33.87}, {-179.9, 64.1}};
        for (Timestamp t = FIRST + DAY / 2; t < LAST; t += 61 * DAY) {
            for (const auto& place : places) {
                for (const auto event : {calendar::SolarEvent::Midnight, calendar::SolarEvent::Sunrise, calendar::SolarEvent::Sunset}) {
                    value(group, unrounded([&](double longitude) { return calendar::solar_event_time(event, t, longitude, place[1]); }, place[0]));
                }
            }
        }
    } else if (std::strcmp(group, "lunar") == 0) {
        for (Timestamp t = FIRST + DAY / 2; t < LAST; t += 73 * DAY) {
            for (const auto event : {calendar::LunarEvent::Moonrise, calendar::LunarEvent::Moonset}) {
                value(group, unrounded([&](double longitude) { return calendar::lunar_event_time(event, t, longitude, 51.4769); }, 0.0));
            }
        }
    } else {
        std::fprintf(stderr, "unknown group %s\n", group);
    }
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) probe(argv[i]);
}
