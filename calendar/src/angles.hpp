// Angle helpers shared by the astronomy modules, each in the one form that
// every formula uses.
#pragma once

#include <cmath>
#include <numbers>

namespace lunisol::calendar::angles {

// fmod(fmod(x, period) + period, period), the reduction every formula
// writes, into [0, period), for a whole period (1, 180 or 360), with the
// same bits and without either call where x allows (glibc's fmod of a few
// thousand turns takes tens of nanoseconds, a long division bit by bit).
//
// |x| < period: the inner fmod is x itself and the outer one, of
// r = x + period in [0, 2 period], is r less the whole periods it holds, a
// subtraction that is exact.
//
// period <= |x| < 2^52: let m be x mod period, exactly, in [0, period), and
// n = trunc(x / period). The rounded quotient lies between n and its
// neighbour away from zero inclusive (both are doubles and rounding keeps the
// order), so q, its whole part, is n or that neighbour. r = x - q period is
// then exact: q period is a whole number below 2^53, x and it are multiples
// of the unit in the last place of x (at most 1), and |r| <= period <= |x|.
// r is m or m - period, and adding period to a negative r is exact by the
// same argument: the fix below leaves m exactly. That is the formula's
// answer. For x > 0 the inner fmod is m and m + period <= x (q >= 1) is a
// multiple of the unit of x no larger than x, so exact: the outer fmod gives
// m back. For x < 0 the inner fmod is m - period (or -0 for m = 0), and
// adding period back gives m exactly (or period, which the outer fmod makes
// 0).
//
// NaN, infinities and larger magnitudes take the calls.
inline double reduce(double x, double period) {
    constexpr double EXACT_BELOW = 4503599627370496.0;  // 2^52
    const double magnitude = std::fabs(x);
    if (magnitude < period) {
        const double r = x + period;
        if (r < period) return r;
        return r < 2 * period ? r - period : r - 2 * period;
    }
    if (!(magnitude < EXACT_BELOW)) return std::fmod(std::fmod(x, period) + period, period);
    const double q = std::trunc(x / period);
    double m = x - q * period;
    if (m < 0) m += period;
    return m;
}

// Into [0, 360); fmod keeps the sign of the dividend.
inline double reduce_degrees(double x) { return reduce(x, 360); }

// Into [0, 1).
inline double reduce_day_fraction(double x) { return reduce(x, 1); }

// Degrees to radians, multiplied then divided: (x * pi) / 180.
inline double radians(double x_deg) { return x_deg * std::numbers::pi / 180; }

// Radians to degrees: (x * 180) / pi.
inline double degrees(double x_rad) { return (x_rad * 180) / std::numbers::pi; }

}  // namespace lunisol::calendar::angles
