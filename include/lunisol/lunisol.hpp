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
//     A range [from, to) of instants may end at END_OF_PLACED_RANGE, the
//     second after.
//
// Every call checks its arguments first, once, and reports a failure as an
// Error with a code and a reason written for people. Nothing in the library
// ends the calling process or writes anywhere: what is not the arguments'
// fault leaves a call as an exception, and the caller goes on.
//   - Memory: the library takes all it needs through the global operator
//     new, and when that fails the call throws std::bad_alloc, as the
//     std::string and std::vector it hands back do. No other answer (no
//     Error code) stands for memory: a call that hands back a plain text has
//     nothing else to say it with. The answers kept between calls (below)
//     stay whole, and the next call answers as before.
//   - A state that the checks of the arguments rule out, should the library
//     reach one all the same, ends the call in a std::logic_error that names
//     it: a fault of the library, to be reported, never of the caller.
//   - Result::value() on an Error throws BadResultAccess (see Result).
//
// Every call is a pure function of its arguments, and calls may run on
// several threads at once. Nothing is read from files. Between calls the
// library keeps answers of its series: the Moon's phases by lunation, the
// equinoxes and solstices by year, the Moon's position at 0h of some 1000
// days, and for the longitudes asked for lately the epochs' starts, the
// solar midnights of some 4000 dates and the first instants of some 4000
// months and years. They are tables of a fixed size, 900 KiB in all,
// reserved with the library (touched only as they fill) and shared by all
// threads without locks. A kept answer is the one the series give for the
// same arguments, bit for bit: the tables change how fast a call answers,
// never what it answers.
//
// The astronomy is evaluated inside the library, in IEEE 754 double
// arithmetic in a fixed order (no fused multiply-adds); this header holds no
// floating-point code of its own, so code that includes it may be compiled
// with any flags and gets the same answers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#if __cplusplus >= 202002L
#include <chrono>
#endif

#if !defined(NDEBUG)
#include <cstdio>
#include <cstdlib>
#endif

#include "lunisol/version.hpp"

// The calls the library exports; everything else in it stays hidden.
#if defined(_WIN32)
#define LUNISOL_API
#else
#define LUNISOL_API __attribute__((visibility("default")))
#endif

