// The lunisol calendar for other programs: checked calls that answer with a
// value or a reason, and never end the calling process.
//
// The calendar is computed from the sky for one longitude:
//   - a day runs from one local solar midnight to the next; days are numbered
//     from 0 within their month;
//   - a lunar month begins on the day of a new moon (29 or 30 days); a solar
//     month begins on the day of an equinox or solstice (four a year);
//   - a year begins with the first month that begins on or after the day of
//     the December solstice, numbered from 1900: year 127 begins in early
//     January 2027, years before 1900 are negative;
//   - the time of day is the fraction of the day gone since its solar
//     midnight, in ten-thousandths ("50:00" is half the day).
// Counting starts afresh at six reference epochs (the day of the first new
// moon of 1623, 1699, 1900, 1938, 1957 and 1970). Just before each epoch's
// start the older count has already written some dates of the new count's
// first month, so around those six seams a date can stand on two days.
//
// Units and scales, everywhere below:
//   - an instant (Timestamp) is a count of Unix seconds, Universal Time, every
//     day 86400 seconds;
//   - longitudes are degrees east of Greenwich in [-180, 180], latitudes
//     degrees north in [-90, 90], both finite;
//   - the calendar places the instants from the start of its oldest epoch
//     (a solar midnight from 1622-12-30 to 1623-01-01, before the new moon
//     of 1623-01-01T03:48Z; the exact second depends on the longitude, see
//     first_placed_instant) up to LAST_PLACED_INSTANT (3000-12-31T23:59:59Z).
//
// Every call checks its arguments first and reports a failure as an Error
// with a code and a reason written for people; no input ends the calling
// process or throws. The one failure that can still end the process is
// exhausted memory inside the calendar: it then writes its allocation report
// ("Error: Could not allocate") to standard error and exits with code 200, as
// the programs do. The std::string and std::vector handed back are allocated
// as the standard library does (std::bad_alloc when that fails).
//
// Every call is a pure function of its arguments: nothing is read from files
// or kept between calls, and calls may run on several threads at once.
//
// The astronomy is evaluated in IEEE 754 double arithmetic in a fixed order
// (no fused multiply-adds): compile code that includes this header with
// -ffp-contract=off, as the CMake and pkg-config packages do.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace lunisol {

// Unix seconds, UT.
using Timestamp = std::int64_t;

// 3000-12-31T23:59:59Z, the last instant the calendar places.
inline constexpr Timestamp LAST_PLACED_INSTANT = 32535215999;

// How months are counted: from new moon to new moon, or from one equinox or
// solstice to the next.
enum class MonthKind : std::uint8_t { Lunar, Solar };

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

// The kinds of the day's events.
enum class EventKind : std::uint8_t {
    Current,                  // the instant asked for
    Equinox,                  // the March or September equinox
    Solstice,                 // the June or December solstice
    NewMoon,
    FirstQuarter,
    FullMoon,
    LastQuarter,
    Moonrise,                 // found for the day itself
    MoonriseFromNextDay,      // found from the instant one day later
    MoonriseFromPreviousDay,  // found from the instant one day earlier
    Moonset,                  // however found
    Sunrise,
    Sunset,
};

// A stable lower-case name of each kind, for data formats: "current",
// "equinox", "solstice", "new_moon", "first_quarter", "full_moon",
// "last_quarter", "moonrise", "moonrise_next_day", "moonrise_previous_day",
// "moonset", "sunrise", "sunset"; "unknown" for a value outside the enum.
std::string_view event_kind_name(EventKind kind);

struct DayEvent {
    Timestamp instant = 0;
    EventKind kind = EventKind::Current;
};

// The first day of a month.
struct MonthStart {
    Timestamp instant = 0;  // the first instant of its day 0
    std::int64_t year = 0;  // from 1900
    std::int32_t month = 0;
    std::int32_t days_in_month = 0;
};

enum class ErrorCode : std::uint8_t {
    InstantBeforeRange,   // before the first instant placed at the longitude
    InstantAfterRange,    // after LAST_PLACED_INSTANT
    InvalidLongitude,     // not finite, or outside [-180, 180]
    InvalidLatitude,      // not finite, or outside [-90, 90]
    UnreadableDate,       // a date text not of the form the calendar writes
    NoSuchDate,           // a date, or a time of that date, that the calendar never writes
    ReversedRange,        // an end of a range before its start
};

struct Error {
    ErrorCode code = ErrorCode::UnreadableDate;
    // For people, one line of printable ASCII, such as "longitude 540 is
    // not a finite number of degrees in [-180, 180]"; a date text is quoted
    // with any other byte as \xNN and cut after 40 bytes.
    std::string reason;
};

// A stable lower-case name of each code, for data formats and other
// languages: "instant_before_range", "instant_after_range",
// "invalid_longitude", "invalid_latitude", "unreadable_date", "no_such_date",
// "reversed_range".
std::string_view error_code_name(ErrorCode code);

// A value or the Error that took its place. Like std::optional, the value
// may be read only when ok() holds, and the error only when it does not.
template <typename T>
class Result {
public:
    Result(T value) : content_(std::move(value)) {}
    Result(Error error) : content_(std::move(error)) {}

    bool ok() const { return content_.index() == 0; }
    explicit operator bool() const { return ok(); }

