// Dates and instants: where an instant falls in the calendar, the instant
// of a date, the months of a range, and reading and writing dates, instants
// and places.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lunisol/base.hpp"
#include "lunisol/result.hpp"

namespace lunisol {

// The names of one version of the interface: a program built against
// another major version does not link with this one.
inline namespace v0 {

// Where an instant falls in the calendar, for one longitude and kind of
// month: what date_at answers. Every instant is in Unix seconds, UT.
struct CalendarDate {
    // The arguments it was computed for.
    Timestamp instant = 0;
    double longitude_deg = 0;
    MonthKind kind = MonthKind::Lunar;

    // Years from 1900 (the year that begins around the December solstice of
    // 2026 is 127), negative before 1900: from -277 (1623) to 1100, and 1101
    // in solar months from the December solstice of 3000 on; the same year
    // counted from 1970, always year - 70.
    std::int64_t year = 0;
    std::int64_t year_since_1970 = 0;
    // Month within the year, from 0: up to 12 lunar, up to 3 solar.
    std::int32_t month = 0;
    // Day within the month, from 0 to days_in_month - 1.
    std::int32_t day = 0;

    // The time of day: ten-thousandths of a day since day_start, 0 to 9999
    // (the text "43:09" is 4309), and the whole seconds since day_start, 0 to
    // 86399. Within minutes of local mean midnight day_start can move by the
    // daily change of the equation of time (up to about 30 s), so on a few
    // days a year the first second of a date is 00:01 to 00:03, or the last
    // second before it is short of 99:99.
    std::int32_t ten_thousandths = 0;
    std::int64_t seconds_into_day = 0;

    // The solar midnight the time of day is counted from, in
    // (instant - 1 day, instant], and the first instant after the instant at
    // which the calendar writes another date (it may lie past
    // LAST_PLACED_INSTANT).
    Timestamp day_start = 0;
    Timestamp next_day_start = 0;

    // The first instant of day 0 of this month; the month's number of days;
    // the first instant of day 0 of month 0 of this year. A lunar month has
    // 29 or 30 days (31 for an epoch's first month at longitudes near -180),
    // a solar month 88 to 94; an epoch's first month, and a month that a
    // later epoch's start cuts short, can be shorter. Where an epoch's first
    // days were already written by the older count, the first instants are
    // those the older count wrote.
    Timestamp month_start = 0;
    std::int32_t days_in_month = 0;
    Timestamp year_start = 0;
};

// The calls that take a record and answer a Result refuse, with NoSuchDate
// and a reason naming the field, one whose year lies outside [-300, 1200],
// whose year_since_1970 is not year - 70, month outside [0, 12],
// days_in_month outside [1, 128], day outside [0, days_in_month - 1],
// ten_thousandths outside [0, 9999], seconds_into_day outside [0, 86399], or
// day_start other than instant - seconds_into_day: no record of date_at's
// does.

// A date as the calendar writes it: year from 1900, month and day from 0,
// and optionally a time of day in ten-thousandths (0 to 9999).
struct DateName {
    std::int64_t year = 0;
    std::int32_t month = 0;
    std::int32_t day = 0;
    std::optional<std::int32_t> ten_thousandths;
};

// A proleptic Gregorian calendar date: month 1 to 12, day 1 to 31.
struct GregorianDate {
    std::int64_t year = 0;
    std::int32_t month = 0;
    std::int32_t day = 0;
};

// An instant's place in its UTC day: the proleptic Gregorian date and the
// seconds gone since its midnight, 0 to 86399.
struct UtcTime {
    GregorianDate date;
    std::int32_t seconds_of_day = 0;
};

// The first day of a month.
struct MonthStart {
    Timestamp instant = 0;  // the first instant of its day 0
    std::int64_t year = 0;  // from 1900
    std::int32_t month = 0;
    std::int32_t days_in_month = 0;
    GregorianDate gregorian_date;  // of its day 0, as gregorian_date gives it
    // The reference year of the count that writes it (1623, 1699, 1900,
    // 1938, 1957 or 1970): where one epoch hands over to the next, two
    // counts write the first days of the same month.
    std::int32_t epoch_year = 0;
};

// Equal records hold equal fields; doubles compare as doubles (a NaN
// longitude is equal to nothing).
[[nodiscard]] LUNISOL_API bool operator==(const CalendarDate& a, const CalendarDate& b);
[[nodiscard]] LUNISOL_API bool operator==(const DateName& a, const DateName& b);
[[nodiscard]] LUNISOL_API bool operator==(const GregorianDate& a, const GregorianDate& b);
[[nodiscard]] LUNISOL_API bool operator==(const UtcTime& a, const UtcTime& b);
[[nodiscard]] LUNISOL_API bool operator==(const MonthStart& a, const MonthStart& b);
[[nodiscard]] inline bool operator!=(const CalendarDate& a, const CalendarDate& b) { return !(a == b); }
[[nodiscard]] inline bool operator!=(const DateName& a, const DateName& b) { return !(a == b); }
[[nodiscard]] inline bool operator!=(const GregorianDate& a, const GregorianDate& b) { return !(a == b); }
[[nodiscard]] inline bool operator!=(const UtcTime& a, const UtcTime& b) { return !(a == b); }
[[nodiscard]] inline bool operator!=(const MonthStart& a, const MonthStart& b) { return !(a == b); }

// ---------------------------------------------------------------------------
// Dates of instants, and instants of dates.

// The first instant the calendar places at the longitude (degrees east): the
// solar midnight that begins the day of the first new moon of 1623
// (1623-01-01T03:48:45Z in UT), in Unix seconds UT: from 1622-12-30 in the
// far west to 1623-01-01 in the east. It writes day 0 of month 0 of year
// -277.
// Errors: InvalidLongitude.
[[nodiscard]] LUNISOL_API Result<Timestamp> first_placed_instant(double longitude_deg);

// Where the instant (Unix seconds, UT) falls at the longitude (degrees
// east), counting months of the kind: the date, the time of day and the
// bounds of its day, month and year.
// Errors, checked in this order: InvalidLongitude; InstantBeforeRange before
// first_placed_instant(longitude_deg); InstantAfterRange after
// LAST_PLACED_INSTANT.
[[nodiscard]] LUNISOL_API Result<CalendarDate> date_at(Timestamp instant, double longitude_deg,
                                                       MonthKind kind = MonthKind::Lunar);

// The first instant of the month after the record's, and of the next year
// (day 0 of month 0 of another year number), in Unix seconds UT; either may
// lie past LAST_PLACED_INSTANT, where the calendar writes no date. At an
// epoch's start the next month can be a month 0 of the same year again.
// The record is read for its instant, longitude and kind, as date_at made
// it.
// Errors: those of date_at for the record's instant and longitude, then
// NoSuchDate for a record date_at cannot have made (see CalendarDate).
[[nodiscard]] LUNISOL_API Result<Timestamp> next_month_start(const CalendarDate& date);
[[nodiscard]] LUNISOL_API Result<Timestamp> next_year_start(const CalendarDate& date);

// The record of the first instant of every month of the record's year, in
// order: from month 0 to the last month counted with the same year number,
// up to LAST_PLACED_INSTANT. 12 or 13 lunar months, or 4 solar ones, but
// one more or fewer where an epoch hands over to the next. The record is
// read for its instant, longitude and kind.
// Errors: those of date_at for the record's instant and longitude, then
// NoSuchDate for a record date_at cannot have made (see CalendarDate).
[[nodiscard]] LUNISOL_API Result<std::vector<CalendarDate>> months_of_year(const CalendarDate& date);

// The proleptic Gregorian date, in mean local time at the record's
// longitude, of the middle of the record's day: half a day after its
// day_start. Any record is accepted; one that date_at did not make gives
// some date, without ending the process.
[[nodiscard]] LUNISOL_API GregorianDate gregorian_date(const CalendarDate& date);

// The proleptic Gregorian date of the instant (Unix seconds, UT) in mean
// local time at the longitude (degrees east), for any instant.
// Errors: InvalidLongitude.
[[nodiscard]] LUNISOL_API Result<GregorianDate> local_mean_date(Timestamp instant, double longitude_deg);

// The first instant (Unix seconds, UT) that the calendar writes with the
// date at the longitude (degrees east), counting months of the kind: the
// first second of the date, or with a time of day the first second written
// with that date and time. Where the calendar writes the date on two days
// (at an epoch's start), the earlier. The instant lies between
// first_placed_instant and LAST_PLACED_INSTANT, and date_at of it gives the
// date (and time) back.
// Errors: InvalidLongitude; NoSuchDate when the calendar never writes the
// date there (day 29 of a 29-day month, a month the year does not have, a
// year the calendar does not reach, a field out of its range) or never
// writes that time on it (00:00 on a day whose first second is 00:01).
[[nodiscard]] LUNISOL_API Result<Timestamp> instant_of(const DateName& date, double longitude_deg,
                                                       MonthKind kind = MonthKind::Lunar);

// The same for a date written as the lunisol program writes it (read_date).
// Errors: InvalidLongitude; UnreadableDate for a text read_date does not
// read; NoSuchDate.
[[nodiscard]] LUNISOL_API Result<Timestamp> instant_of(std::string_view date_text, double longitude_deg,
                                                       MonthKind kind = MonthKind::Lunar);

// ---------------------------------------------------------------------------
// Dates of many instants.

// Arrays to write the dates of many instants into, one a field of
// CalendarDate that changes from instant to instant, each with room for one
// entry an instant; a field whose pointer is null is not written.
struct DateColumns {
    Timestamp* instant = nullptr;
    std::int64_t* year = nullptr;
    std::int64_t* year_since_1970 = nullptr;
    std::int32_t* month = nullptr;
    std::int32_t* day = nullptr;
    std::int32_t* ten_thousandths = nullptr;
    std::int64_t* seconds_into_day = nullptr;
    Timestamp* day_start = nullptr;
    Timestamp* next_day_start = nullptr;
    Timestamp* month_start = nullptr;
    std::int32_t* days_in_month = nullptr;
    Timestamp* year_start = nullptr;
};

// What dates_at wrote into columns: the dates of instants 0 to written - 1;
// where it stopped short of the last instant, the error of the instant at
// index `written`, as date_at reports it for that instant.
struct DatesWritten {
    std::size_t written = 0;
    std::optional<Error> error;
};

// The records of `count` instants (Unix seconds, UT) from `instants` on, at
// one longitude (degrees east), counting months of the kind: element i is
// date_at's record of instants[i], field for field. The instants may come in
// any order; those close to one another (sorted, or clustered within days)
// are placed fastest, for the instants of one day share all their fields but
// the instant and the time of day, and are not placed again.
// Errors: InvalidLongitude; then the first instant, in their order, that
// date_at refuses: its code as date_at gives it, the reason date_at's led by
// "instants[i]: " (i its index). No records then.
[[nodiscard]] LUNISOL_API Result<std::vector<CalendarDate>> dates_at(const Timestamp* instants, std::size_t count,
                                                                     double longitude_deg,
                                                                     MonthKind kind = MonthKind::Lunar);
[[nodiscard]] inline Result<std::vector<CalendarDate>> dates_at(const std::vector<Timestamp>& instants,
                                                                double longitude_deg,
                                                                MonthKind kind = MonthKind::Lunar) {
    return dates_at(instants.data(), instants.size(), longitude_deg, kind);
}

// The same written into columns, without records: entry i of every column
// given gets that field of instants[i]'s record. The instants are placed in
// order; at an instant date_at refuses, the dates before it stay written and
// the answer tells which one stopped it and why (date_at's error, without
// the index in the reason). With an invalid longitude nothing is written.
[[nodiscard]] LUNISOL_API DatesWritten dates_at(const Timestamp* instants, std::size_t count, double longitude_deg,
                                                MonthKind kind, const DateColumns& columns);

// ---------------------------------------------------------------------------
// Texts.

// The record written through a format of specifiers:
//   %x  the instant in Unix seconds
//   %h  the year's hundreds        %y  the year modulo 100
//   %m  the month                  %d  the day
//   %c  hundredths of the day      %b  the next two decimals (ten-thousandths modulo 100)
//   %u  in place of %y: years from 1970 (and every year field of the format counts from 1970)
//   %s  in place of %m: the month (of the record's own kind)
// All but %x are at least two digits, zero-padded. A negative year is written
// as its magnitude, with one "-" at the very start of the text when the format
// holds %h, %y or %u. Any other byte, "%" followed by anything else included,
// stays as it is; there is no escape ("%%y" is "%" and the year digits). So
// "%h%y-%m-%d %c:%b" gives "0123-11-01 97:39" for the record of 1700000000
// at 13.4, as the lunisol program prints it. Any format and any record are
// accepted; nothing is computed again.
[[nodiscard]] LUNISOL_API std::string format_date(std::string_view format, const CalendarDate& date);

// The format written for the instant (Unix seconds, UT) at the longitude
// (degrees east): the record of date_at, in solar months when the format
// holds "%s" and in lunar months otherwise, written as above.
// Errors: those of date_at.
[[nodiscard]] LUNISOL_API Result<std::string> format_date(std::string_view format, Timestamp instant,
                                                          double longitude_deg);

// A date as the lunisol program writes it: "0127-03-00" or "-0001-11-28",
// optionally followed by one blank and a time of day ("0127-03-00 50:00").
// The year is four digits or more (up to twelve), with no leading zero past
// four, and "-" before a negative year; every other field is two digits.
// Nothing else is read: no blanks around, no "+". Whether the calendar
// writes the date is not asked (see instant_of).
// Errors: UnreadableDate.
[[nodiscard]] LUNISOL_API Result<DateName> read_date(std::string_view text);

// The date as read_date reads it: "0127-03-00", or "0127-03-00 50:00" with a
// time of day. Fields the calendar never writes are written as numbers all
// the same: a negative month as "-01", a time of day outside 0 to 9999 as
// its whole number of ten-thousandths ("0127-03-00 12345").
[[nodiscard]] LUNISOL_API std::string write_date(const DateName& date);

// The instant in ISO 8601 UTC, "2027-01-06T23:12:34Z" (Unix seconds, any
// value; years outside 0 to 9999 with their sign and all their digits), and
// the Gregorian date alone, "2027-01-07".
[[nodiscard]] LUNISOL_API std::string utc_text(Timestamp instant);
[[nodiscard]] LUNISOL_API std::string gregorian_text(const GregorianDate& date);

// The UTC date and time of day of the instant (Unix seconds, any value).
[[nodiscard]] LUNISOL_API UtcTime utc_time(Timestamp instant);

// The proleptic Gregorian date `days` days after the date (before it for a
// negative count). The date need not be one: its day is counted on from
// the first of its month (day 32 of January is 1 February, day 0 the last
// of December), a month outside 1 to 12 is taken at the nearer end. Years
// beyond 10^12 either way and counts beyond 10^15 are taken at those
// bounds.
[[nodiscard]] LUNISOL_API GregorianDate add_days(const GregorianDate& date, std::int64_t days);

// A longitude (degrees east) or a latitude (degrees north) written in the
// programs' number syntax: an optional "+" or "-", then decimal digits with
// an optional "." (digits on one side of it at least) and an optional
// exponent ("e" or "E", an optional sign, digits), or one of the words inf,
// infinity and nan in any letter case; no blanks. The reasons give the text
// as it was given: "longitude \"abc\" is not a number of degrees in [-180,
// 180]", "longitude 200 is not a number of degrees in [-180, 180]".
// Errors: InvalidLongitude (InvalidLatitude) for any other text, and for a
// number that is not finite or lies outside [-180, 180] ([-90, 90]).
[[nodiscard]] LUNISOL_API Result<double> read_longitude(std::string_view text);
[[nodiscard]] LUNISOL_API Result<double> read_latitude(std::string_view text);

// What an instant read from a text is for (read_instant): what a date
// without a time of day stands for, and where the instant may lie.
enum class InstantRole : std::uint8_t {
    // An instant to place. A date alone is its local mean noon at the
    // longitude, to the second, so that date_at gives the lunisol day that
    // covers most of that date. The instant lies from
    // first_placed_instant(longitude) to LAST_PLACED_INSTANT.
    Placed,
    // An end of a range [from, to). A date alone is the first instant of its
    // lunisol day, the first at which the calendar writes the date of the
    // day of its local mean noon, so that a range of two dates holds the
    // whole local dates from the first up to the second, the second
    // excluded, and a month begins in it exactly when gregorian_date gives
    // its day 0 a date from the first up to the second; the date after the
    // last one the calendar reaches is END_OF_PLACED_RANGE. The instant lies
    // from 1622-12-30T00:00:00Z (-10950422400) to END_OF_PLACED_RANGE, where
    // phases_between takes the ends of its range.
    RangeEnd,
};

// The instant (Unix seconds, UT) that a text names for an observer at the
// longitude (degrees east), as the programs read their instants:
//   - Unix seconds in the number syntax of read_longitude ("1700000000",
//     "1.7e9", "-86400.5"), the fraction cut off toward zero, beyond the
//     64-bit range its nearest limit, nan 0; or "@" and such seconds
//     ("@1700000000");
//   - ISO 8601, proleptic Gregorian, four-digit years: a date and a time
//     "2027-01-07T12:00" or "2027-01-07T12:00:30" (a fraction of the second
//     is dropped), in UTC, or followed by "Z" or an offset "+01:00", "-0530",
//     "+01"; "T" may also be "t" or one blank, "Z" also "z";
//   - an ISO 8601 date alone, "2027-01-07": not its midnight UTC but the
//     observer's local mean date at the longitude, read as the role says.
//     At -74.01 (New York) it is, as Placed, 2027-01-07T16:56:02Z.
// Errors, in this order: InvalidLongitude; UnreadableDate for any other
// text; InstantBeforeRange and InstantAfterRange for an instant outside the
// role's range. The reasons give the text as it was given: "3001-01-01 lies
// after the last instant placed (3000-12-31T23:59:59Z)".
[[nodiscard]] LUNISOL_API Result<Timestamp> read_instant(std::string_view text, double longitude_deg,
                                                         InstantRole role = InstantRole::Placed);


// ---------------------------------------------------------------------------
// The months of a range.

// The months that begin at an instant s with from <= s < to (Unix seconds,
// UT) at the longitude (degrees east), counting months of the kind, in time
// order; each is the first instant of a day 0, with the year, month and
// length that date_at gives there. year_starts gives those of month 0 alone.
// from must be a placed instant and to one too or END_OF_PLACED_RANGE, with
// from <= to; an empty range gives no months, the empty range
// [END_OF_PLACED_RANGE, END_OF_PLACED_RANGE) included. The whole calendar, from
// first_placed_instant to END_OF_PLACED_RANGE, has some 17000 lunar months.
// Errors: InvalidLongitude; InstantBeforeRange and InstantAfterRange for
// either end; ReversedRange when to < from.
[[nodiscard]] LUNISOL_API Result<std::vector<MonthStart>> month_starts_between(Timestamp from, Timestamp to,
                                                                       double longitude_deg,
                                                                       MonthKind kind = MonthKind::Lunar);
[[nodiscard]] LUNISOL_API Result<std::vector<MonthStart>> year_starts_between(Timestamp from, Timestamp to,
                                                                      double longitude_deg,
                                                                      MonthKind kind = MonthKind::Lunar);

}  // namespace v0

}  // namespace lunisol
