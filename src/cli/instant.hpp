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

#include "lunisol/lunisol.hpp"

namespace lunisol::cli {

using Timestamp = std::int64_t;

// How a program reads plain seconds: as a decimal floating-point number
// truncated toward zero and saturated (lunisol), or as a signed 64-bit
// integer (lunigrid).
enum class PlainSeconds : std::uint8_t { Decimal, Integer };

// The instant a text names, absent when it names none. "now" reads the
// clock, which gives 1970-01-01T00:00:00Z when it cannot be read.
std::optional<Timestamp> read_instant(std::string_view text, PlainSeconds plain);

// read_instant, or the fatal error `message`.
Timestamp read_instant_or_fatal(std::string_view text, PlainSeconds plain, std::string_view message);

// The host clock's instant, truncated toward zero.
Timestamp clock_instant();

}  // namespace lunisol::cli