    const T& value() const& { return *std::get_if<0>(&content_); }
    T& value() & { return *std::get_if<0>(&content_); }
    T&& value() && { return std::move(*std::get_if<0>(&content_)); }
    const T& operator*() const& { return value(); }
    const T* operator->() const { return &value(); }
    T value_or(T fallback) const { return ok() ? value() : std::move(fallback); }

    const Error& error() const { return *std::get_if<1>(&content_); }

private:
    std::variant<T, Error> content_;
};

// The first instant the calendar places at the longitude (degrees east): the
// solar midnight that begins the day of the first new moon of 1623
// (1623-01-01T03:48:45Z in UT), in Unix seconds UT: from 1622-12-30 in the
// far west to 1623-01-01 in the east. It writes day 0 of month 0 of year
// -277.
// Errors: InvalidLongitude.
Result<Timestamp> first_placed_instant(double longitude_deg);

// Where the instant (Unix seconds, UT) falls at the longitude (degrees
// east), counting months of the kind: the date, the time of day and the
// bounds of its day, month and year.
// Errors, checked in this order: InvalidLongitude; InstantBeforeRange before
// first_placed_instant(longitude_deg); InstantAfterRange after
// LAST_PLACED_INSTANT.
Result<CalendarDate> date_at(Timestamp instant, double longitude_deg, MonthKind kind = MonthKind::Lunar);

// The proleptic Gregorian date, in mean local time at the record's
// longitude, of the middle of the record's day: half a day after its
// day_start. Any record is accepted; one that date_at did not make gives
// some date, without ending the process.
GregorianDate gregorian_date(const CalendarDate& date);

// The format with its specifiers replaced for the instant (Unix seconds,
// UT) at the longitude (degrees east):
//   %x  the instant in Unix seconds
//   %h  the year's hundreds        %y  the year modulo 100
//   %m  the month                  %d  the day
//   %c  hundredths of the day      %b  the next two decimals (ten-thousandths modulo 100)
//   %u  in place of %y: years from 1970 (and every year field of the format counts from 1970)
//   %s  in place of %m: solar months (and the whole format counts solar months)
// All but %x are at least two digits, zero-padded. A negative year is written
// as its magnitude, with one "-" at the very start of the text when the format
// holds %h, %y or %u. Any other byte, "%" followed by anything else included,
// stays as it is; there is no escape ("%%y" is "%" and the year digits). So
// "%h%y-%m-%d %c:%b" gives "0123-11-01 97:39" for 1700000000 at 13.4, as the
// lunisol program prints it. Any format is accepted, empty or not ASCII.
// Errors: those of date_at.
Result<std::string> format_date(std::string_view format, Timestamp instant, double longitude_deg);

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
Result<Timestamp> instant_of(const DateName& date, double longitude_deg, MonthKind kind = MonthKind::Lunar);

// The same for a date written as the lunisol program writes it:
// "0127-03-00" or "-0001-11-28", optionally followed by one blank and a time
// of day ("0127-03-00 50:00"). The year is four digits or more, with no
// leading zero past four, and "-" before a negative year; every other field
// is two digits. Nothing else is accepted: no blanks around, no "+".
// Errors: InvalidLongitude; UnreadableDate for any other text; NoSuchDate.
Result<Timestamp> instant_of(std::string_view date_text, double longitude_deg, MonthKind kind = MonthKind::Lunar);

// The events of the instant's day at the place (longitude degrees east,
// latitude degrees north), in time order, each at its instant (Unix seconds,
// UT): the instant itself (Current), equinoxes and solstices, the four lunar
// phases, moonrise, moonset, sunrise and sunset. The day runs from the day
// start date_at gives for the instant to the next solar midnight. Season
// events and phases lie strictly inside the day, moonrise and moonset within
// its bounds; sunrise and sunset are those of the local date. Two events on
// the same second are one entry, the later kind in that order winning. A
// polar day or night has no sunrise or sunset, a day without moonrise (about
// one a month) no moonrise, one without moonset no moonset. The times are
// those of Meeus' closed-form series: the Sun's, the phases and the seasons
// within a few minutes of the sky, moonrise and moonset usually within a
// minute but on some days an hour or more off.
// Errors, checked in this order: InvalidLongitude, InvalidLatitude, then
// the instant as date_at checks it.
Result<std::vector<DayEvent>> day_events(Timestamp instant, double longitude_deg, double latitude_deg);

// The months that begin at an instant s with from <= s < to (Unix seconds,
// UT) at the longitude (degrees east), counting months of the kind, in time
// order; each is the first instant of a day 0, with the year, month and
// length that date_at gives there. year_starts gives those of month 0 alone.
// Both ends must be placed instants, from <= to; an empty range gives no
// months. The whole calendar, from first_placed_instant to
// LAST_PLACED_INSTANT, has some 17000 lunar months.
// Errors: InvalidLongitude; InstantBeforeRange and InstantAfterRange for
// either end; ReversedRange when to < from.
Result<std::vector<MonthStart>> month_starts(Timestamp from, Timestamp to, double longitude_deg,
                                             MonthKind kind = MonthKind::Lunar);
Result<std::vector<MonthStart>> year_starts(Timestamp from, Timestamp to, double longitude_deg,
                                            MonthKind kind = MonthKind::Lunar);

}  // namespace lunisol