namespace lunisol {

// The names of one version of the interface: a program built against
// another major version does not link with this one.
inline namespace v0 {

// The library's version, "MAJOR.MINOR.PATCH", as LUNISOL_VERSION_TEXT was
// when the library itself was built.
[[nodiscard]] LUNISOL_API std::string_view version();

// Unix seconds, UT.
using Timestamp = std::int64_t;

// 3000-12-31T23:59:59Z, the last instant the calendar places.
inline constexpr Timestamp LAST_PLACED_INSTANT = 32535215999;
// 3001-01-01T00:00:00Z: the first instant not placed, where a range of
// instants [from, to) may end.
inline constexpr Timestamp END_OF_PLACED_RANGE = LAST_PLACED_INSTANT + 1;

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
[[nodiscard]] LUNISOL_API std::string_view event_kind_name(EventKind kind);

// The label of each kind, the words every program and document shows for
// it: "Current", "Equinox", "Solstice", "New Moon", "First Quarter", "Full
// Moon", "Last Quarter", "Moonrise", "Moonrise+1" and "Moonrise-1" (the
// day's moonrise, found from the instant one day later or one day earlier),
// "Moonset", "Sunrise", "Sunset"; "" for a value outside the enum.
[[nodiscard]] LUNISOL_API std::string_view event_label(EventKind kind);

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
    GregorianDate gregorian_date;  // of its day 0, as gregorian_date gives it
    // The reference year of the count that writes it (1623, 1699, 1900,
    // 1938, 1957 or 1970): where one epoch hands over to the next, two
    // counts write the first days of the same month.
    std::int32_t epoch_year = 0;
};

// The Moon's four principal phases, and the equinoxes and solstices.
enum class Phase : std::uint8_t { NewMoon, FirstQuarter, FullMoon, LastQuarter };
enum class Season : std::uint8_t { MarchEquinox, JuneSolstice, SeptemberEquinox, DecemberSolstice };

struct PhaseInstant {
    Timestamp instant = 0;
    Phase phase = Phase::NewMoon;
    // The lunation, counted from the new moon of 2000-01-06 (lunation 0);
    // the quarters and the full moon share the number of the new moon before
    // them.
    std::int64_t lunation = 0;
};

struct SeasonInstant {
    Timestamp instant = 0;
    Season season = Season::MarchEquinox;
};

// The labels of the phases and seasons, in the words of event_label: "New
// Moon", "First Quarter", "Full Moon", "Last Quarter"; "March Equinox",
// "June Solstice", "September Equinox", "December Solstice"; "" for a value
// outside the enum.
[[nodiscard]] LUNISOL_API std::string_view phase_label(Phase phase);
[[nodiscard]] LUNISOL_API std::string_view season_label(Season season);

// One week row of a month's grid: the days first_day to first_day + days - 1
// stand in its columns 0 to days - 1, and the columns after them are blank.
struct GridRow {
    std::int32_t first_day = 0;
    std::int32_t days = 0;
};

// A month as lunigrid and the page lay it out: the weekday columns with
// their names, the last day number shown, and the rows of days 0 to
// last_day (see grid_rows).
struct MonthGrid {
    MonthKind kind = MonthKind::Lunar;
    std::int32_t columns = 8;  // 8 in lunar months, 10 in solar months
    std::vector<std::string_view> weekdays;  // one name a column (weekday_names)
    std::int32_t last_day = 0;
    std::vector<GridRow> rows;
};

// A day of a month: its number, the first instant the calendar writes it
// and the Gregorian date of that day (gregorian_date of its record); both
// absent for a day the calendar never writes.
struct MonthDay {
    std::int32_t day = 0;
    std::optional<Timestamp> first_instant;
    std::optional<GregorianDate> gregorian_date;
};

enum class ErrorCode : std::uint8_t {
    InstantBeforeRange,   // before the first instant placed at the longitude
    InstantAfterRange,    // after LAST_PLACED_INSTANT
    InvalidLongitude,     // not finite, or outside [-180, 180]
    InvalidLatitude,      // not finite, or outside [-90, 90]
    UnreadableDate,       // a text that is not a date (or an instant) of the form read
    NoSuchDate,           // a date, or a time of that date, that the calendar never writes
    ReversedRange,        // an end of a range before its start
};

struct Error {
    ErrorCode code = ErrorCode::UnreadableDate;
    // For people, one line of printable ASCII, such as "longitude 540 is
    // not a number of degrees in [-180, 180]"; a text that was given is
    // shown with any other byte as \xNN, cut after 40 bytes, and between
    // double quotes when it could not be read.
    std::string reason;
};

// A stable lower-case name of each code, for data formats and other
// languages: "instant_before_range", "instant_after_range",
// "invalid_longitude", "invalid_latitude", "unreadable_date", "no_such_date",
// "reversed_range".
[[nodiscard]] LUNISOL_API std::string_view error_code_name(ErrorCode code);

// Equal records hold equal fields; doubles compare as doubles (a NaN
// longitude is equal to nothing).
[[nodiscard]] LUNISOL_API bool operator==(const CalendarDate& a, const CalendarDate& b);
[[nodiscard]] LUNISOL_API bool operator==(const DateName& a, const DateName& b);
[[nodiscard]] LUNISOL_API bool operator==(const GregorianDate& a, const GregorianDate& b);
[[nodiscard]] LUNISOL_API bool operator==(const UtcTime& a, const UtcTime& b);
[[nodiscard]] LUNISOL_API bool operator==(const DayEvent& a, const DayEvent& b);
[[nodiscard]] LUNISOL_API bool operator==(const MonthStart& a, const MonthStart& b);
[[nodiscard]] LUNISOL_API bool operator==(const PhaseInstant& a, const PhaseInstant& b);
[[nodiscard]] LUNISOL_API bool operator==(const SeasonInstant& a, const SeasonInstant& b);
[[nodiscard]] LUNISOL_API bool operator==(const GridRow& a, const GridRow& b);
[[nodiscard]] LUNISOL_API bool operator==(const MonthGrid& a, const MonthGrid& b);
[[nodiscard]] LUNISOL_API bool operator==(const MonthDay& a, const MonthDay& b);
[[nodiscard]] LUNISOL_API bool operator==(const Error& a, const Error& b);
[[nodiscard]] inline bool operator!=(const CalendarDate& a, const CalendarDate& b) { return !(a == b); }
[[nodiscard]] inline bool operator!=(const DateName& a, const DateName& b) { return !(a == b); }
[[nodiscard]] inline bool operator!=(const GregorianDate& a, const GregorianDate& b) { return !(a == b); }
[[nodiscard]] inline bool operator!=(const UtcTime& a, const UtcTime& b) { return !(a == b); }
[[nodiscard]] inline bool operator!=(const DayEvent& a, const DayEvent& b) { return !(a == b); }
[[nodiscard]] inline bool operator!=(const MonthStart& a, const MonthStart& b) { return !(a == b); }
[[nodiscard]] inline bool operator!=(const PhaseInstant& a, const PhaseInstant& b) { return !(a == b); }
[[nodiscard]] inline bool operator!=(const SeasonInstant& a, const SeasonInstant& b) { return !(a == b); }
[[nodiscard]] inline bool operator!=(const GridRow& a, const GridRow& b) { return !(a == b); }
[[nodiscard]] inline bool operator!=(const MonthGrid& a, const MonthGrid& b) { return !(a == b); }
[[nodiscard]] inline bool operator!=(const MonthDay& a, const MonthDay& b) { return !(a == b); }
[[nodiscard]] inline bool operator!=(const Error& a, const Error& b) { return !(a == b); }

// What Result::value() throws when the result holds an Error, as
// std::expected::value() throws std::bad_expected_access: the Error it held,
// and its reason as what().
class LUNISOL_API BadResultAccess : public std::exception {
public:
    explicit BadResultAccess(Error error) : error_(std::move(error)) {}
    const Error& error() const noexcept { return error_; }
    const char* what() const noexcept override { return error_.reason.c_str(); }

private:
    Error error_;
};

template <typename T>
class Result;

namespace detail {
template <typename T>
using remove_cvref_t = std::remove_cv_t<std::remove_reference_t<T>>;
template <typename T>
struct is_result : std::false_type {};
template <typename T>
struct is_result<Result<T>> : std::true_type {};
}  // namespace detail

// A value or the Error that took its place, read as a std::expected is:
//   - ok(), has_value() and the bool conversion tell which it holds;
//   - value() gives the value, and throws BadResultAccess when there is none;
//   - *result and result-> give the value unchecked: reading them on an
//     error is a fault of the caller, which ends the program with a message
//     in builds without NDEBUG;
//   - error() gives the Error, likewise only when there is no value;
//   - and_then(f) gives f(value), itself a Result (of any value type), or
//     the Error; transform(f) the Result of f(value), or the Error;
//     or_else(f) the value, or f(error), itself a Result<T>;
//     transform_error(f) the value, or the Error that f(error) makes of the
//     Error (a Result's error is always an Error, so f gives one). Each
//     calls f only on its side, and moves from an rvalue Result;
//   - == compares with another Result (a value with a value, an Error with
//     an Error), with a value (only a Result holding a value equal to it),
//     or with an Error (only a Result holding an equal Error).
// So that a chain reads as one expression:
//   lunisol::read_date(text)
//       .and_then([](const DateName& name) { return lunisol::instant_of(name, 13.4); })
//       .transform([](Timestamp t) { return lunisol::utc_text(t); })
//       .value_or("never");
template <typename T>
class [[nodiscard]] Result {
public:
    Result(T value) : content_(std::move(value)) {}
    Result(Error error) : content_(std::move(error)) {}

