// Instants as people write them on a command line:
//   - Unix seconds, in the program's own syntax (see PlainSeconds);
//   - "@" and Unix seconds in that syntax, "@1700000000";
//   - "now", the host clock;
//   - ISO 8601, proleptic Gregorian, years 1623 to 3000: a date
//     "2027-01-07" (its midnight UTC), or a date and a time "T12:00" or
//     "T12:00:30" (a fraction of the second is dropped), in UTC or followed
//     by "Z" or an offset "+01:00", "-0530", "+01". "T" may also be "t" or
//     one blank, "Z" also "z".
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "calendar/civil.hpp"
#include "lunisol/lunisol.hpp"

namespace lunisol::cli {

using Timestamp = std::int64_t;

// How a program reads plain seconds: as a decimal floating-point number
// truncated toward zero and saturated (lunisol), or as a signed 64-bit
// integer (lunigrid).
enum class PlainSeconds : std::uint8_t { Decimal, Integer };

// The instant of an ISO 8601 text, absent for any other text (see
// calendar/civil.hpp).
using calendar::read_iso8601;

// The instant a text names, absent when it names none. "now" reads the
// clock, which gives 1970-01-01T00:00:00Z when it cannot be read.
std::optional<Timestamp> read_instant(std::string_view text, PlainSeconds plain);

// read_instant, or the fatal error `message`.
Timestamp read_instant_or_fatal(std::string_view text, PlainSeconds plain, std::string_view message);

// The host clock's instant, truncated toward zero.
Timestamp clock_instant();

// A lunisol date as lunisol writes it: the year, at least four digits and
// zero-padded to four only, led by "-" for a year before 1900 ("0127",
// "-0001", "12345"), then "-", the month, "-" and
// the day, two digits each; optionally a blank and the time of day,
// "CC:BB". Absent for any other text. Whether the calendar writes the date is
// not checked here.
std::optional<DateName> read_date_name(std::string_view text);

}  // namespace lunisol::cli
