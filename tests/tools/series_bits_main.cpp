// The raw bits of the series and of the sunrise search over dense inputs,
// one line a value, for tests/tools/series_bits.sh to compare between two builds:
// every quarter lunation from 1600 to 3110 (the phases), nutation and the
// Sun's position and sidereal time over some 2000 years either side of
// J2000, and the checked sunrise, twilight and new-moon calls at 60,000
// instants and places.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>

#include "calendar/moon_phase.hpp"
#include "calendar/nutation.hpp"
#include "calendar/seasons.hpp"
#include "calendar/sidereal_time.hpp"
#include "calendar/sun_position.hpp"
#include "calendar/sun_transit.hpp"
#include "lunisol/lunisol.hpp"

namespace calendar = lunisol::calendar;

namespace {

unsigned long long bits(double x) {
    std::uint64_t value;
    std::memcpy(&value, &x, sizeof value);
    return static_cast<unsigned long long>(value);
}

long long or_none(const std::optional<lunisol::Timestamp>& instant) { return instant ? *instant : -1; }

}  // namespace

int main() {
    for (long quarter = -4900 * 4; quarter <= 13800 * 4; ++quarter) {
        const auto phase = static_cast<calendar::MoonPhase>(((quarter % 4) + 4) % 4);
        std::printf("P %ld %llx\n", quarter, bits(calendar::moon_phase_jde(phase, static_cast<double>(quarter) / 4)));
    }
    for (long i = -400000; i <= 400000; ++i) {
        const calendar::Nutation nutation = calendar::nutation(static_cast<double>(i) * 1.1e-5 + 1e-9 * (i % 7));
        std::printf("N %llx %llx\n", bits(nutation.longitude_deg), bits(nutation.obliquity_deg));
    }
    for (long i = -300000; i <= 300000; ++i) {
        const double jd = 2451545.0 + static_cast<double>(i) * 1.7 + 0.013 * (i % 11);
        const calendar::SunPosition sun = calendar::sun_position(jd);
        std::printf("S %llx %llx %llx %llx\n", bits(sun.right_ascension_deg), bits(sun.declination_deg),
                    bits(sun.distance_au), bits(calendar::apparent_sidereal_time_deg(jd)));
    }
    for (long i = 0; i < 60000; ++i) {
        const lunisol::Timestamp t = -10900000000LL + i * 703117LL;
        const double latitude = -89.0 + static_cast<double>(i % 179);
        const double longitude = -179.5 + static_cast<double>(i * 37 % 359);
        for (const lunisol::SunAltitude altitude : {lunisol::SunAltitude::SunriseSunset,
                                                    lunisol::SunAltitude::CivilTwilight,
                                                    lunisol::SunAltitude::AstronomicalTwilight}) {
            const lunisol::Result<lunisol::SunCrossings> sun = lunisol::sun_crossings(t, longitude, latitude, altitude);
            if (!sun.ok()) {
                std::printf("X %s\n", sun.error().reason.c_str());
                continue;
            }
            std::printf("X %lld %lld %d\n", or_none(sun->morning), or_none(sun->evening), static_cast<int>(sun->path));
        }
        const double below_80 = latitude > 80 ? 10 : latitude;
        std::printf("E %lld\n", or_none(calendar::solar_event_time(calendar::SolarEvent::Sunrise, t, longitude, below_80)));
        std::printf("M %lld\n", static_cast<long long>(calendar::next_new_moon(t)));
    }
}
