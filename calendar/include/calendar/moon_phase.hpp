// Instants of the Moon's four principal phases, from the closed-form series of
// Meeus, Astronomical Algorithms, 2nd ed., chapter 49 (Phases of the Moon).
#pragma once

#include <cstdint>

#include "calendar/delta_time.hpp"

namespace lunisol::calendar {

// The principal phases, in the order of the coefficient columns of the
// periodic-term table. New and full moon share one set of argument
// multipliers, the two quarters the other.
enum class MoonPhase : std::uint8_t { NewMoon, FirstQuarterMoon, FullMoon, LastQuarterMoon };

// The true phase as a Julian Ephemeris Day (dynamical time, TT): the mean
// phase, the periodic terms for the phase, the quarter correction W (added
// for the first quarter, subtracted for the last) and the fourteen planetary
// corrections. k is the lunation number counted from the new moon of
// 2000-01-06 (k = 0), carrying the phase fraction: k whole for a new moon,
// k + 0.25, k + 0.5, k + 0.75 for the first quarter, full moon and last
// quarter; the fraction is not added here. Any k goes through the formulas;
// the book gives the series for some millennia around 2000 (chapter 49).
JulianDay moon_phase_jde(MoonPhase phase, double k);

// The same phase as a Timestamp, seconds UT: moon_phase_jde rounded to the
// second as a TT instant, then delta T for that instant's decimal year,
// floored to whole seconds, subtracted. A phase whose TT instant falls before
// decimal year 1619.5 ends the program in delta_t's fatal error.
Timestamp moon_phase_time(MoonPhase phase, double k);

// The first new moon strictly after t (seconds UT), as moon_phase_time gives
// it. The lunation is estimated from the decimal year of t; the estimate is
// the wanted lunation or the one before it, so at most one step forward is
// taken. Fatal, like moon_phase_time, before about mid-1619.
Timestamp next_new_moon(Timestamp t);

// An estimate of the lunation of t, whole, counted from the new moon of
// 6 January 2000: floor((decimal_year(t) - 2000) * 12.3685). For 1620 to
// 2500 it runs ahead of the lunation in progress at t by 0.14 to 0.20 of a
// lunation, so its new moon is the last one before t or the first one after.
double lunation_estimate(Timestamp t);

}  // namespace lunisol::calendar
