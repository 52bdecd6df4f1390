// The month box of lunigrid: date, weekday header, the days in weekday
// columns and the time of day, with today, the date and the time highlighted
// (unless the view asks for plain text).
//
// Every line of the box begins with two blanks and holds W + 1 characters
// between its frame characters. The box is appended to a text, which the
// program writes once its whole output is made.
#pragma once

#include <cstdint>
#include <string_view>

#include "api/memory.hpp"
#include "lunisol/lunisol.hpp"
#include "view.hpp"

namespace lunisol::lunigrid {

inline constexpr std::string_view HIGHLIGHT = "\x1b[91m";
inline constexpr std::string_view RESET = "\x1b[0m";

// The weekday names as the headers of the box and the year show them, one
// blank between two: "So Me Ve Te Ma Ju Sa Lu".
api::Text weekday_header(MonthKind mode);

// "  +", W + 1 hyphens, "+", line end.
void append_border(api::Text& out, std::int32_t width);

// "  | label <gap blanks> value | " and a line end: the label on the left, the
// value on the right, the gap chosen by the caller so that a value of its
// ordinary width fills the line.
void append_labelled_line(api::Text& out, std::string_view label, std::int32_t gap, std::string_view value);

// The same with the gap that ends the value at the line's right edge, for a
// value without escapes: "  | Sunrise           34:06 | ".
void append_value_line(api::Text& out, std::int32_t width, std::string_view label, std::string_view value);

// Puts the text beside the box, after the frame of the line just appended:
// "  | Sunrise           33:55 | 08:08 CET".
void append_beside(api::Text& out, std::string_view text);

// The whole box, from the empty line that opens it to the border under the
// time line.
void append_month_grid(api::Text& out, const MonthView& view);

}  // namespace lunisol::lunigrid
