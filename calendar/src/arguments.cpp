#include "arguments.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "api/number.hpp"
#include "api/shown.hpp"
#include "calendar/civil.hpp"
#include "calendar/lunisol.hpp"

namespace lunisol::arguments {

std::string number_text(double value) { return std::string(api::shortest_decimal(value).text()); }

// A plain int converts equally well to double and to std::int64_t, so such a call is ambiguous;
// callers pass exactly one of the two types.
std::string number_text(std::int64_t value) { return std::to_string(value); }

std::string shown(std::string_view bytes) {
    std::string text;
    api::append_shown(text, bytes);
    return text;
}

std::string quoted(std::string_view bytes) {
    std::string text;
    api::append_quoted(text, bytes);
    return text;
}

std::string utc(Timestamp instant) {
    std::string text;
    calendar::append_iso8601_utc(text, instant);
    return text;
}

Error error(ErrorCode code, std::string reason) { return Error{code, std::move(reason)}; }

// `given` is text, so input that never became a double can be reported in the same words.
Error coordinate_error(ErrorCode code, std::string_view name, std::string_view given, double limit) {
    return error(code, std::string(name) + " " + std::string(given) + " is not a number of degrees in [" +
                           number_text(-limit) + ", " + number_text(limit) + "]");
}

namespace {

std::optional<Error> check_coordinate(ErrorCode code, std::string_view name, double degrees, double limit) {
    // NaN compares false with both limits, so only isfinite catches it. The limits themselves
    // pass: -180 and 180 are both longitudes.
    if (!std::isfinite(degrees) || degrees < -limit || degrees > limit) {
        return coordinate_error(code, name, number_text(degrees), limit);
    }
    return std::nullopt;
}

// A subject that is given is used alone, without the instant's number, so the caller must put the
// value in it.
std::string subject_or(std::string_view subject, std::string_view name, Timestamp instant) {
    return subject.empty() ? std::string(name) + " " + number_text(instant) : std::string(subject);
}

Error before_placed(const std::string& subject, Timestamp first, double longitude_deg) {
    return error(ErrorCode::InstantBeforeRange, subject + " lies before the first instant placed at longitude " +
                                                    number_text(longitude_deg) + " (" + utc(first) + ")");
}

Error before_placed_anywhere(const std::string& subject) {
    return error(ErrorCode::InstantBeforeRange, subject + " lies before the first instant placed anywhere (" +
                                                    utc(calendar::PLACED_NOWHERE_BEFORE) + ")");
}

Error after_placed(const std::string& subject) {
    return error(ErrorCode::InstantAfterRange,
                 subject + " lies after the last instant placed (" + utc(LAST_PLACED_INSTANT) + ")");
}

Error after_range_end(const std::string& subject) {
    return error(ErrorCode::InstantAfterRange,
                 subject + " lies after the end of the range placed (" + utc(END_OF_PLACED_RANGE) + ")");
}

// The hint for an instant out of range that was given as a number of
// seconds. The placed range is 1623 to 3000: a number of seconds this far
// from 1970 lies centuries past it, and one that lands in it read in a
// smaller unit was meant in that unit.
Error with_unit_hint(Error bad, Timestamp seconds) {
    constexpr Timestamp FAR = 100000000000;
    if (seconds < FAR && seconds > -FAR) return bad;
    // The limits of the 64-bit range stand for "no instant" or for one
    // saturated there, not for a count in any unit.
    if (seconds == std::numeric_limits<Timestamp>::min() || seconds == std::numeric_limits<Timestamp>::max()) {
        return bad;
    }
    struct Unit {
        const char* name;
        const char* divisor;
        Timestamp per_second;
    };
    constexpr Unit UNITS[] = {{"milliseconds", "1000", 1000},
                              {"microseconds", "10**6", 1000000},
                              {"nanoseconds", "10**9", 1000000000}};
    const Timestamp earliest = std::min(calendar::first_placed_instant(-180), calendar::first_placed_instant(180));
    for (const Unit& unit : UNITS) {
        // Toward the past, as a time of day is counted.
        const Timestamp whole = seconds / unit.per_second - (seconds % unit.per_second < 0 ? 1 : 0);
        if (whole >= earliest && whole <= LAST_PLACED_INSTANT) {
            bad.reason += std::string("; it looks like ") + unit.name + " (" + utc(whole) + "): divide it by " +
                          unit.divisor;
            break;
        }
    }
    return bad;
}

Error hinted(Error bad, Timestamp instant, bool seconds_given) {
    return seconds_given ? with_unit_hint(std::move(bad), instant) : bad;
}

// The first instant placed at the longitude; only instants near it need it
// computed, so `instant` itself stands for it where it is placed everywhere.
Timestamp first_placed_for(Timestamp instant, double longitude_deg) {
    // The longitude must already be checked. Where `instant` stands for the bound, `instant <
    // first` compares it with itself and is false, so a bound shown in a reason is a computed one.
    return instant >= calendar::PLACED_EVERYWHERE_FROM ? instant : calendar::first_placed_instant(longitude_deg);
}

std::optional<Error> check_order(Timestamp from, Timestamp to) {
    // Equal ends pass, as an empty range.
    if (to < from) {
        return error(ErrorCode::ReversedRange,
                     "the range ends at " + number_text(to) + ", before its start " + number_text(from));
    }
    return std::nullopt;
}

// An instant against what some longitude places; `subject` names it in the
// reason.
std::optional<Error> check_placed_somewhere(const std::string& subject, Timestamp instant) {
    if (instant < calendar::PLACED_NOWHERE_BEFORE) return with_unit_hint(before_placed_anywhere(subject), instant);
    if (instant > LAST_PLACED_INSTANT) return with_unit_hint(after_placed(subject), instant);
    return std::nullopt;
}

}  // namespace

std::optional<Error> check_longitude(double longitude_deg) {
    return check_coordinate(ErrorCode::InvalidLongitude, "longitude", longitude_deg, 180);
}

std::optional<Error> check_latitude(double latitude_deg) {
    return check_coordinate(ErrorCode::InvalidLatitude, "latitude", latitude_deg, 90);
}

std::optional<Error> check_place_and_instant(Timestamp instant, double longitude_deg, std::string_view subject,
                                             bool seconds_given) {
    if (std::optional<Error> bad = check_longitude(longitude_deg)) return bad;
    const Timestamp first = first_placed_for(instant, longitude_deg);
    if (instant < first) {
        return hinted(before_placed(subject_or(subject, "instant", instant), first, longitude_deg), instant,
                      seconds_given);
    }
    if (instant > LAST_PLACED_INSTANT) {
        return hinted(after_placed(subject_or(subject, "instant", instant)), instant, seconds_given);
    }
    return std::nullopt;
}

std::optional<Error> check_instant_anywhere(Timestamp instant) {
    return check_placed_somewhere("instant " + number_text(instant), instant);
}

namespace {

// Wider than any record date_at makes (years -277 to 1101), so that only a
// record it did not make is refused.
constexpr std::int64_t RECORD_YEARS_FROM = -300;
constexpr std::int64_t RECORD_YEARS_TO = 1200;
constexpr std::int64_t MOST_RECORD_MONTHS = 13;
constexpr std::int64_t MOST_RECORD_DAYS = 128;

std::optional<Error> field_outside(std::string_view field, std::int64_t value, std::int64_t low, std::int64_t high) {
    if (value >= low && value <= high) return std::nullopt;
    return error(ErrorCode::NoSuchDate, "the record's " + std::string(field) + " " + number_text(value) +
                                            " is not in [" + number_text(low) + ", " + number_text(high) +
                                            "], as date_at gives it");
}

}  // namespace

std::optional<Error> check_record(const CalendarDate& date) {
    if (std::optional<Error> bad = check_place_and_instant(date.instant, date.longitude_deg)) return bad;
    // The fields the calls read besides the instant, each in the range and
    // in the relation to the others that date_at gives, so that no count
    // taken from them overflows or runs long.
    if (auto bad = field_outside("year", date.year, RECORD_YEARS_FROM, RECORD_YEARS_TO)) return bad;
    if (auto bad = field_outside("year_since_1970", date.year_since_1970, date.year - 70, date.year - 70)) return bad;
    if (auto bad = field_outside("month", date.month, 0, MOST_RECORD_MONTHS - 1)) return bad;
    if (auto bad = field_outside("days_in_month", date.days_in_month, 1, MOST_RECORD_DAYS)) return bad;
    if (auto bad = field_outside("day", date.day, 0, date.days_in_month - 1)) return bad;
    if (auto bad = field_outside("ten_thousandths", date.ten_thousandths, 0, 9999)) return bad;
    if (auto bad = field_outside("seconds_into_day", date.seconds_into_day, 0, calendar::SECONDS_PER_DAY - 1)) return bad;
    if (auto bad = field_outside("day_start", date.day_start, date.instant - date.seconds_into_day,
                                 date.instant - date.seconds_into_day)) {
        return bad;
    }
    return std::nullopt;
}

std::optional<Error> check_range(Timestamp from, Timestamp to, double longitude_deg) {
    // The empty range at the very end, which no placed instant starts.
    if (from == END_OF_PLACED_RANGE && to == from) return check_longitude(longitude_deg);
    const std::string start = "the range's start " + number_text(from);
    if (std::optional<Error> bad = check_place_and_instant(from, longitude_deg, start)) return bad;
    const std::string end = "the range's end " + number_text(to);
    const Timestamp first = first_placed_for(to, longitude_deg);
    if (to < first) return with_unit_hint(before_placed(end, first, longitude_deg), to);
    if (to > END_OF_PLACED_RANGE) return with_unit_hint(after_range_end(end), to);
    return check_order(from, to);
}

std::optional<Error> check_range_end_anywhere(Timestamp end, std::string_view subject, bool seconds_given) {
    if (end < calendar::PLACED_NOWHERE_BEFORE) {
        return hinted(before_placed_anywhere(std::string(subject)), end, seconds_given);
    }
    if (end > END_OF_PLACED_RANGE) return hinted(after_range_end(std::string(subject)), end, seconds_given);
    return std::nullopt;
}

std::optional<Error> check_range_anywhere(Timestamp from, Timestamp to) {
    if (from == END_OF_PLACED_RANGE && to == from) return std::nullopt;
    const std::string start = "the range's start " + number_text(from);
    if (std::optional<Error> bad = check_placed_somewhere(start, from)) return bad;
    if (std::optional<Error> bad = check_range_end_anywhere(to, "the range's end " + number_text(to))) return bad;
    return check_order(from, to);
}

}  // namespace lunisol::arguments
