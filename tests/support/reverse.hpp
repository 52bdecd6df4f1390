// Lunisol dates read back into instants, by bisection over the formatter.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "calendar/delta_time.hpp"

namespace lunisol::calendar {

// An instant whose text under `format` (see format_date) is `date`,
// found by bisecting over timestamps and comparing numeric keys read from the
// formatted texts; the first midpoint whose key matches is returned, which can
// lie anywhere inside the matching ten-thousandth of a day.
//
// Only colon-separated dates are read: five fields (year, month, day,
// hundredths, ten-thousandths) or six (the year as "%h:%y" writes it, century
// and year of the century), each a run of decimal digits, the first possibly
// led by "-". The search spans four 365-day years around the date's year,
// counted from 1970 when the format holds "%u" and from 1900 otherwise (as
// format_date counts them), and never reaches past the calendar's
// last instant. A date that no instant
// formats to (day 29 of a 29-day month) is not an error: the search narrows
// until the midpoint meets an end of the window and that midpoint is returned;
// it does not format back to the date.
//
// format, date: owned texts, both consumed (released before returning).
// longitude_deg: degrees east, passed to format_date unchanged.
// Fatal errors: "wrong date format" for a date, or a formatted candidate, of
// other than five or six fields; an integer text that does not read as a
// signed 64-bit integer; and those of format_date.
Timestamp parse_calendar_date(std::string format, std::string date, double longitude_deg);

namespace detail {

// The year of a date text: field 1 of five, or fields 1 and 2 of six joined.
std::int64_t date_year(std::string_view date);

// The date's digits as one number, made to grow with time across negative
// years too: a negative value v becomes year * 10^8 + (|v| mod 10^8).
std::int64_t date_key(std::string_view date);

// (low + high) / 2 rounded toward zero, for any two 64-bit values.
std::int64_t midpoint_toward_zero(std::int64_t low, std::int64_t high);

}  // namespace detail

}  // namespace lunisol::calendar
