// Instants written in the calendar's own units, the forms a command line may
// give where an instant is taken besides those lunisol::read_instant reads:
//
//   - a lunisol date, "0127-03-05" or "-0001-11-28": the first instant the
//     calendar writes it; with a time of day, "0127-03-05 50:00", the first
//     instant written with that date and time;
//   - a lunisol month, "0127-03": the first instant of its day 00;
//   - "today", "tomorrow", "yesterday": the first instant of the lunisol day
//     that holds the present, of the day after it and of the day before;
//   - steps of days, months and years, "+3d", "-1m", "+1y" (also "+3day",
//     "+3days", "-1month", "+2years" and so on), after any instant the
//     programs read ("2027-01-07+1m", "0127-03-05-2d", "now+1y", "today+1m")
//     or alone, counted from the present ("+3d").
//
// Lunisol years run from -277 to 1100 (1101 in solar months) and the ISO 8601
// dates the programs place from 1622 on, so no text is both: a date whose
// year is at most 1101, or negative, is the calendar's. None of these texts
// is an instant read_instant reads, so reading them first changes nothing
// for the texts it reads.
//
// A day step moves that many lunisol days; a month step moves to the month so
// many months on and keeps the day number, or the month's last day where it
// has fewer days; a year step keeps the month and the day, each clamped to
// the last the target year and month have. An instant that is the first of
// its day steps to the first instant of the day reached; any other instant
// keeps its time of day, the seconds since the solar midnight that begins
// its day, within the day reached.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "lunisol/lunisol.hpp"

namespace lunisol::cli {

// A text's trailing steps split off: the text before them (possibly empty)
// and the steps in the order written.
struct CalendarStep {
    std::int64_t count = 0;  // signed
    char unit = 'd';         // 'd', 'm' or 'y'
};
struct SteppedText {
    std::string_view base;
    CalendarStep steps[8];
    std::size_t step_count = 0;
};

// Whether the text is an ISO 8601 date, alone or with a time, of a year
// after every lunisol year: a Gregorian date read where the calendar's own is
// wanted.
bool is_gregorian_date(std::string_view text);

// The steps at the end of the text, when it ends in one; absent otherwise.
// At most eight steps, of at most seven digits each, are read.
std::optional<SteppedText> split_steps(std::string_view text);

// The instant of a lunisol date, month or named day ("today" at `now`, the
// present), at the longitude in months of the kind; absent when the text is
// none of these, so that it is read as other instants are.
std::optional<Result<Timestamp>> read_calendar_day(std::string_view text, double longitude_deg, MonthKind kind,
                                                   Timestamp now);

// The instant the steps reach from `from`, at the longitude in months of the
// kind. `text` is the whole argument, for the reasons.
// Errors: InstantBeforeRange or InstantAfterRange when a step leaves the
// range the calendar places; those of date_at for `from`.
Result<Timestamp> apply_steps(Timestamp from, const SteppedText& steps, std::string_view text,
                              double longitude_deg, MonthKind kind);

}  // namespace lunisol::cli
