// Angle helpers shared by the astronomy modules, each in the one form that
// every formula uses.
#pragma once

#include <cmath>
#include <numbers>

namespace lunisol::calendar::angles {

// fmod(fmod(x, period) + period, period), the reduction every formula
// writes, into [0, period). fmod is exact, so where |x| < period the inner
// one is x itself and the outer one, of r = x + period in [0, 2 period],
// is r less the whole periods it holds, a subtraction that is exact too:
// the same bits without either call. NaN and infinities take the calls.
inline double reduce(double x, double period) {
    if (!(std::fabs(x) < period)) return std::fmod(std::fmod(x, period) + period, period);
    const double r = x + period;
    if (r < period) return r;
    return r < 2 * period ? r - period : r - 2 * period;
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