    [[nodiscard]] bool ok() const noexcept { return content_.index() == 0; }
    [[nodiscard]] bool has_value() const noexcept { return ok(); }
    explicit operator bool() const noexcept { return ok(); }

    const T& value() const& {
        if (!ok()) throw_bad_access();
        return *std::get_if<0>(&content_);
    }
    T& value() & {
        if (!ok()) throw_bad_access();
        return *std::get_if<0>(&content_);
    }
    T&& value() && {
        if (!ok()) throw_bad_access();
        return std::move(*std::get_if<0>(&content_));
    }
    const T& operator*() const& noexcept { return *checked_value("operator*"); }
    T& operator*() & noexcept { return *checked_value("operator*"); }
    const T* operator->() const noexcept { return checked_value("operator->"); }
    T* operator->() noexcept { return checked_value("operator->"); }
    [[nodiscard]] T value_or(T fallback) const& { return ok() ? *std::get_if<0>(&content_) : std::move(fallback); }

    [[nodiscard]] const Error& error() const& noexcept {
        expect(!ok(), "error() on a value");
        return *std::get_if<1>(&content_);
    }
    [[nodiscard]] Error& error() & noexcept {
        expect(!ok(), "error() on a value");
        return *std::get_if<1>(&content_);
    }
    [[nodiscard]] Error&& error() && noexcept {
        expect(!ok(), "error() on a value");
        return std::move(*std::get_if<1>(&content_));
    }
    [[nodiscard]] const Error&& error() const&& noexcept {
        expect(!ok(), "error() on a value");
        return std::move(*std::get_if<1>(&content_));
    }

    template <typename F>
    auto and_then(F&& f) & { return and_then_of(*this, std::forward<F>(f)); }
    template <typename F>
    auto and_then(F&& f) const& { return and_then_of(*this, std::forward<F>(f)); }
    template <typename F>
    auto and_then(F&& f) && { return and_then_of(std::move(*this), std::forward<F>(f)); }
    template <typename F>
    auto and_then(F&& f) const&& { return and_then_of(std::move(*this), std::forward<F>(f)); }

    template <typename F>
    auto transform(F&& f) & { return transform_of(*this, std::forward<F>(f)); }
    template <typename F>
    auto transform(F&& f) const& { return transform_of(*this, std::forward<F>(f)); }
    template <typename F>
    auto transform(F&& f) && { return transform_of(std::move(*this), std::forward<F>(f)); }
    template <typename F>
    auto transform(F&& f) const&& { return transform_of(std::move(*this), std::forward<F>(f)); }

    template <typename F>
    Result or_else(F&& f) & { return or_else_of(*this, std::forward<F>(f)); }
    template <typename F>
    Result or_else(F&& f) const& { return or_else_of(*this, std::forward<F>(f)); }
    template <typename F>
    Result or_else(F&& f) && { return or_else_of(std::move(*this), std::forward<F>(f)); }
    template <typename F>
    Result or_else(F&& f) const&& { return or_else_of(std::move(*this), std::forward<F>(f)); }

    template <typename F>
    Result transform_error(F&& f) & { return transform_error_of(*this, std::forward<F>(f)); }
    template <typename F>
    Result transform_error(F&& f) const& { return transform_error_of(*this, std::forward<F>(f)); }
    template <typename F>
    Result transform_error(F&& f) && { return transform_error_of(std::move(*this), std::forward<F>(f)); }
    template <typename F>
    Result transform_error(F&& f) const&& { return transform_error_of(std::move(*this), std::forward<F>(f)); }

private:
    // The value or the Error held, as the Result is: a reference of the
    // same constness, an rvalue for an rvalue. Only for the side held.
    template <typename Self>
    static decltype(auto) held_value(Self&& self) noexcept {
        auto& value = *std::get_if<0>(&self.content_);
        if constexpr (std::is_lvalue_reference_v<Self>) {
            return (value);
        } else {
            return std::move(value);
        }
    }
    template <typename Self>
    static decltype(auto) held_error(Self&& self) noexcept {
        auto& error = *std::get_if<1>(&self.content_);
        if constexpr (std::is_lvalue_reference_v<Self>) {
            return (error);
        } else {
            return std::move(error);
        }
    }

    template <typename Self, typename F>
    static auto and_then_of(Self&& self, F&& f) {
        using Next = detail::remove_cvref_t<std::invoke_result_t<F, decltype(held_value(std::forward<Self>(self)))>>;
        static_assert(detail::is_result<Next>::value, "the function of and_then gives a lunisol::Result");
        if (self.ok()) return std::invoke(std::forward<F>(f), held_value(std::forward<Self>(self)));
        return Next(held_error(std::forward<Self>(self)));
    }

