// The month box of lunigrid: date, weekday header, the days in weekday
// columns and the time of day, with today, the date and the time highlighted
// (unless the view asks for plain text).
//
// Every line of the box begins with two blanks and holds W + 1 characters
// between its frame characters. Each piece goes to standard output with a
// write of its own, in the order it is built.
#pragma once

#include <cstdint>
#include <string_view>

#include "view.hpp"

namespace lunisol::lunigrid {

inline constexpr std::string_view HIGHLIGHT = "\x1b[91m";
inline constexpr std::string_view RESET = "\x1b[0m";

// "  +", W + 1 hyphens, "+", line end.
void write_border(std::int32_t width);

// "  | label <gap blanks> value | " and a line end: the label on the left, the
// value on the right, the gap chosen by the caller so that a value of its
// ordinary width fills the line.
void write_labelled_line(std::string_view label, std::int32_t gap, std::string_view value);

// The whole box, from the empty line that opens it to the border under the
// time line.
void print_month_grid(const MonthView& view);

}  // namespace lunisol::lunigrid
