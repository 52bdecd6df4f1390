#include "calendar/moon_illumination.hpp"

#include <algorithm>
#include <cmath>

#include "calendar/moon_phase.hpp"
#include "calendar/moon_position.hpp"
#include "calendar/sun_position.hpp"

#include "angles.hpp"
#include "trig.hpp"

namespace lunisol::calendar {

namespace {

using angles::degrees;
using angles::radians;

}  // namespace

Illumination moon_illumination(JulianDay jd_tt) {
    const SunPosition sun = sun_position(jd_tt);
    const MoonPosition moon = moon_position(jd_tt);
    const double delta0 = radians(sun.declination_deg);
    const double delta = radians(moon.declination_deg);
    // Rounding can carry the cosine a hair past 1 near a new moon.
    const double cos_psi = std::clamp(trig::sin(delta0) * trig::sin(delta) +
                                          trig::cos(delta0) * trig::cos(delta) *
                                              trig::cos(radians(sun.right_ascension_deg - moon.right_ascension_deg)),
                                      -1.0, 1.0);
    const double psi = trig::acos(cos_psi);
    const double r = sun.distance_au * KM_PER_AU;
    const double i = trig::atan2(r * trig::sin(psi), moon.distance_km - r * trig::cos(psi));
    return {degrees(i), (1 + trig::cos(i)) / 2};
}

Lunation lunation_of(Timestamp t) {
    // The estimate runs up to a lunation ahead; its new moon or the one
    // before is the last one at or before t.
    double k = lunation_estimate(t);
    Timestamp new_moon = moon_phase_time(MoonPhase::NewMoon, k);
    while (new_moon > t) {
        k -= 1;
        new_moon = moon_phase_time(MoonPhase::NewMoon, k);
    }
    return {new_moon, moon_phase_time(MoonPhase::FullMoon, k + 0.5)};
}

}  // namespace lunisol::calendar
