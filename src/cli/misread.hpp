// A bare number is read as Unix seconds. Where those seconds lie within three
// years of 1970 and the number looks like something else, a coordinate (a
// fraction without an exponent, or within ±180), a year or a YYYYMMDD date, the programs say on
// standard error how they read it and what to type instead; what they print
// and how they exit stay as they are.
#pragma once

#include <optional>
#include <string_view>

#include "api/memory.hpp"
#include "lunisol/lunisol.hpp"

namespace lunisol::cli {

// The line for the text that was read as the instant, without the program's
// name and with its line end: "13.4 is read as 13 seconds after 1970
// (1970-01-01T00:00:13Z); lunisol takes the longitude alone, before the
// instant; @13.4 means these seconds\n". Absent when the text is not a bare
// number, or not one that looks like something else. `program` chooses the
// words about the coordinates it takes.
std::optional<api::Text> misread_line(std::string_view program, std::string_view text, Timestamp instant);

// Writes "<program>: " and the line to standard error, where there is one.
void warn_if_misread(std::string_view text, Timestamp instant);

}  // namespace lunisol::cli
