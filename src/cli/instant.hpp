// Instants as people write them on a command line: every form that
// lunisol::read_instant reads (Unix seconds, @SECONDS, ISO 8601, a date
// alone meaning the observer's local date), "now", the host clock, and the
// calendar's own units (calendar_units.hpp): lunisol dates and months,
// today, tomorrow, yesterday, and steps of days, months and years.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "cli/command_line.hpp"
#include "lunisol/lunisol.hpp"

namespace lunisol::cli {

using Timestamp = std::int64_t;

// The host clock's instant, truncated toward zero; 1970-01-01T00:00:00Z when
// the clock cannot be read.
Timestamp clock_instant();

// How an instant's argument is read besides its longitude.
struct InstantReading {
    InstantRole role = InstantRole::Placed;
    // The months a lunisol date, month or step counts.
    MonthKind kind = MonthKind::Lunar;
    // Where steps without an instant before them ("+3d") count from; the
    // present when absent.
    std::optional<Timestamp> steps_from;
};

// The instant the text names at the longitude: as lunisol::read_instant
// reads it in the role; "now" the clock's, held to the same range; or, for
// a text neither reads, in the calendar's own units. A bare number that
// looks like something else gets its line on standard error (misread.hpp).
Result<Timestamp> read_instant_argument(std::string_view text, double longitude_deg,
                                        InstantRole role = InstantRole::Placed);
Result<Timestamp> read_instant_argument(std::string_view text, double longitude_deg, const InstantReading& reading);

// The same with the present given, which "now", the named days and steps
// from the present then take in place of the clock's.
Result<Timestamp> read_instant_argument(std::string_view text, double longitude_deg, const InstantReading& reading,
                                        Timestamp now);

// read_instant_argument, or the fatal error with its reason.
Timestamp read_instant_or_fatal(std::string_view text, double longitude_deg,
                                InstantRole role = InstantRole::Placed);
Timestamp read_instant_or_fatal(std::string_view text, double longitude_deg, const InstantReading& reading);

// The instant's arguments from positional[first] on: none (absent), one, or
// a date and a time of day as two ("2027-01-07" "12:00", also a lunisol
// date and its time, "0127-03-05" "50:00"), which name one
// instant and come back joined by a blank, as read_instant reads them. An
// argument after them ends the program with the usage that names it.
std::optional<Text> instant_words(const ProgramTexts& texts, const Vector<std::string_view>& positional,
                                  std::size_t first);

}  // namespace lunisol::cli