    template <typename Self, typename F>
    static auto transform_of(Self&& self, F&& f) {
        using Value = std::remove_cv_t<std::invoke_result_t<F, decltype(held_value(std::forward<Self>(self)))>>;
        static_assert(!std::is_void_v<Value> && !std::is_same_v<Value, Error> && !std::is_reference_v<Value>,
                      "the function of transform gives a value that a lunisol::Result can hold");
        if (self.ok()) return Result<Value>(std::invoke(std::forward<F>(f), held_value(std::forward<Self>(self))));
        return Result<Value>(held_error(std::forward<Self>(self)));
    }

    template <typename Self, typename F>
    static Result or_else_of(Self&& self, F&& f) {
        using Other = detail::remove_cvref_t<std::invoke_result_t<F, decltype(held_error(std::forward<Self>(self)))>>;
        static_assert(std::is_same_v<Other, Result>, "the function of or_else gives a Result of the same type");
        if (self.ok()) return Result(held_value(std::forward<Self>(self)));
        return std::invoke(std::forward<F>(f), held_error(std::forward<Self>(self)));
    }

    template <typename Self, typename F>
    static Result transform_error_of(Self&& self, F&& f) {
        using Other = std::remove_cv_t<std::invoke_result_t<F, decltype(held_error(std::forward<Self>(self)))>>;
        static_assert(std::is_same_v<Other, Error>, "the function of transform_error gives a lunisol::Error");
        if (self.ok()) return Result(held_value(std::forward<Self>(self)));
        return Result(std::invoke(std::forward<F>(f), held_error(std::forward<Self>(self))));
    }

    template <typename U>
    friend class Result;
    template <typename A, typename B>
    friend bool operator==(const Result<A>& a, const Result<B>& b);

    [[noreturn]] void throw_bad_access() const {
#if defined(__cpp_exceptions) || defined(__EXCEPTIONS)
        throw BadResultAccess(*std::get_if<1>(&content_));
#else
        std::abort();
#endif
    }

    static void expect([[maybe_unused]] bool holds, [[maybe_unused]] const char* what) noexcept {
#if !defined(NDEBUG)
        if (!holds) {
            std::fprintf(stderr, "lunisol::Result: %s\n", what);
            std::abort();
        }
#endif
    }

    const T* checked_value(const char* what) const noexcept {
        expect(ok(), what);
        return std::get_if<0>(&content_);
    }
    T* checked_value(const char* what) noexcept {
        expect(ok(), what);
        return std::get_if<0>(&content_);
    }

