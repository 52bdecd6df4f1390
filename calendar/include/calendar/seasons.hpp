// Instants of the equinoxes and solstices, from the mean-event polynomials
// and the 24 periodic terms of Meeus, Astronomical Algorithms, 2nd ed.,
// chapter 27 (Tables 27.B and 27.C).
#pragma once

#include <cstdint>

#include "calendar/delta_time.hpp"

namespace lunisol::calendar {

// The yearly solar events, in the order of the rows of the mean-event table.
enum class SeasonEvent : std::uint8_t { MarchEquinox, JuneSolstice, SeptemberEquinox, DecemberSolstice };

// The event of a year as a Julian Ephemeris Day (dynamical time, TT): the
// mean event, a polynomial in Y = (year - 2000) / 1000, corrected by the 24
// periodic terms. year is a whole number of Julian years, as season_year
// gives it. The book fits the polynomials to the years 1000 to 3000; later
// years extrapolate them without bound.
JulianDay season_event_jde(SeasonEvent event, double year);

// The instant, seconds UT, of the event in the year of t (seconds UT). The
// year is counted in Julian years of 365.25 days from J2000.0, not by the
// civil calendar: it changes at 946728000 + 31557600 (year - 2000), so
// 2024 starts at 2024-01-01T12:00:00Z and 2025 at 2024-12-31T18:00:00Z. The
// event may lie before or after t. Its Julian Ephemeris Day is rounded to the
// second as a TT instant, and delta T for that instant's decimal year,
// floored to whole seconds, is subtracted. An event before decimal year
// 1619.5 (the March equinox and June solstice of 1619, everything earlier)
// ends the program in delta_t's fatal error.
Timestamp season_event_time(SeasonEvent event, Timestamp t);

// The year of t as season_event_time counts it: Julian years from J2000.0,
// floor((JD - 2451545) / 365.25 + 2000), a whole number held as a double.
double season_year(Timestamp t);

// The first event of the kind later than u (seconds UT): the one of u's
// year, or else the one of the year that begins a Julian year after u.
Timestamp next_season_event(SeasonEvent event, Timestamp u);

}  // namespace lunisol::calendar
