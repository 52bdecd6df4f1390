// lunisol_crossings_check: lunar_crossings against a plain search of the
// same altitude, the Moon's series asked every minute of the day and every
// sign change halved down, over calendar days at random instants from 1700
// to 2300, places at random latitudes in [-LAT_TO, -LAT_FROM] and
// [LAT_FROM, LAT_TO] and any longitude. Prints each crossing one side has
// and the other has not, each instant that rounds to another second, and
// the counts.
//
//   lunisol_crossings_check COUNT SEED LAT_FROM LAT_TO
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "calendar/delta_time.hpp"
#include "calendar/lunisol.hpp"
#include "calendar/moon_transit.hpp"

namespace {

using lunisol::Timestamp;
namespace calendar = lunisol::calendar;

struct Crossing {
    double instant;  // Unix seconds, unrounded
    bool rising;
};

// Every crossing from `from` to `to`, the altitude asked every minute.
std::vector<Crossing> searched(Timestamp from, Timestamp to, double longitude, double latitude) {
    const double delta_t_days = calendar::delta_t(calendar::decimal_year(from)) / 86400;
    const auto above = [&](double jd) {
        return calendar::lunar_altitude_above_standard_deg(jd, delta_t_days, longitude, latitude);
    };
    std::vector<Crossing> found;
    double before_jd = calendar::unix_to_julian_day(from - 60);
    double before = above(before_jd);
    for (Timestamp s = from; s <= to + 60; s += 60) {
        const double jd = calendar::unix_to_julian_day(s);
        const double value = above(jd);
        if ((value < 0) != (before < 0)) {
            double a = before_jd, b = jd, fa = before;
            for (int i = 0; i < 40; ++i) {
                const double m = (a + b) / 2;
                const double fm = above(m);
                ((fm < 0) == (fa < 0) ? a : b) = m;
                if ((fm < 0) == (fa < 0)) fa = fm;
            }
            const double instant = ((a + b) / 2 - 2440587.5) * 86400;
            if (instant >= static_cast<double>(from) && instant <= static_cast<double>(to)) {
                found.push_back({instant, value >= 0});
            }
        }
        before = value;
        before_jd = jd;
    }
    return found;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fputs("Usage: lunisol_crossings_check COUNT SEED LAT_FROM LAT_TO\n", stderr);
        return 2;
    }
    const int count = std::atoi(argv[1]);
    std::mt19937_64 random(std::strtoull(argv[2], nullptr, 10));
    std::uniform_real_distribution<double> year_in(1700, 2300);
    std::uniform_real_distribution<double> latitude_in(std::atof(argv[3]), std::atof(argv[4]));
    std::uniform_real_distribution<double> longitude_in(-180, 180);
    int crossings = 0, missed = 0, extra = 0, rounded = 0;
    for (int k = 0; k < count; ++k) {
        const auto t = static_cast<Timestamp>((year_in(random) - 1970) * 365.25 * 86400);
        const double latitude = latitude_in(random) * (random() % 2 == 0 ? 1 : -1);
        const double longitude = longitude_in(random);
        const Timestamp from = calendar::day_start(t, longitude);
        const Timestamp to = calendar::day_start(from + 96400, longitude);
        const calendar::LunarCrossings listed = calendar::lunar_crossings(from, to, longitude, latitude);
        const std::vector<Crossing> seen = searched(from, to, longitude, latitude);
        crossings += static_cast<int>(seen.size());
        std::vector<bool> used(static_cast<std::size_t>(listed.count), false);
        for (const Crossing& c : seen) {
            bool found = false;
            for (int j = 0; j < listed.count && !found; ++j) {
                const calendar::LunarCrossing& l = listed.crossing[j];
                if (used[static_cast<std::size_t>(j)] || (l.event == calendar::LunarEvent::Moonrise) != c.rising ||
                    std::fabs(static_cast<double>(l.instant) - c.instant) > 1.5) {
                    continue;
                }
                used[static_cast<std::size_t>(j)] = found = true;
                if (l.instant != std::llround(c.instant)) {
                    ++rounded;
                    std::printf("rounded %" PRId64 " for %.4f at %.4f %.4f\n", l.instant, c.instant, latitude, longitude);
                }
            }
            // Within a second of midnight either day may hold it.
            if (!found && c.instant - static_cast<double>(from) > 1 && static_cast<double>(to) - c.instant > 1) {
                ++missed;
                std::printf("missed %.1f at %.4f %.4f\n", c.instant, latitude, longitude);
            }
        }
        for (int j = 0; j < listed.count; ++j) {
            const Timestamp at = listed.crossing[j].instant;
            if (used[static_cast<std::size_t>(j)] || at - from <= 1 || to - at <= 1) continue;
            ++extra;
            std::printf("extra %" PRId64 " at %.4f %.4f\n", at, latitude, longitude);
        }
    }
    std::printf("days %d crossings %d missed %d extra %d rounded otherwise %d\n", count, crossings, missed, extra,
                rounded);
    return 0;
}
