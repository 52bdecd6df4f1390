#include "calendar/nutation.hpp"

#include <cmath>
#include <iterator>

#include "angles.hpp"
#include "trig.hpp"

namespace lunisol::calendar {

namespace {

// Multipliers of D, M, M', F, Omega, and the coefficients in units of
// 0.0001": s + s_t * T for delta psi (sine), c + c_t * T for delta epsilon
// (cosine). Meeus, Table 22.A, rows 1 to 11.
struct NutationTerm {
    double d, m, m_prime, f, omega, s, s_t, c, c_t;
};

constexpr NutationTerm NUTATION_TERMS[] = {
    {0, 0, 0, 0, 1, -171996, -174.2, 92025, 8.9},
    {-2, 0, 0, 2, 2, -13187, -1.6, 5736, -3.1},
    {0, 0, 0, 2, 2, -2274, -0.2, 977, -0.5},
    {0, 0, 0, 0, 2, 2062, 0.2, -895, 0.5},
    {0, 1, 0, 0, 0, 1426, -3.4, 54, -0.1},
    {0, 0, 1, 0, 0, 712, 0.1, -7, 0},
    {-2, 1, 0, 2, 2, -517, 1.2, 224, -0.6},
    {0, 0, 0, 2, 1, -386, -0.4, 200, 0},
    {0, 0, 1, 2, 2, -301, 0, 129, -0.1},
    {-2, -1, 0, 2, 2, 217, -0.5, -95, 0.3},
    {-2, 0, 1, 0, 0, -158, 0, 0, 0},
};

using angles::reduce_degrees;

}  // namespace

Nutation nutation(double t) {
    const double t2 = t * t;
    const double t3 = t2 * t;
    const double d = reduce_degrees(297.85036 + 445267.11148 * t - 0.0019142 * t2 + t3 / 189474);
    const double m = reduce_degrees(357.52772 + 35999.05034 * t - 0.0001603 * t2 - t3 / 300000);
    const double m_prime = reduce_degrees(134.96298 + 477198.867398 * t + 0.0086972 * t2 - t3 / 56250);
    const double f = reduce_degrees(93.27191 + 483202.017538 * t - 0.0036825 * t2 + t3 / 327270);
    const double omega = reduce_degrees(125.04452 - 1934.136261 * t + 0.0020708 * t2 + t3 / 450000);

    // Every argument first, then the sines and cosines, then the sums in the
    // table's order: the same values, but no sine waits for the arithmetic
    // of its argument after the branches of the one before it.
    constexpr std::size_t TERMS = std::size(NUTATION_TERMS);
    double arguments[TERMS];
    for (std::size_t i = 0; i < TERMS; ++i) {
        const NutationTerm& term = NUTATION_TERMS[i];
        arguments[i] = angles::radians(d * term.d + m * term.m + m_prime * term.m_prime + f * term.f + omega * term.omega);
    }
    double sines[TERMS];
    double cosines[TERMS];
    for (std::size_t i = 0; i < TERMS; ++i) {
        const trig::SineCosine both = trig::sincos(arguments[i]);
        sines[i] = both.sin;
        cosines[i] = both.cos;
    }
    double longitude_sum = 0;
    double obliquity_sum = 0;
    for (std::size_t i = 0; i < TERMS; ++i) {
        const NutationTerm& term = NUTATION_TERMS[i];
        longitude_sum += (term.s + term.s_t * t) * sines[i];
        obliquity_sum += (term.c + term.c_t * t) * cosines[i];
    }
    return {(longitude_sum * 0.0001) / 3600, (obliquity_sum * 0.0001) / 3600};
}

}  // namespace lunisol::calendar