    std::variant<T, Error> content_;
};

template <typename A, typename B>
[[nodiscard]] bool operator==(const Result<A>& a, const Result<B>& b) {
    if (a.ok() != b.ok()) return false;
    if (a.ok()) return *std::get_if<0>(&a.content_) == *std::get_if<0>(&b.content_);
    return *std::get_if<1>(&a.content_) == *std::get_if<1>(&b.content_);
}
template <typename A, typename B>
[[nodiscard]] bool operator!=(const Result<A>& a, const Result<B>& b) {
    return !(a == b);
}

template <typename T, typename U,
          typename = std::enable_if_t<!detail::is_result<U>::value && !std::is_same_v<U, Error>>>
[[nodiscard]] bool operator==(const Result<T>& result, const U& value) {
    return result.ok() && result.value() == value;
}
template <typename T, typename U,
          typename = std::enable_if_t<!detail::is_result<U>::value && !std::is_same_v<U, Error>>>
[[nodiscard]] bool operator!=(const Result<T>& result, const U& value) {
    return !(result == value);
}
template <typename T>
[[nodiscard]] bool operator==(const Result<T>& result, const Error& error) {
    return !result.ok() && result == Result<T>(error);
}
template <typename T>
[[nodiscard]] bool operator!=(const Result<T>& result, const Error& error) {
    return !(result == error);
}
#if __cplusplus < 202002L
// C++20 finds these by reversing the operands of the ones above.
template <typename T, typename U,
          typename = std::enable_if_t<!detail::is_result<U>::value && !std::is_same_v<U, Error>>>
[[nodiscard]] bool operator==(const U& value, const Result<T>& result) {
    return result == value;
}
template <typename T, typename U,
          typename = std::enable_if_t<!detail::is_result<U>::value && !std::is_same_v<U, Error>>>
[[nodiscard]] bool operator!=(const U& value, const Result<T>& result) {
    return !(result == value);
}
template <typename T>
[[nodiscard]] bool operator==(const Error& error, const Result<T>& result) {
    return result == error;
}
template <typename T>
[[nodiscard]] bool operator!=(const Error& error, const Result<T>& result) {
    return !(result == error);
}
#endif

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

// The instant an ISO 8601 text names: proleptic Gregorian, years 1623 to
// 3000; a date "2027-01-07" (its midnight UTC), or a date and a time
// "T12:00" or "T12:00:30" (a fraction of the second is dropped), in UTC or
// followed by "Z" or an offset "+01:00", "-0530", "+01". "T" may also be
// "t" or one blank, "Z" also "z".
// Errors: UnreadableDate.
[[nodiscard]] LUNISOL_API Result<Timestamp> read_iso8601(std::string_view text);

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
// The month as a grid.

// The weekday names of a kind of month, one a column: "So" "Me" "Ve" "Te"
// "Ma" "Ju" "Sa" "Lu" for lunar months, and "So" "Me" "Ve" "Te" "Ma" "Ju"
// "Sa" "Ur" "Ne" "Lu" for solar ones (the Sun, the planets from Mercury out,
// with the Earth as Te, and the Moon).
[[nodiscard]] LUNISOL_API std::vector<std::string_view> weekday_names(MonthKind kind);

// The rows that lay out days 0 to days - 1: in lunar months weeks of 7 and
// 8 days in turn (0-6, 7-14, 15-21, 22-29, and 30 in a fifth row), a week of
// 7 leaving its last column blank; in solar months rows of ten. A row may
// hold fewer days than its week when the days run out; none for days <= 0,
// and days beyond 128 lay out 128, as month_days does.
[[nodiscard]] LUNISOL_API std::vector<GridRow> grid_rows(MonthKind kind, std::int32_t days);

// The grid of the record's month as lunigrid's box shows it. The last day
// shown is, in lunar months, 29 when the month has 30 days or more and the
// calendar writes the middle (50:00) of its day 29, else 28; in solar months
// the last day whose middle the calendar writes, at least 87. So a day 30 (an
// epoch's first month at the date line) has no cell, and a month that a later
// epoch cuts short shows the cells of a whole one.
// Errors: those of date_at for the record's instant and longitude, then
// NoSuchDate for a record date_at cannot have made (see CalendarDate).
[[nodiscard]] LUNISOL_API Result<MonthGrid> month_grid(const CalendarDate& date);

// Days 0 to count - 1 of the record's month, each with the first instant the
// calendar writes it and its Gregorian date (absent where the calendar never
// writes the day: past the month's end, past LAST_PLACED_INSTANT, or where a
// later epoch's count takes over). Where a date comes back for a few seconds
// after the next one began, its first day counts. The record is read for its
// instant, longitude and kind.
// Errors: those of date_at for the record's instant and longitude, then
// NoSuchDate for a record date_at cannot have made (see CalendarDate).
[[nodiscard]] LUNISOL_API Result<std::vector<MonthDay>> month_days(const CalendarDate& date, std::int32_t count);

// ---------------------------------------------------------------------------
// Events.

// How day_events finds the rising and setting of the Sun and the Moon:
//   - OneStep, the calendar's own, as lunigrid, lunical and the page list
//     them: Meeus' chapter 15 with the Sun evaluated once for the date and
//     one correction step for the Moon;
//   - Precise: every rise and set whose instant lies in the day, each to
//     the second with the Sun and the Moon where they stand at it.
// Any other value than Precise is OneStep.
enum class RiseSet : std::uint8_t { OneStep, Precise };

// The events of the instant's day at the place (longitude degrees east,
// latitude degrees north), in time order, each at its instant (Unix seconds,
// UT): the instant itself (Current), equinoxes and solstices, the four lunar
// phases, moonrise, moonset, sunrise and sunset. The day runs from the day
// start date_at gives for the instant to the next solar midnight. Season
// events and phases lie strictly inside the day, moonrise and moonset within
// its bounds; sunrise and sunset are those of the local date (with
// RiseSet::OneStep, see below). Two events on
// the same second are one entry, the later kind in that order winning. A
// polar day or night has no sunrise or sunset, a day without moonrise (about
// one a month) no moonrise, one without moonset no moonset. On the last day
// of the range an event may lie past LAST_PLACED_INSTANT.
//
// Sunrise and sunset are when the Sun's centre stands 0.83 degrees below
// the horizon, moonrise and moonset when the Moon's centre stands at its
// standard altitude (0.7275 times its parallax less 34'): both the upper
// limb appearing or vanishing through 34' of refraction, seen from sea
// level. The other events are those of Meeus' closed-form series and do not
// depend on the RiseSet.
//
// With RiseSet::Precise, sunrise and sunset are those around the day's
// solar_noon (sun_crossings at SunriseSunset), and the Moon's are every
// moonrise and moonset whose instant lies in the day, however the UT dates
// fall: a day can list two moonrises, each named for its UT date as the one
// step names it (Moonrise on the UT date of the day's local date,
// MoonriseFromNextDay and MoonriseFromPreviousDay on the dates after and
// before it). The Moon's altitude is sampled every hour from its place at
// 0h TT of the dates around the day, and a highest or lowest altitude near
// the horizon between two samples is found too, so a Moon that is up or
// down for only a few minutes is listed.
//
// How far from the sky, measured by bench/sky_accuracy.sh against
// astronomy-engine 2.1.19 (run 2027-01-02; days sampled over the years at
// six longitudes and every 4 degrees of latitude; docs/accuracy.md), 99th
// percentile / largest, first against the definition above, then against
// the package's SearchRiseSet (the upper limb from the surface of an oblate
// Earth, what sky apps show):
//   - Precise, latitudes to 60: sunrise and sunset 2.5 s / 4.4 s and
//     4.2 s / 7.2 s over 2000 to 2030, 2.3 s / 4.3 s and 4.1 s / 7.1 s over
//     1700 to 2300; moonrise and moonset 0.9 s / 1.9 s and 2.4 s / 5.9 s,
//     1.7 s / 3.2 s and 3.0 s / 6.5 s;
//   - Precise, latitudes 60 to 72, the larger of the two ranges: sunrise
//     and sunset 4.9 s / 114 s and 21 s / 233 s, moonrise and moonset
//     3.6 s / 46 s and 16 s / 249 s (the largest where the body grazes the
//     horizon); no crossing left out,
//     except within 30 s of midnight (the neighbouring day lists it), and on
//     a few days in ten thousand a Moon or a Sun listed that is up, or down,
//     for less than 10 minutes where the reference sees none;
//   - OneStep, whose Sun has a fixed perihelion and obliquity and drifts
//     away from the present: sunrise and sunset at latitudes to 60 within
//     2.4 min / 3.8 min over 2000 to 2030 but 11 min / 17 min over 1700 to
//     2300 (a sunrise in Berlin on 2999-03-21 is 35 min late), at 60 to 72
//     11 min / 41 min and 40 min / 88 min; moonrise and moonset 6.6 min /
//     3.4 h at latitudes to 60, 65 min / 6 h at 60 to 72, where it leaves out
//     6 % of the Moon's crossings and lists 3 % that the sky does not have;
//   - the phases 3.4 s / 14 s / 20 s (median, 99th percentile, largest) in
//     TT from 1900 to 2100, and in UT 3.7 s / 14 s / 21 s up to 2023; later
//     delta T is a forecast, 75 s from the reference's by 2100; the
//     equinoxes and solstices 8.7 s / 28 s / 35 s in TT.
// Errors, checked in this order: InvalidLongitude, InvalidLatitude, then
// the instant as date_at checks it.
[[nodiscard]] LUNISOL_API Result<std::vector<DayEvent>> day_events(Timestamp instant, double longitude_deg,
                                                                   double latitude_deg,
                                                                   RiseSet rise_set = RiseSet::OneStep);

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
[[nodiscard]] LUNISOL_API Result<std::vector<MonthStart>> month_starts(Timestamp from, Timestamp to,
                                                                       double longitude_deg,
                                                                       MonthKind kind = MonthKind::Lunar);
[[nodiscard]] LUNISOL_API Result<std::vector<MonthStart>> year_starts(Timestamp from, Timestamp to,
                                                                      double longitude_deg,
                                                                      MonthKind kind = MonthKind::Lunar);

// The Moon's phases, and the equinoxes and solstices, at an instant s with
// from <= s < to (Unix seconds, UT), in time order; one instant may hold two
// of them only if the series put them on the same second. The ends lie in
// the range that some longitude places, from 1622-12-30T00:00:00Z
// (-10950422400) to END_OF_PLACED_RANGE, with from <= to; an empty range,
// at END_OF_PLACED_RANGE too, gives an empty list.
// Errors: InstantBeforeRange and InstantAfterRange for either end;
// ReversedRange when to < from.
[[nodiscard]] LUNISOL_API Result<std::vector<PhaseInstant>> phases_between(Timestamp from, Timestamp to);
[[nodiscard]] LUNISOL_API Result<std::vector<SeasonInstant>> seasons_between(Timestamp from, Timestamp to);

// ---------------------------------------------------------------------------
// The sky of a day and of an instant.
//
// The Sun's place comes from Meeus' chapter 25 (the method of lower
// accuracy) and the Moon's from chapter 47, both apparent (true equator and
// equinox of date), with delta T between UT and the dynamical time of the
// series as the calendar takes it; times are found from them as chapter 15
// does, the correction iterated until it moves less than a second. Every
// instant is in Unix seconds, UT; how far each answer is from the sky,
// measured by bench/sky_accuracy.sh, stands with it.

// The Sun's transit on the instant's day at the longitude (degrees east):
// the instant at which its apparent hour angle there is zero, seen from the
// centre of the Earth, the Sun at its highest. The day is the calendar's,
// from the day start date_at gives for the instant: the transit nearest to
// half a day after that start, less than a minute from it (the calendar's
// own noon evaluates the equation of time once for the date). From the sky:
// 0.8 s median, 2.3 s at the 99th percentile, 2.7 s at most.
// Errors, checked in this order: InvalidLongitude, then the instant as
// date_at checks it.
[[nodiscard]] LUNISOL_API Result<Timestamp> solar_noon(Timestamp instant, double longitude_deg);

// The altitudes of the Sun's centre that name the times of a day, seen from
// the centre of the Earth without refraction: sunrise and sunset at -0.83
// degrees (the upper limb on the horizon through 34' of refraction), and the
// start (dawn) and end (dusk) of civil twilight at -6, nautical at -12 and
// astronomical at -18. Any other value than the three twilights is
// SunriseSunset.
enum class SunAltitude : std::uint8_t { SunriseSunset, CivilTwilight, NauticalTwilight, AstronomicalTwilight };

// How the Sun passes an altitude on a day.
enum class SunPath : std::uint8_t {
    Crosses,      // going up, going down or both
    AboveAllDay,  // never below it: the midnight sun at SunriseSunset, a
                  // night that never gets that dark at a twilight's
    BelowAllDay,  // never above it: the polar night at SunriseSunset, a day
                  // that never gets that bright at a twilight's
};

// A stable lower-case name of each path, for data formats: "crosses",
// "above_all_day", "below_all_day"; "unknown" for a value outside the enum.
[[nodiscard]] LUNISOL_API std::string_view sun_path_name(SunPath path);

// The Sun passing an altitude on a day: when it goes up through it in the
// morning (sunrise, dawn) and down through it in the evening (sunset, dusk),
// either absent when it does not. On the days a polar day begins or ends it
// can rise and not set, or set and not rise: the path is then Crosses.
struct SunCrossings {
    std::optional<Timestamp> morning;
    std::optional<Timestamp> evening;
    SunPath path = SunPath::Crosses;
};

// The Sun's passages through the altitude on the instant's day at the place
// (longitude degrees east, latitude degrees north): the morning one between
// the lower transit half a day before solar_noon and solar_noon, the evening
// one between solar_noon and the lower transit half a day after it. At
// SunriseSunset they are day_events' sunrise and sunset with
// RiseSet::Precise. From the sky, median / 99th percentile / largest: at
// latitudes to 60 degrees 0.7 s / 2.9 s / 36 s, at 60 to 65 0.6 s / 5.5 s /
// 55 s, the largest where the Sun only grazes the altitude; there, on a few
// days in ten thousand, a passage is listed that the sky does not have, or
// missing (the Sun's place is good to half an arcminute).
// Errors, checked in this order: InvalidLongitude, InvalidLatitude, then
// the instant as date_at checks it.
[[nodiscard]] LUNISOL_API Result<SunCrossings> sun_crossings(Timestamp instant, double longitude_deg,
                                                             double latitude_deg, SunAltitude altitude);

// The Moon's face at an instant, seen from the centre of the Earth.
struct MoonIllumination {
    // The fraction of the disc lit by the Sun, 0 (new) to 1 (full).
    double illuminated_fraction = 0;
    // The angle Sun-Moon-Earth, degrees from 0 (full) to 180 (new).
    double phase_angle_deg = 0;
    // Days since the last new moon at or before the instant, as
    // phases_between lists it: 0 to under 29.9.
    double age_days = 0;
    // Between that new moon and the full moon after it.
    bool waxing = false;
};

// The Moon's illumination at the instant (Unix seconds, UT), from the
// elongation of the Moon from the Sun and their distances (Meeus chapter
// 48). From the sky, 1900 to 2100 (100,000 instants): the fraction within
// 0.00012 and the phase angle within 0.0135 degrees; the age within 19 s
// (13 s at the 99th percentile), the error of the series' new moon.
// Errors: InstantBeforeRange before 1622-12-30T00:00:00Z (-10950422400),
// InstantAfterRange after LAST_PLACED_INSTANT.
[[nodiscard]] LUNISOL_API Result<MoonIllumination> moon_illumination(Timestamp instant);

enum class Body : std::uint8_t { Sun, Moon };  // any other value than Moon is the Sun

// Where a body stands in the sky of a place at sea level: topocentric, its
// parallax included (up to a degree for the Moon, 9 arcseconds for the Sun),
// for the centre of the body.
struct SkyPosition {
    // Above the horizon, degrees in [-90, 90], without refraction: the
    // geometric direction.
    double altitude_deg = 0;
    // As the air lifts it, for 1010 hPa and 10 degrees C (Meeus 16.4): 29'
    // more at a true altitude of 0, 34' at -34' (where the refracted
    // altitude is 0), nothing at the zenith. Below -1 degree, where nothing
    // is seen, the lift tapers off to nothing at -5, and below that the
    // altitude is the true one.
    double refracted_altitude_deg = 0;
    // From north through east, degrees in [0, 360).
    double azimuth_deg = 0;
};

// The body's place in the sky at the instant (Unix seconds, UT) at the
// place (longitude degrees east, latitude degrees north). From the sky, 1900
// to 2100 (100,000 instants), median / 99th percentile / largest: the Sun
// 5" / 25" / 39" in altitude and in azimuth along the sky, the Moon 1.2" /
// 6" / 17". The refraction is that of a mean atmosphere: the air's own
// changes move the horizon by minutes of arc.
// Errors, checked in this order: InvalidLongitude, InvalidLatitude, then
// InstantBeforeRange before 1622-12-30T00:00:00Z (-10950422400) and
// InstantAfterRange after LAST_PLACED_INSTANT.
[[nodiscard]] LUNISOL_API Result<SkyPosition> sky_position(Body body, Timestamp instant, double longitude_deg,
                                                           double latitude_deg);

// Equal records hold equal fields, doubles compared as doubles.
[[nodiscard]] LUNISOL_API bool operator==(const SunCrossings& a, const SunCrossings& b);
[[nodiscard]] LUNISOL_API bool operator==(const MoonIllumination& a, const MoonIllumination& b);
[[nodiscard]] LUNISOL_API bool operator==(const SkyPosition& a, const SkyPosition& b);

#if __cplusplus >= 202002L
// ---------------------------------------------------------------------------
// std::chrono, in C++20: instants as std::chrono::sys_time (Unix time, UT
// with every day 86400 seconds, as Timestamp), Gregorian dates as
// std::chrono::year_month_day and std::chrono::sys_days. Everything here is
// inline over the calls above and answers as they do for the same second.

// The instant as a sys_time of any duration with a signed integer count:
// finer than a second it is taken to the second at or before it (so that
// system_clock::now() is the second it is in), coarser it is that many
// seconds, beyond the 64-bit range of seconds its nearest limit (which no
// call places).
template <typename Duration>
[[nodiscard]] constexpr Timestamp to_timestamp(std::chrono::sys_time<Duration> instant) noexcept {
    using Rep = typename Duration::rep;
    using Period = typename Duration::period;
    static_assert(std::is_integral_v<Rep> && std::is_signed_v<Rep>, "a duration with a signed integer count");
    static_assert(Period::den == 1 || Period::num == 1, "a duration of whole seconds or of a fraction 1/n of one");
    constexpr Timestamp LOWEST = std::numeric_limits<Timestamp>::min();
    constexpr Timestamp HIGHEST = std::numeric_limits<Timestamp>::max();
    const Rep count = instant.time_since_epoch().count();
    if constexpr (Period::den == 1) {
        constexpr Timestamp per = static_cast<Timestamp>(Period::num);
        if (count > HIGHEST / per) return HIGHEST;
        if (count < LOWEST / per) return LOWEST;
        return static_cast<Timestamp>(count) * per;
    } else {
        // In the widest integer, which holds any count and any fraction's
        // denominator.
        constexpr std::intmax_t per = Period::den;
        const std::intmax_t wide = count;
        std::intmax_t whole = wide / per;
        if (wide % per < 0) --whole;
        return static_cast<Timestamp>(whole);
    }
}

[[nodiscard]] constexpr std::chrono::sys_seconds to_sys_seconds(Timestamp instant) noexcept {
    return std::chrono::sys_seconds(std::chrono::seconds(instant));
}

// A Gregorian date as year_month_day: its fields as they are, where a year
// beyond chrono's (-32767 to 32767), a month outside 1 to 12 or a day
// outside 1 to 31 gives a year_month_day whose ok() is false. The dates the
// calendar's calls give all fit.
[[nodiscard]] constexpr std::chrono::year_month_day to_year_month_day(const GregorianDate& date) noexcept {
    const auto clamp = [](std::int64_t value, std::int64_t low, std::int64_t high) {
        return value < low ? low : value > high ? high : value;
    };
    return std::chrono::year_month_day(std::chrono::year(static_cast<int>(clamp(date.year, -32768, 32768))),
                                       std::chrono::month(static_cast<unsigned>(clamp(date.month, 0, 13))),
                                       std::chrono::day(static_cast<unsigned>(clamp(date.day, 0, 32))));
}

// The day of a date that to_year_month_day holds with ok() true.
[[nodiscard]] constexpr std::chrono::sys_days to_sys_days(const GregorianDate& date) noexcept {
    return std::chrono::sys_days(to_year_month_day(date));
}

// The date's fields as they are (a sys_days converts to a year_month_day).
[[nodiscard]] constexpr GregorianDate to_gregorian_date(const std::chrono::year_month_day& date) noexcept {
    return GregorianDate{static_cast<int>(date.year()), static_cast<std::int32_t>(static_cast<unsigned>(date.month())),
                         static_cast<std::int32_t>(static_cast<unsigned>(date.day()))};
}

// The calls that take instants, for a sys_time (see to_timestamp); those
// that give an instant for one give a sys_seconds, and local_mean_date a
// year_month_day. The records they give hold Timestamps, which
// to_sys_seconds turns into sys_seconds.
template <typename Duration>
[[nodiscard]] Result<CalendarDate> date_at(std::chrono::sys_time<Duration> instant, double longitude_deg,
                                           MonthKind kind = MonthKind::Lunar) {
    return date_at(to_timestamp(instant), longitude_deg, kind);
}
template <typename Duration>
[[nodiscard]] Result<std::chrono::year_month_day> local_mean_date(std::chrono::sys_time<Duration> instant,
                                                                  double longitude_deg) {
    return local_mean_date(to_timestamp(instant), longitude_deg).transform(to_year_month_day);
}
template <typename Duration>
[[nodiscard]] Result<std::string> format_date(std::string_view format, std::chrono::sys_time<Duration> instant,
                                              double longitude_deg) {
    return format_date(format, to_timestamp(instant), longitude_deg);
}
template <typename Duration>
[[nodiscard]] std::string utc_text(std::chrono::sys_time<Duration> instant) {
    return utc_text(to_timestamp(instant));
}
[[nodiscard]] inline std::string gregorian_text(const std::chrono::year_month_day& date) {
    return gregorian_text(to_gregorian_date(date));
}
template <typename Duration>
[[nodiscard]] Result<std::vector<DayEvent>> day_events(std::chrono::sys_time<Duration> instant, double longitude_deg,
                                                       double latitude_deg, RiseSet rise_set = RiseSet::OneStep) {
    return day_events(to_timestamp(instant), longitude_deg, latitude_deg, rise_set);
}
template <typename From, typename To>
[[nodiscard]] Result<std::vector<MonthStart>> month_starts(std::chrono::sys_time<From> from,
                                                           std::chrono::sys_time<To> to, double longitude_deg,
                                                           MonthKind kind = MonthKind::Lunar) {
    return month_starts(to_timestamp(from), to_timestamp(to), longitude_deg, kind);
}
template <typename From, typename To>
[[nodiscard]] Result<std::vector<MonthStart>> year_starts(std::chrono::sys_time<From> from,
                                                          std::chrono::sys_time<To> to, double longitude_deg,
                                                          MonthKind kind = MonthKind::Lunar) {
    return year_starts(to_timestamp(from), to_timestamp(to), longitude_deg, kind);
}
template <typename From, typename To>
[[nodiscard]] Result<std::vector<PhaseInstant>> phases_between(std::chrono::sys_time<From> from,
                                                               std::chrono::sys_time<To> to) {
    return phases_between(to_timestamp(from), to_timestamp(to));
}
template <typename From, typename To>
[[nodiscard]] Result<std::vector<SeasonInstant>> seasons_between(std::chrono::sys_time<From> from,
                                                                 std::chrono::sys_time<To> to) {
    return seasons_between(to_timestamp(from), to_timestamp(to));
}
template <typename Duration>
[[nodiscard]] Result<std::chrono::sys_seconds> solar_noon(std::chrono::sys_time<Duration> instant,
                                                          double longitude_deg) {
    return solar_noon(to_timestamp(instant), longitude_deg).transform(to_sys_seconds);
}
template <typename Duration>
[[nodiscard]] Result<SunCrossings> sun_crossings(std::chrono::sys_time<Duration> instant, double longitude_deg,
                                                 double latitude_deg, SunAltitude altitude) {
    return sun_crossings(to_timestamp(instant), longitude_deg, latitude_deg, altitude);
}
template <typename Duration>
[[nodiscard]] Result<MoonIllumination> moon_illumination(std::chrono::sys_time<Duration> instant) {
    return moon_illumination(to_timestamp(instant));
}
template <typename Duration>
[[nodiscard]] Result<SkyPosition> sky_position(Body body, std::chrono::sys_time<Duration> instant,
                                               double longitude_deg, double latitude_deg) {
    return sky_position(body, to_timestamp(instant), longitude_deg, latitude_deg);
}
#endif

}  // namespace v0

}  // namespace lunisol
