// The lunisol calendar for other programs: checked calls that answer with a
// value or a reason, and never end the calling process.
//
// The calendar is computed from the sky for one longitude:
//   - a day runs from one local solar midnight to the next; days are numbered
//     from 0 within their month;
//   - a lunar month begins on the day of a new moon (29 or 30 days); a solar
//     month begins on the day of an equinox or solstice (four a year);
//   - a year begins with the first month that begins on or after the day of
//     the December solstice, numbered from 1900: year 127 begins in early
//     January 2027, years before 1900 are negative;
//   - the time of day is the fraction of the day gone since its solar
//     midnight, in ten-thousandths ("50:00" is half the day).
// Counting starts afresh at six reference epochs (the day of the first new
// moon of 1623, 1699, 1900, 1938, 1957 and 1970). Just before each epoch's
// start the older count has already written some dates of the new count's
// first month, so around those six seams a date can stand on two days.
//
// Units and scales, everywhere below:
//   - an instant (Timestamp) is a count of Unix seconds, Universal Time, every
//     day 86400 seconds;
//   - longitudes are degrees east of Greenwich in [-180, 180], latitudes
//     degrees north in [-90, 90], both finite;
//   - the calendar places the instants from the start of its oldest epoch
//     (a solar midnight from 1622-12-30 to 1623-01-01, before the new moon
//     of 1623-01-01T03:48Z; the exact second depends on the longitude, see
//     first_placed_instant) up to LAST_PLACED_INSTANT (3000-12-31T23:59:59Z).
//     A range [from, to) of instants may end at END_OF_PLACED_RANGE, the
//     second after.
//
// Every call checks its arguments first, once, and reports a failure as an
// Error with a code and a reason written for people. Nothing in the library
// ends the calling process or writes anywhere: what is not the arguments'
// fault leaves a call as an exception, and the caller goes on.
//   - Memory: the library takes all it needs through the global operator
//     new, and when that fails the call throws std::bad_alloc, as the
//     std::string and std::vector it hands back do. No other answer (no
//     Error code) stands for memory: a call that hands back a plain text has
//     nothing else to say it with. The answers kept between calls (below)
//     stay whole, and the next call answers as before.
//   - A state that the checks of the arguments rule out, should the library
//     reach one all the same, ends the call in a std::logic_error that names
//     it: a fault of the library, to be reported, never of the caller.
//   - Result::value() on an Error throws BadResultAccess (see Result).
//
// Every call is a pure function of its arguments, and calls may run on
// several threads at once. Nothing is read from files. Between calls the
// library keeps answers of its series: the Moon's phases by lunation, the
// equinoxes and solstices by year, the Moon's position at 0h of some 1000
// days, and for the longitudes asked for lately the epochs' starts, the
// solar midnights of some 4000 dates and the first instants of some 4000
// months and years. They are tables of a fixed size, 900 KiB in all,
// reserved with the library (touched only as they fill) and shared by all
// threads without locks. A kept answer is the one the series give for the
// same arguments, bit for bit: the tables change how fast a call answers,
// never what it answers.
//
// The astronomy is evaluated inside the library, in IEEE 754 double
// arithmetic in a fixed order (no fused multiply-adds); this header holds no
// floating-point code of its own, so code that includes it may be compiled
// with any flags and gets the same answers.
//
// The interface stands in rooms, each a header of its own that may be
// included alone: lunisol/result.hpp (Error, ErrorCode, Result),
// lunisol/dates.hpp (instants, dates, the months of a range, texts),
// lunisol/grid.hpp (the month grid), lunisol/sky.hpp (events, phases,
// seasons, rises and sets, the Sun and the Moon) and lunisol/chrono.hpp
// (the same calls for std::chrono in C++20); lunisol/base.hpp holds what
// they share.
//
// The calls follow one pattern. A call is named for what it answers
// (date_at, instant_of, month_grid, sky_position); one that lists what lies
// in a range [from, to) is named for what it lists and "_between"
// (month_starts_between, phases_between); the stable lower-case name of a
// value for data formats is <type>_name and the words shown for it
// <type>_label (event_kind_name, event_kind_label, sun_path_name); a call that
// reads a text is read_<what> and one that writes one write_<what> or
// <what>_text. Arguments come in one order: the instant (or the record, or
// the range), then the place (longitude, then latitude), then the choices
// (the kind of month, the method, the body, the altitude).
#pragma once

#include "lunisol/base.hpp"
#include "lunisol/result.hpp"
#include "lunisol/dates.hpp"
#include "lunisol/grid.hpp"
#include "lunisol/sky.hpp"
#include "lunisol/chrono.hpp"
