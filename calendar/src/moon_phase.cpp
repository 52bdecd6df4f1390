#include "calendar/moon_phase.hpp"

#include <cmath>
#include <cstddef>
#include <iterator>
#include <numbers>
#include <optional>

#include "angles.hpp"
#include "memo.hpp"
#include "trig.hpp"

namespace lunisol::calendar {

namespace {

// One periodic term of each of the three lists of the phases: the multipliers
// of M, M', F and Omega for new and full moon and for the quarters, the
// coefficient in days and the power of the eccentricity factor E (0, 1 or 2)
// for each phase, indexed by MoonPhase.
struct PhasePeriodicTerm {
    double m, m_prime, f, omega;
    double quarter_m, quarter_m_prime, quarter_f, quarter_omega;
    double coefficient[4];
    std::uint8_t e_power[4];
};

// Coefficients in days of sin(a M + b M' + c F + d Omega). Meeus, chapter 49:
// row i is the i-th term of the new moon, full moon and quarter lists, in the
// book's order.
constexpr PhasePeriodicTerm PHASE_PERIODIC_TERMS[] = {
    {0, 1, 0, 0, 0, 1, 0, 0, {-0.40720, -0.62801, -0.40614, -0.62801}, {0, 0, 0, 0}},
    {1, 0, 0, 0, 1, 0, 0, 0, {0.17241, 0.17172, 0.17302, 0.17172}, {1, 1, 1, 1}},
    {0, 2, 0, 0, 1, 1, 0, 0, {0.01608, -0.01183, 0.01614, -0.01183}, {0, 1, 0, 1}},
    {0, 0, 2, 0, 0, 2, 0, 0, {0.01039, 0.00862, 0.01043, 0.00862}, {0, 0, 0, 0}},
    {-1, 1, 0, 0, 0, 0, 2, 0, {0.00739, 0.00804, 0.00734, 0.00804}, {1, 0, 1, 0}},
    {1, 1, 0, 0, -1, 1, 0, 0, {-0.00514, 0.00454, -0.00515, 0.00454}, {1, 1, 1, 1}},
    {2, 0, 0, 0, 2, 0, 0, 0, {0.00208, 0.00204, 0.00209, 0.00204}, {2, 2, 2, 2}},
    {0, 1, -2, 0, 0, 1, -2, 0, {-0.00111, -0.00180, -0.00111, -0.00180}, {0, 0, 0, 0}},
    {0, 1, 2, 0, 0, 1, 2, 0, {-0.00057, -0.00070, -0.00057, -0.00070}, {0, 0, 0, 0}},
    {1, 2, 0, 0, 0, 3, 0, 0, {0.00056, -0.00040, 0.00056, -0.00040}, {1, 0, 1, 0}},
    {0, 3, 0, 0, -1, 2, 0, 0, {-0.00042, -0.00034, -0.00042, -0.00034}, {0, 1, 0, 1}},
    {1, 0, 2, 0, 1, 0, 2, 0, {0.00042, 0.00032, 0.00042, 0.00032}, {1, 1, 1, 1}},
    {1, 0, -2, 0, 1, 0, -2, 0, {0.00038, 0.00032, 0.00038, 0.00032}, {1, 1, 1, 1}},
    {-1, 2, 0, 0, 2, 1, 0, 0, {-0.00024, -0.00028, -0.00024, -0.00028}, {1, 2, 1, 2}},
    {0, 0, 0, 1, 1, 2, 0, 0, {-0.00017, 0.00027, -0.00017, 0.00027}, {0, 1, 0, 1}},
    {2, 1, 0, 0, 0, 0, 0, 1, {-0.00007, -0.00017, -0.00007, -0.00017}, {0, 0, 0, 0}},
    {0, 2, -2, 0, -1, 1, -2, 0, {0.00004, -0.00005, 0.00004, -0.00005}, {0, 0, 0, 0}},
    {3, 0, 0, 0, 0, 2, 2, 0, {0.00004, 0.00004, 0.00004, 0.00004}, {0, 0, 0, 0}},
    {1, 1, -2, 0, 1, 1, 2, 0, {0.00003, -0.00004, 0.00003, -0.00004}, {0, 0, 0, 0}},
    {0, 2, 2, 0, -2, 1, 0, 0, {0.00003, 0.00004, 0.00003, 0.00004}, {0, 0, 0, 0}},
    {1, 1, 2, 0, 1, 1, -2, 0, {-0.00003, 0.00003, -0.00003, 0.00003}, {0, 0, 0, 0}},
    {-1, 1, 2, 0, 3, 0, 0, 0, {0.00003, 0.00003, 0.00003, 0.00003}, {0, 0, 0, 0}},
    {-1, 1, -2, 0, 0, 2, -2, 0, {-0.00002, 0.00002, -0.00002, 0.00002}, {0, 0, 0, 0}},
    {1, 3, 0, 0, -1, 1, 2, 0, {-0.00002, 0.00002, -0.00002, 0.00002}, {0, 0, 0, 0}},
    {0, 4, 0, 0, 1, 3, 0, 0, {0.00002, -0.00002, 0.00002, -0.00002}, {0, 0, 0, 0}},
};

// Argument base + rate k + rate_t2 T^2 in degrees (rate in degrees per
// lunation), coefficient in days of sin A. Meeus, chapter 49, the additional
// corrections A1 to A14; only A1 has a term in T^2.
struct PhasePlanetaryTerm {
    double base, rate, rate_t2, coefficient;
};

constexpr PhasePlanetaryTerm PHASE_PLANETARY_TERMS[] = {
    {299.77, 0.107408, -0.009173, 0.000325},
    {251.88, 0.016321, 0, 0.000165},
    {251.83, 26.651886, 0, 0.000164},
    {349.42, 36.412478, 0, 0.000126},
    {84.66, 18.206239, 0, 0.000110},
    {141.74, 53.303771, 0, 0.000062},
    {207.14, 2.453732, 0, 0.000060},
    {154.84, 7.306860, 0, 0.000056},
    {34.52, 27.261239, 0, 0.000047},
    {207.19, 0.121824, 0, 0.000042},
    {291.34, 1.844379, 0, 0.000040},
    {161.72, 24.198154, 0, 0.000037},
    {239.56, 25.513099, 0, 0.000035},
    {331.55, 3.592518, 0, 0.000023},
};

using angles::reduce_degrees;

using angles::radians;

// The phases of the lunations from 1619 to 3004, a few beyond the
// calendar's range either way, kept once computed, by quarter lunations (4k,
// whole for a phase at its own fraction: 4k mod 4 is the phase's number):
// the calendar and the day's events ask for the same ones again and again.
constexpr std::int64_t FIRST_KEPT_QUARTER = -4800 * 4;
constexpr std::size_t KEPT_QUARTERS = 17300 * 4;
using KeptPhases = detail::NumberedMemo<FIRST_KEPT_QUARTER, KEPT_QUARTERS>;
constinit KeptPhases kept_phases;

Timestamp phase_time(MoonPhase phase, double k) {
    return terrestrial_to_universal(julian_day_to_unix(moon_phase_jde(phase, k)));
}

}  // namespace

JulianDay moon_phase_jde(MoonPhase phase, double k) {
    const double t = k / 1236.85;
    const double t2 = t * t;
    const double t3 = t * t2;
    const double t4 = t2 * t2;

    const double jde = 2451550.09766 + 29.530588861 * k + 0.00015437 * t2 - 0.000000150 * t3 + 0.00000000073 * t4;
    const double e = 1 - 0.002516 * t - 0.0000074 * t2;

    const double m = reduce_degrees(2.5534 + 29.1053567 * k - 0.0000014 * t2 - 0.00000011 * t3);
    const double m_prime =
        reduce_degrees(201.5643 + 385.81693528 * k + 0.0107582 * t2 + 0.00001238 * t3 - 0.000000058 * t4);
    const double f = reduce_degrees(160.7108 + 390.67050284 * k - 0.0016118 * t2 - 0.00000227 * t3 + 0.000000011 * t4);
    const double omega = reduce_degrees(124.7746 - 1.56375588 * k + 0.0020672 * t2 + 0.00000215 * t3);

    // The book writes E and E^2 in front of the sine: the coefficient is
    // scaled first, with E^2 formed once as E * E.
    const double e_powers[] = {1, e, e * e};
    const bool quarter = phase == MoonPhase::FirstQuarterMoon || phase == MoonPhase::LastQuarterMoon;
    const auto column = static_cast<std::size_t>(phase);

    // Every argument first (in radians), then the sines, then the sums in the
    // book's order: the same values, but no sine waits for the arithmetic
    // of its argument after the branch the one before it took.
    constexpr std::size_t PERIODIC = std::size(PHASE_PERIODIC_TERMS);
    constexpr std::size_t PLANETARY = std::size(PHASE_PLANETARY_TERMS);
    double sines[PERIODIC + PLANETARY];  // their arguments first, in radians
    for (std::size_t i = 0; i < PERIODIC; ++i) {
        const PhasePeriodicTerm& term = PHASE_PERIODIC_TERMS[i];
        sines[i] = radians(quarter ? term.quarter_m * m + term.quarter_m_prime * m_prime + term.quarter_f * f +
                                         term.quarter_omega * omega
                                   : term.m * m + term.m_prime * m_prime + term.f * f + term.omega * omega);
    }
    // The planetary arguments grow without bound in k and are used unreduced.
    // Adding the T^2 term as a product with -0.009173 gives the same bits as
    // subtracting 0.009173 T^2; for the other rows it adds an exact zero.
    for (std::size_t i = 0; i < PLANETARY; ++i) {
        const PhasePlanetaryTerm& term = PHASE_PLANETARY_TERMS[i];
        sines[PERIODIC + i] = radians(term.base + term.rate * k + term.rate_t2 * t2);
    }
    for (double& value : sines) value = trig::sin(value);

    double s = 0;
    for (std::size_t i = 0; i < PERIODIC; ++i) {
        const PhasePeriodicTerm& term = PHASE_PERIODIC_TERMS[i];
        s += (term.coefficient[column] * e_powers[term.e_power[column]]) * sines[i];
    }

    if (quarter) {
        const double w = 0.00306 - 0.00038 * e * trig::cos(radians(m)) + 0.00026 * trig::cos(radians(m_prime)) -
                         0.00002 * trig::cos(radians(m_prime - m)) + 0.00002 * trig::cos(radians(m_prime + m)) +
                         0.00002 * trig::cos(radians(2 * f));
        s = phase == MoonPhase::FirstQuarterMoon ? s + w : s - w;
    }

    double p = 0;
    for (std::size_t i = 0; i < PLANETARY; ++i) {
        p += PHASE_PLANETARY_TERMS[i].coefficient * sines[PERIODIC + i];
    }

    return (jde + s) + p;
}

Timestamp moon_phase_time(MoonPhase phase, double k) {
    // Four times k is exact, and whole for k a multiple of a quarter.
    if (const std::optional<std::size_t> slot = KeptPhases::slot(4 * k); slot && *slot % 4 == static_cast<std::size_t>(phase)) {
        return kept_phases(*slot, [phase, k] { return phase_time(phase, k); });
    }
    return phase_time(phase, k);
}

double lunation_estimate(Timestamp t) { return std::floor((decimal_year(t) - 2000) * 12.3685); }

Timestamp next_new_moon(Timestamp t) {
    const double k = lunation_estimate(t);
    const Timestamp candidate = moon_phase_time(MoonPhase::NewMoon, k);
    if (candidate > t) {
        return candidate;
    }
    return moon_phase_time(MoonPhase::NewMoon, k + 1);
}

}  // namespace lunisol::calendar
