// The door's checks: each argument the calendar would treat as fatal becomes
// an Error with a reason for people, once, before the calendar is reached.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "lunisol/lunisol.hpp"

namespace lunisol::arguments {

// A double as the shortest text that reads back the same ("13.4", "nan").
std::string number_text(double value);
std::string number_text(std::int64_t value);

// A text that was given, for a reason, as api::append_shown and
// api::append_quoted show it: bare for a text the door could read, between
// double quotes for one it could not.
std::string shown(std::string_view bytes);
std::string quoted(std::string_view bytes);

// The instant in ISO 8601 UTC, "3000-12-31T23:59:59Z".
std::string utc(Timestamp instant);

Error error(ErrorCode code, std::string reason);

// "<name> <given> is not a number of degrees in [-limit, limit]".
Error coordinate_error(ErrorCode code, std::string_view name, std::string_view given, double limit);

std::optional<Error> check_longitude(double longitude_deg);
std::optional<Error> check_latitude(double latitude_deg);

// The longitude first, then the instant against the range placed there.
// `subject` names the instant in the reason; empty, it is "instant <seconds>".
//
// An instant out of range that was given as a number of seconds
// (`seconds_given`, as every integer argument is), at least 10^11 from 1970
// and placed when read in a smaller unit (but not at a limit of the 64-bit
// range, where instants saturate), gets a hint in its reason:
// "; it looks like milliseconds (2023-11-14T22:13:20Z): divide it by 1000",
// or microseconds ("10**6") or nanoseconds ("10**9"), the first that
// places it. So do the checks below, whose instants are always numbers but
// for check_range_end_anywhere's.
std::optional<Error> check_place_and_instant(Timestamp instant, double longitude_deg, std::string_view subject = {},
                                             bool seconds_given = true);

// An instant that some longitude places, from 1622-12-30T00:00:00Z to
// LAST_PLACED_INSTANT: for the sky at an instant, which needs no calendar.
std::optional<Error> check_instant_anywhere(Timestamp instant);

// A record as date_at makes it: its longitude and instant as date_at checks
// them, and its date, time of day and day start within the ranges date_at
// gives them (NoSuchDate otherwise), so that nothing taken from them
// overflows or loops long. Any other kind of month than Solar counts lunar
// months.
std::optional<Error> check_record(const CalendarDate& date);

// The ends of a range [from, to) of instants at the longitude: each placed,
// or `to` the end of the placed range, and from <= to; or both the end of
// the placed range, the empty range there.
std::optional<Error> check_range(Timestamp from, Timestamp to, double longitude_deg);

// The same without a longitude, against what some longitude places: from
// 1622-12-30T00:00:00Z to the end of the placed range (the empty range at
// that end included).
std::optional<Error> check_range_anywhere(Timestamp from, Timestamp to);

// One end of a range, of any longitude, against the same bounds; `subject`
// names it in the reason.
std::optional<Error> check_range_end_anywhere(Timestamp end, std::string_view subject, bool seconds_given = true);

}  // namespace lunisol::arguments
