// The lunisol calendar: where an instant falls for an observer at a given
// longitude, written through a template of two-character specifiers.
//
// A day runs from one local solar midnight to the next. A month begins on the
// day of a new moon, or with "%s" in the format on the day of an equinox or
// solstice (four months a year). A year begins with the first month that
// begins on or after the day of the December solstice, numbered from 1900, or
// from 1970 with "%u" in the format. Counting starts at the day of the first
// new moon after 1 January of the latest of six reference years (1970, 1957,
// 1938, 1900, 1699, 1623) that lies before the instant.
#pragma once

#include <cstdint>
#include <string_view>

#include "api/memory.hpp"
#include "calendar/delta_time.hpp"
#include "calendar/seasons.hpp"

namespace lunisol::calendar {

// The first instant the calendar does not place (3001-01-01T00:00:00Z): past
// the years for which the season and lunation series are published, and where
// the lunation estimates lose their margin.
inline constexpr Timestamp FIRST_INSTANT_TOO_FAR_AHEAD = 32535216000;

// The first instant the calendar places at the longitude: the start of its
// oldest epoch, the solar midnight that begins the day of the first new moon
// of 1623.
Timestamp first_placed_instant(double longitude_deg);

// The format with every specifier replaced:
//   %x  the instant in seconds, plain decimal
//   %h  the year number's hundreds      %u, %y  the year number modulo 100
//   %m, %s  the month index             %d  the day index
//   %c  hundredths of the day since its solar midnight
//   %b  the next two decimals (ten-thousandths of the day, modulo 100)
// All but %x are at least two digits, zero-padded. A negative year is
// written as its absolute value, with one "-" at the very start of the text
// when the format holds %h, %y or %u. Nothing escapes a "%": "%%y" is a
// percent sign and the year digits; "%q" stays as it is.
//
// timestamp: Unix seconds, UT. longitude_deg: degrees east, unchecked.
// An instant before the oldest epoch (early 1623) is the fatal error "too far
// back in time"; one at or after FIRST_INSTANT_TOO_FAR_AHEAD is the fatal
// error "too far ahead in time".
api::Text format_calendar_date(std::string_view format, Timestamp timestamp, double longitude_deg);

namespace detail {

// The counting start: the solar midnight that begins day 00 of month 00 of
// the epoch's year, and the new moon that fixes it.
struct Epoch {
    Timestamp start;
    Timestamp new_moon;
    double lunation;  // of that new moon, counted from 6 January 2000
};

// Where the day of an instant stands, counted from its epoch.
struct DayCount {
    std::int64_t elapsed_years;
    std::int32_t month_index;
    std::int32_t day_index;
};

struct DateFlags {
    bool year_origin_1970;  // "%u" in the format
    bool solar_months;      // "%s" in the format
};

DateFlags date_flags(std::string_view format);

// The first event of the kind later than u: the one of u's year, or else the
// one of the year after.
Timestamp next_season_event(SeasonEvent event, Timestamp u);

// The epoch of the reference year that begins at year_start (1 January of
// 1970, 1957, 1938, 1900, 1699 or 1623): the first new moon after it and the
// solar midnight at the longitude that begins that new moon's day.
Epoch reference_epoch(Timestamp year_start, double longitude_deg);

// The latest reference epoch whose start lies before the instant (the oldest
// one also at its start); the fatal error "too far back in time" before it.
Epoch find_epoch(Timestamp timestamp, double longitude_deg);

// The solar midnight that begins the local solar day of the instant.
Timestamp day_start(Timestamp timestamp, double longitude_deg);

// The day count of the day that begins at `start_of_day`.
DayCount count_days(const Epoch& epoch, Timestamp start_of_day, bool solar_months);

// The text of the format for a counted day: every specifier replaced, and
// the sign of a negative year.
api::Text write_date(std::string_view format, Timestamp timestamp, const Epoch& epoch, Timestamp start_of_day,
                     const DayCount& count, const DateFlags& flags);

}  // namespace detail

}  // namespace lunisol::calendar
