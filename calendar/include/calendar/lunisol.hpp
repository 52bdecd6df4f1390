// The lunisol calendar: where an instant falls for an observer at a given
// longitude, as a date record, and the record written through a template of
// two-character specifiers.
//
// A day runs from one local solar midnight to the next. A month begins on the
// day of a new moon, or in solar months on the day of an equinox or solstice
// (four months a year). A year begins with the first month that begins on or
// after the day of the December solstice, numbered from 1900 (or from 1970).
// Counting starts at the day of the first new moon after 1 January of the
// latest of six reference years (1970, 1957, 1938, 1900, 1699, 1623) that
// lies before the instant.
//
// The calls here end the program through the fatal-error report on an
// instant the calendar does not place; lunisol/lunisol.hpp has the checked
// forms for other programs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/delta_time.hpp"
#include "calendar/seasons.hpp"
#include "lunisol/lunisol.hpp"

namespace lunisol::calendar {

using lunisol::CalendarDate;
using lunisol::DateName;
using lunisol::MonthKind;

// The first instant the calendar places at the longitude: the start of its
// oldest epoch, the solar midnight that begins the day of the first new moon
// of 1623.
Timestamp first_placed_instant(double longitude_deg);

// 1623-01-03T00:00:00Z: the calendar places it and every later instant up to
// END_OF_PLACED_RANGE at every longitude (the first placed instant
// lies between 1622-12-30 and 1623-01-01T04:00Z).
inline constexpr Timestamp PLACED_EVERYWHERE_FROM = -10950076800;

// 1622-12-30T00:00:00Z: no longitude places an instant before it (the
// earliest first placed instant, in the far west, is 1622-12-30T12:00Z).
inline constexpr Timestamp PLACED_NOWHERE_BEFORE = -10950422400;

// The start of the epoch of a reference year, the year that begins at
// year_start (1 January of 1970, 1957, 1938, 1900, 1699 or 1623, Unix
// seconds): the solar midnight at the longitude that begins the day of the
// first new moon after year_start. The count of that epoch writes day 00 of
// month 00 from the second after it (from it, for the oldest epoch).
Timestamp reference_epoch_start(Timestamp year_start, double longitude_deg);

// The day start the calendar's date of the instant counts its time of day
// from: the midnight m of the instant's local mean date (solar_midnight),
// moved to m - 1 day when m lies after the instant, to m + 1 day when it lies
// a day or more before it. So it lies in (instant - 1 day, instant]; within
// minutes of mean midnight it need not be the midnight of the instant's own
// local mean date.
Timestamp day_start(Timestamp timestamp, double longitude_deg);

// A number as the date's fields are written: at least two digits, a leading
// zero for one, and a "-" before the digits of a negative value.
void append_two_digits(std::string& out, std::int64_t value);

// Whether the format counts its years from 1970 ("%u" anywhere in it), not
// from 1900.
bool counts_years_from_1970(std::string_view format);

// The record of the instant (Unix seconds, UT) at the longitude (degrees
// east) in the kind of month. A longitude outside [-180, 180] or NaN is the
// fatal error "longitude outside [-180, 180]"; an instant before
// first_placed_instant "too far back in time"; one at or after
// END_OF_PLACED_RANGE "too far ahead in time".
CalendarDate date_at(Timestamp timestamp, double longitude_deg, MonthKind kind);

// The format written for the instant: the record in solar months when the
// format holds "%s", in lunar months otherwise (see lunisol::format_date).
// Fatal errors as date_at.
std::string format_date(std::string_view format, Timestamp timestamp, double longitude_deg);

// The new moon (Unix seconds, UT) that fixes the epoch whose count writes the
// instant's date at the longitude: the first after 1 January of its
// reference year. Fatal errors as date_at's for the instant.
Timestamp counting_new_moon(Timestamp timestamp, double longitude_deg);

// The first instant of the next month after the record's (the first instant
// of a day 0, which at an epoch's start can be a month 0 of the same year
// again), and of the next year (the first instant of day 0 of month 0 of
// another year number). Seconds UT; they may lie past
// END_OF_PLACED_RANGE, where no date is given.
Timestamp next_month_start(const CalendarDate& date);
Timestamp next_year_start(const CalendarDate& date);

// The records, each at its first instant, of the months that begin at an
// instant s with from <= s < to, in time order; the instants before the
// first one placed hold none, nor do those from END_OF_PLACED_RANGE
// on. The longitude's fatal error as date_at's.
std::vector<CalendarDate> month_records_between(Timestamp from, Timestamp to, double longitude_deg, MonthKind kind);

// The first instant that the calendar writes with the date at the longitude
// (with a time of day, the first it writes with that time), the earlier one
// where it writes the date on two days; absent when it never writes it.
// The longitude's fatal error as date_at's.
std::optional<Timestamp> instant_of(const DateName& date, double longitude_deg, MonthKind kind);

namespace detail {

// The counting start: the solar midnight that begins day 00 of month 00 of
// the epoch's year, the new moon that fixes it, and the instants the epoch
// places: from its start (the oldest epoch) or the second after it, up to
// the start of the next epoch.
struct Epoch {
    Timestamp start;
    Timestamp new_moon;
    double lunation;  // of that new moon, counted from 6 January 2000
    // The first boundaries after the start: the next new moon, the first
    // March equinox and the first December solstice.
    Timestamp next_new_moon = 0;
    Timestamp first_march_equinox = 0;
    Timestamp first_december_solstice = 0;
    std::size_t index = 0;  // 0 for 1970, up to 5 for 1623
    Timestamp first = 0;
    Timestamp last = 0;
};

inline constexpr std::size_t EPOCH_COUNT = 6;

// Where a day stands, counted from its epoch. A day is counted by the
// number of whole days from the epoch start to its midnight; the month's
// first day, the next month's and the year's are such counts too.
struct DayCount {
    std::int64_t elapsed_years;
    std::int32_t month_index;
    std::int32_t day_index;
    std::int64_t day = 0;
    std::int64_t month_first_day = 0;
    std::int64_t next_month_first_day = 0;
    std::int64_t year_first_day = 0;
};

// The epoch of the reference year that begins at year_start (1 January of
// 1970, 1957, 1938, 1900, 1699 or 1623): the first new moon after it and the
// solar midnight at the longitude that begins that new moon's day.
Epoch reference_epoch(Timestamp year_start, double longitude_deg);

// The epoch of reference year `index` (0 for 1970, up to 5 for 1623) at the
// longitude, with the instants it places.
Epoch epoch_by_index(std::size_t index, double longitude_deg);

// The latest reference epoch whose start lies before the instant (the oldest
// one also at its start); the fatal error "too far back in time" before it.
Epoch find_epoch(Timestamp timestamp, double longitude_deg);

// The day count of the day that begins at `start_of_day`.
DayCount count_days(const Epoch& epoch, Timestamp start_of_day, bool solar_months);

}  // namespace detail

}  // namespace lunisol::calendar
