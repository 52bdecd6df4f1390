// Time scales: Unix seconds, Julian days, Julian centuries and decimal years,
// and delta T, the difference TT - UT in seconds.
//
// Every astronomy module converts through these, in exactly this form, so
// that the same instant gives the same bits everywhere.
#pragma once

#include <cstdint>

#include "api/number.hpp"

namespace lunisol::calendar {

// Seconds since 1970-01-01T00:00:00, read as Universal Time; every day has
// 86400 seconds.
using Timestamp = std::int64_t;

inline constexpr Timestamp SECONDS_PER_DAY = 86400;
// A Julian year of 365.25 days.
inline constexpr Timestamp SECONDS_PER_JULIAN_YEAR = 31557600;

// A Julian day; the Unix epoch is 2440587.5, J2000.0 is 2451545.0.
using JulianDay = double;

inline JulianDay unix_to_julian_day(Timestamp t) { return static_cast<double>(t) / 86400 + 2440587.5; }

// The nearest second, halves away from zero; NaN gives 0 and values beyond
// the signed 64-bit range its nearest limit.
inline Timestamp julian_day_to_unix(JulianDay jd) { return api::round_to_int64((jd - 2440587.5) * 86400); }

// Julian centuries since J2000.0.
inline double julian_centuries(JulianDay jd) { return (jd - 2451545) / 36525; }

// Julian years of 365.25 days since 1970-01-01T00:00:00, plus 1970: the
// argument of delta_t, not a calendar year.
inline double decimal_year(Timestamp t) { return static_cast<double>(t) / 86400 / 365.25 + 1970; }

// TT - UT in seconds for a decimal year: the polynomial of the table row that
// holds the year rounded to a whole number (1620 to 2013), and a quadratic
// from 2013 on. A year below 1619.5, or NaN, is the fatal error "year too far
// back in time".
double delta_t(double year);

// A Julian day of UT read as one of TT: delta T for its decimal year added,
// unfloored. Fatal like delta_t before mid-1619.
inline JulianDay julian_day_tt(JulianDay jd_ut) { return jd_ut + delta_t((jd_ut - 2440587.5) / 365.25 + 1970) / 86400; }

// An instant of Terrestrial Time, counted like a Timestamp, brought to UT:
// delta T for its own decimal year, floored to whole seconds, is subtracted.
Timestamp terrestrial_to_universal(Timestamp t_tt);

}  // namespace lunisol::calendar
