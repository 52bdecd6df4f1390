// Angle helpers shared by the astronomy modules, each in the one form that
// every formula uses.
#pragma once

#include <cmath>
#include <numbers>

namespace lunisol::calendar::angles {

// Into [0, 360); fmod keeps the sign of the dividend.
inline double reduce_degrees(double x) { return std::fmod(std::fmod(x, 360) + 360, 360); }

// Into [0, 1).
inline double reduce_day_fraction(double x) { return std::fmod(std::fmod(x, 1) + 1, 1); }

// Degrees to radians, multiplied then divided: (x * pi) / 180.
inline double radians(double x_deg) { return x_deg * std::numbers::pi / 180; }

// Radians to degrees: (x * 180) / pi.
inline double degrees(double x_rad) { return (x_rad * 180) / std::numbers::pi; }

}  // namespace lunisol::calendar::angles
