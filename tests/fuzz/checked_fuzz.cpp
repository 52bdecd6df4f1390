// Every checked call of lunisol/lunisol.hpp on arbitrary instants,
// coordinates, ranges and texts, NaN and infinities included.
//
// Input: a first line "<timestamp> <longitude>", a second "<latitude> <span>"
// (integers and doubles as std::from_chars reads them), then a text, every
// byte after the second line feed, used as a format and as a date text.
// Inputs without those two lines are skipped.
//
// Checked, whatever the input: no call ends the process (the recording host
// turns an exit into a finding) or writes anything; each call fails exactly
// when its arguments are out of range, with the code for the first one out
// of range and a printable reason; each answer lies within its documented
// range; the date of an instant and the first instant of that date agree
// both ways; month and year starts are the records' own; the sky's times lie
// around the day's solar noon in their order, with the reasons for the
// missing ones, and precise days change only their rises and sets.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>
#include <string>
#include <system_error>
#include <vector>

#include "calendar/lunisol.hpp"
#include "fuzz_support.hpp"
#include "lunisol/lunisol.hpp"

namespace {

using lunisol::CalendarDate;
using lunisol::DateName;
using lunisol::ErrorCode;
using lunisol::MonthKind;
using lunisol::Result;
using lunisol::Timestamp;

constexpr Timestamp DAY = 86400;
// Ranges longer than this are only checked for their errors: listing more
// months would slow the fuzzing down without reaching other code.
constexpr Timestamp LONGEST_LISTED_RANGE = 3 * 366 * DAY;

// LLVMFuzzerTestOneInput sets this before its first check, and require hands it to the report.
// Being global, it spares the check functions below a parameter that they would only pass on.
std::string context;  // the case, for the reports

// Callers dereference a Result straight after requiring its ok(), so they count on a failed check
// not returning. The text in `what` is built before the call, on success too, so it must not read
// anything that exists only after a failure.
void require(bool condition, std::string_view what) {
    if (!condition) fuzz::fail(what, context);
}

// Declared ahead because require_record_answer calls it before its definition. The argument types
// belong to other namespaces, so argument-dependent lookup at instantiation would not find a
// template declared later in this one.
template <typename T>
void require_error(const Result<T>& result, std::optional<ErrorCode> expected, std::string_view call);

// A call on a record that date_at did not make: the error of its instant
// and longitude, or else an answer or the refusal of one of its fields.
template <typename T>
void require_record_answer(const Result<T>& result, std::optional<ErrorCode> instant_error, std::string_view call) {
    // A wrong instant or longitude goes before a wrong field: when one is expected, a NoSuchDate
    // answer is a finding. A success without an expected error passes through require_error as
    // well, which leaves just the refusal of a field for the check below.
    if (instant_error || result.ok()) {
        require_error(result, instant_error, call);
        return;
    }
    // rfind with position 0 is a prefix test: it looks for the words at the very start of the
    // reason and nowhere else.
    require(result.error().code == ErrorCode::NoSuchDate &&
                result.error().reason.rfind("the record's ", 0) == 0,
            std::string(call) + " refuses a record by the field out of range");
}

template <typename T>
void require_error(const Result<T>& result, std::optional<ErrorCode> expected, std::string_view call) {
    const std::string what(call);
    if (!expected) {
        // The message is built even when the check passes, so error() is read only where the
        // result did fail.
        require(result.ok(), what + " succeeds in range: " + (result.ok() ? "" : result.error().reason));
        return;
    }
    // This has to come before the next lines: they read error(), which a successful result does
    // not have.
    require(!result.ok(), what + " fails out of range");
    require(result.error().code == *expected, what + " fails with the code of the first argument out of range");
    const std::string& reason = result.error().reason;
    // The range 0x20 to 0x7e shuts out line feeds and other control characters. Bytes from 0x80 up
    // fail as well, whether char is signed (they are negative) or unsigned (they are too large).
    require(!reason.empty() && std::all_of(reason.begin(), reason.end(), [](char c) { return c >= 0x20 && c < 0x7f; }),
            what + ": the reason is one line of printable ASCII");
}

// Compares neither the time of day nor the kind and longitude, so both records must come from
// calls with the same kind and longitude for the answer to mean anything.
bool same_date(const CalendarDate& a, const CalendarDate& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

// Turns a failure into an empty text, so that a refused format_date compares unequal to any date
// text that has characters in it, with no separate test of ok() at the call.
std::string text_of(const Result<std::string>& result) { return result.ok() ? result.value() : std::string(); }

// The record's fields within their ranges, and its bounds the records of
// the instants at them.
void check_record(const CalendarDate& date, Timestamp t, double longitude, MonthKind kind, Timestamp first) {
    const bool solar = kind == MonthKind::Solar;
    require(date.instant == t && date.longitude_deg == longitude && date.kind == kind, "the record names its arguments");
    // The solar calendar may reach one year further than the lunar one, 1101 against 1100. The
    // second year field is bound to the first by a fixed difference: year 126 must come with
    // year_since_1970 56.
    require(date.year >= -277 && date.year <= (solar ? 1101 : 1100) && date.year_since_1970 == date.year - 70, "the year in range");
    require(date.month >= 0 && date.month <= (solar ? 3 : 12), "the month in range");
    require(date.days_in_month >= 1 && date.days_in_month <= (solar ? 94 : 31), "the month's length in range");
    require(date.day >= 0 && date.day < date.days_in_month, "the day within its month");
    require(date.seconds_into_day >= 0 && date.seconds_into_day < DAY && date.day_start == t - date.seconds_into_day,
            "the time of day counted from the day start, within a day");
    // The division drops the remainder: 43200 seconds give 5000, and the last second, 86399, gives
    // 9999 rather than 10000. The largest product is 863990000, which fits in 32 bits.
    require(date.ten_thousandths == date.seconds_into_day * 10000 / DAY, "ten-thousandths from the seconds");
    require(date.next_day_start > t, "the next date after the instant");
    require(date.year_start <= date.month_start && date.month_start <= t && date.month_start >= first,
            "the year's and the month's first instants before the instant, from the first placed on");

    // The record's bounds are tested by asking date_at again at those instants, with the same
    // longitude and kind. The tests after ok() rely on && stopping at the first false one, since a
    // failed result has no record to read.
    const Result<CalendarDate> month_first = lunisol::date_at(date.month_start, longitude, kind);
    require(month_first.ok() && month_first->year == date.year && month_first->month == date.month &&
                month_first->day == 0,
            "the month's first instant writes day 0 of the month");
    const Result<CalendarDate> year_first = lunisol::date_at(date.year_start, longitude, kind);
    require(year_first.ok() && year_first->year == date.year && year_first->month == 0 && year_first->day == 0,
            "the year's first instant writes day 0 of month 0");
    // For the last dates of the calendar next_day_start can lie past the last placed instant,
    // where date_at fails, so the following date is asked for only if it begins in range.
    if (date.next_day_start <= lunisol::LAST_PLACED_INSTANT) {
        const Result<CalendarDate> next = lunisol::date_at(date.next_day_start, longitude, kind);
        require(next.ok() && !same_date(*next, date), "the next date begins at next_day_start");
    }
    // Together with the check above this pins the boundary to the second: the date still holds at
    // next_day_start - 1 and is another at next_day_start. Where the date runs past the calendar's
    // end, the last placed instant stands in for its last second.
    const Result<CalendarDate> last =
        lunisol::date_at(std::min(date.next_day_start - 1, lunisol::LAST_PLACED_INSTANT), longitude, kind);
    require(last.ok() && same_date(*last, date), "the date holds up to next_day_start");

    const lunisol::GregorianDate gregorian = lunisol::gregorian_date(date);
    require(gregorian.month >= 1 && gregorian.month <= 12 && gregorian.day >= 1 && gregorian.day <= 31 &&
                gregorian.year >= 1622 && gregorian.year <= 3001,
            "the Gregorian date in range");
}

// The first instant of the record's date, and of its date and time: at or
// before the instant, writing the same, the second before writing another.
void check_round_trip(const CalendarDate& date, double longitude, MonthKind kind, Timestamp first) {
    // The first pass leaves the time out and asks for the first instant of the whole date. The
    // second asks for the first instant of its ten-thousandth, which covers 8 or 9 seconds:
    // seconds 9 to 17 of a day all give 1, since 9 * 10000 / 86400 is 1 and 18 * 10000 / 86400 is
    // 2.
    for (const bool with_time : {false, true}) {
        DateName name{date.year, date.month, date.day, {}};
        if (with_time) name.ten_thousandths = date.ten_thousandths;
        const Result<Timestamp> found = lunisol::instant_of(name, longitude, kind);
        require(found.ok(), "the date of an instant has a first instant");
        require(*found >= first && *found <= date.instant, "the first instant of the date lies before the instant");
        const Result<CalendarDate> back = lunisol::date_at(*found, longitude, kind);
        require(back.ok() && same_date(*back, date) && (!with_time || back->ten_thousandths == date.ten_thousandths),
                "the first instant of the date writes the date");
        // At the first placed instant there is no earlier second to ask about: date_at would
        // refuse it. With a time given, the second before may still carry the same date, provided
        // that its ten-thousandth differs.
        if (*found > first) {
            const Result<CalendarDate> before = lunisol::date_at(*found - 1, longitude, kind);
            require(before.ok() && (!same_date(*before, date) ||
                                    (with_time && before->ten_thousandths != date.ten_thousandths)),
                    "the second before the first instant of a date writes another");
        }
    }
}

// A date text read: its first instant writes it, the second before does not.
void check_date_text(std::string_view text, double longitude, MonthKind kind, Timestamp first) {
    // The caller comes here only with a good longitude, so a failure can be about the text alone:
    // InvalidLongitude or a range error from instant_of would be a finding.
    const Result<Timestamp> found = lunisol::instant_of(text, longitude, kind);
    if (!found.ok()) {
        const ErrorCode code = found.error().code;
        require(code == ErrorCode::UnreadableDate || code == ErrorCode::NoSuchDate, "a date text fails as a date");
        return;
    }
    require(*found >= first && *found <= lunisol::LAST_PLACED_INSTANT, "a date's first instant is placed");
    // The format is chosen from the text's shape: a space six characters from the end leaves five
    // characters for a time such as "25:00". The length test comes first, and it also keeps size()
    // - 6 from wrapping below zero on a short text.
    std::string format = text.size() > 11 && text[text.size() - 6] == ' ' ? "%h%y-%m-%d %c:%b" : "%h%y-%m-%d";
    // Offset 5 is where "%m" stands in both formats, after "%h%y-", so one replacement serves both
    // and gives "%h%y-%s-%d" with or without the time. Changing the start of the formats means
    // changing this offset.
    if (kind == MonthKind::Solar) format.replace(5, 2, "%s");
    // The comparison is exact, byte for byte, so instant_of may accept a text only in the form in
    // which format_date writes it: an extra space or another number of digits that still gave an
    // instant would be a finding.
    require(text_of(lunisol::format_date(format, *found, longitude)) == text, "a date's first instant writes it");
    if (*found > first) {
        require(text_of(lunisol::format_date(format, *found - 1, longitude)) != text,
                "the second before a date's first instant writes another");
    }
}

// The listed starts are the records' month starts, each month running up
// to the next one listed.
void check_starts(Timestamp from, Timestamp to, double longitude, MonthKind kind) {
    const auto months = lunisol::month_starts_between(from, to, longitude, kind);
    const auto years = lunisol::year_starts_between(from, to, longitude, kind);
    require(months.ok() && years.ok(), "a range in the calendar is listed");
    // Collects the listed months numbered 0, in order, to be compared with the separate year
    // listing below. The two lists come from different calls, so each checks the other.
    std::vector<lunisol::MonthStart> month_zero;
    for (std::size_t i = 0; i < months->size(); ++i) {
        const lunisol::MonthStart& start = (*months)[i];
        require(start.instant >= from && start.instant < to, "a month start within the range");
        const Result<CalendarDate> date = lunisol::date_at(start.instant, longitude, kind);
        require(date.ok() && date->month_start == start.instant && date->day == 0 && date->year == start.year &&
                    date->month == start.month && date->days_in_month == start.days_in_month,
                "a month start is the record's");
        const Result<CalendarDate> before = lunisol::date_at(start.instant - 1, longitude, kind);
        // Before the first start listed, the running month must have begun before `from`, or the
        // list missed its start. Before any later one, it must have begun exactly at the start
        // listed just before, which rules out a gap. The second before the calendar's first
        // instant has no record, hence the test of before.ok().
        const Timestamp previous = i == 0 ? from : (*months)[i - 1].instant;
        require(!before.ok() || (i == 0 ? before->month_start < previous : before->month_start == previous),
                "each month runs up to the next start listed");
        if (start.month == 0) month_zero.push_back(start);
    }
    // The sizes are compared first because the loop below indexes both lists by the same i.
    require(years->size() == month_zero.size(), "the years are the months 0");
    for (std::size_t i = 0; i < month_zero.size(); ++i) {
        require((*years)[i].instant == month_zero[i].instant, "the years are the months 0");
    }
    const Timestamp last = months->empty() ? from : months->back().instant;
    // `to` is not part of the range, so the last instant to look at is the second before it, held
    // to the last one that date_at accepts. For an empty range this comes out below `from`, and
    // the check is skipped.
    const Timestamp after = std::min(to - 1, lunisol::LAST_PLACED_INSTANT);
    if (after >= from) {
        const Result<CalendarDate> end = lunisol::date_at(after, longitude, kind);
        require(end.ok() && (months->empty() ? end->month_start < from : end->month_start == last),
                "no month starts after the last one listed");
    }
}

// These are the kinds that may differ between an ordinary and a precise day. A kind missing here
// would be held by holds_the_others to the same second in both lists.
bool rises_or_sets(lunisol::EventKind kind) {
    using lunisol::EventKind;
    return kind == EventKind::Sunrise || kind == EventKind::Sunset || kind == EventKind::Moonrise ||
           kind == EventKind::MoonriseFromNextDay || kind == EventKind::MoonriseFromPreviousDay ||
           kind == EventKind::Moonset;
}

// Every event of `day` other than a rise or set is in `other`, or a rise or
// set of `other` is on its second.
bool holds_the_others(const std::vector<lunisol::DayEvent>& day, const std::vector<lunisol::DayEvent>& other) {
    // Tests one direction only, so the caller asks twice with the lists exchanged. A day lists at
    // most one event a second: where a rise or set of the other list falls on this event's second,
    // it may have taken the event's place, and that counts as kept.
    for (const lunisol::DayEvent& event : day) {
        if (rises_or_sets(event.kind)) continue;
        const bool kept = std::any_of(other.begin(), other.end(), [&](const lunisol::DayEvent& e) {
            return e.instant == event.instant && (e.kind == event.kind || rises_or_sets(e.kind));
        });
        if (!kept) return false;
    }
    return true;
}

// The earliest of its kind, given that the events are in time order. No such event gives an empty
// optional, which compares equal to an absent morning or evening in check_sun_crossings.
std::optional<Timestamp> first_of_kind(const std::vector<lunisol::DayEvent>& events, lunisol::EventKind kind) {
    for (const lunisol::DayEvent& event : events) {
        if (event.kind == kind) return event.instant;
    }
    return std::nullopt;
}

// The Sun's times of the day: around solar noon, each altitude's morning
// earlier and evening later than the one above it, and where the Sun stays
// above an altitude all day it stays above every lower one.
void check_sun_crossings(Timestamp t, double longitude, double latitude, std::optional<ErrorCode> expected,
                         const Result<Timestamp>& noon, const Result<std::vector<lunisol::DayEvent>>& precise) {
    using lunisol::SunAltitude;
    using lunisol::SunPath;
    // Carries the crossings of the altitude just handled to the next lower one. It is empty in the
    // first round, so the horizon is compared with the precise day's events and not with a
    // neighbour.
    std::optional<lunisol::SunCrossings> above;
    // The four altitudes from the horizon down, and a value beyond them.
    for (const int altitude : {0, 1, 2, 3, 200}) {
        const auto sun = lunisol::sun_crossings(t, longitude, latitude, static_cast<SunAltitude>(altitude));
        require_error(sun, expected, "sun_crossings");
        if (!sun.ok() || !noon.ok()) continue;
        const bool crosses = sun->morning || sun->evening;
        // One crossing of the two may be absent on a day that still counts as Crosses. Only when
        // both are absent must the path say which side of the altitude the Sun keeps to.
        require(crosses == (sun->path == SunPath::Crosses), "a path other than Crosses exactly when both are absent");
        require(sun->path == SunPath::Crosses || sun->path == SunPath::AboveAllDay || sun->path == SunPath::BelowAllDay,
                "a known path");
        // The minute of slack makes the half day 43260 seconds instead of 43200, on both sides of
        // noon. The comparisons are strict, so a crossing at noon itself is a finding.
        require(!sun->morning || (*sun->morning < *noon && *sun->morning > *noon - DAY / 2 - 60),
                "the morning in the half day before noon");
        require(!sun->evening || (*sun->evening > *noon && *sun->evening < *noon + DAY / 2 + 60),
                "the evening in the half day after noon");
        // The value 200 is held to the same answer as the horizon: sun_crossings has to treat an
        // altitude it does not know as sunrise and sunset.
        if ((altitude == 0 || altitude == 200) && precise.ok()) {
            require(sun->morning == first_of_kind(*precise, lunisol::EventKind::Sunrise) &&
                        sun->evening == first_of_kind(*precise, lunisol::EventKind::Sunset),
                    "sunrise and sunset are the precise day's");
        } else if (above) {
            require(!sun->morning || !above->morning || *sun->morning <= *above->morning, "dawn before the dawn above");
            require(!sun->evening || !above->evening || *sun->evening >= *above->evening, "dusk after the dusk above");
            require(above->path != SunPath::AboveAllDay || sun->path == SunPath::AboveAllDay,
                    "above an altitude all day, above the lower ones too");
            require(sun->path != SunPath::BelowAllDay || above->path == SunPath::BelowAllDay,
                    "below an altitude all day, below the higher ones too");
        }
        if (altitude != 200) above = *sun;
    }
}

// The sky at the instant: the Moon's face and where the two bodies stand.
void check_sky_at(Timestamp t, double longitude, double latitude, bool good_longitude, bool good_latitude) {
    // The Moon's face needs no place, so its lower limit is the calendar's PLACED_NOWHERE_BEFORE
    // and not the first instant placed at this longitude, which the date calls use.
    std::optional<ErrorCode> instant_error;
    if (t < calendar::PLACED_NOWHERE_BEFORE) instant_error = ErrorCode::InstantBeforeRange;
    if (t > lunisol::LAST_PLACED_INSTANT) instant_error = ErrorCode::InstantAfterRange;

    const Result<lunisol::MoonIllumination> moon = lunisol::moon_illumination(t);
    require_error(moon, instant_error, "moon_illumination");
    if (moon.ok()) {
        require(moon->illuminated_fraction >= 0 && moon->illuminated_fraction <= 1, "the fraction lit in [0, 1]");
        require(moon->phase_angle_deg >= 0 && moon->phase_angle_deg <= 180, "the phase angle in [0, 180]");
        // The lit fraction is (1 + cos angle) / 2: an angle of 0 gives 1, 90 gives one half and
        // 180 gives 0. The tolerance leaves room for rounding only.
        const double from_angle = (1 + std::cos(moon->phase_angle_deg * 3.141592653589793 / 180)) / 2;
        require(std::fabs(moon->illuminated_fraction - from_angle) < 1e-12, "the fraction lit from the phase angle");
        // A lunation lasts between about 29.3 and 29.8 days, so the limit leaves a small margin
        // over the longest.
        require(moon->age_days >= 0 && moon->age_days < 29.9, "the age within a lunation");
    }

    // The assignments run from the weakest error to the strongest, each overwriting the one
    // before. A NaN longitude with latitude 100 must therefore give InvalidLongitude, whatever the
    // instant. Exchanging two of these lines changes the order of arguments that is expected.
    std::optional<ErrorCode> place_error = instant_error;
    if (!good_latitude) place_error = ErrorCode::InvalidLatitude;
    if (!good_longitude) place_error = ErrorCode::InvalidLongitude;
    for (const int body : {0, 1, 9}) {
        const auto seen = lunisol::sky_position(t, longitude, latitude, static_cast<lunisol::Body>(body));
        require_error(seen, place_error, "sky_position");
        if (!seen.ok()) continue;
        require(seen->altitude_deg >= -90 && seen->altitude_deg <= 90, "the altitude in [-90, 90]");
        // Refraction is strongest near the horizon, at a little over half a degree, so 0.7 bounds
        // it at every altitude.
        require(seen->refracted_altitude_deg >= seen->altitude_deg && seen->refracted_altitude_deg <= 90 &&
                    seen->refracted_altitude_deg - seen->altitude_deg < 0.7,
                "the refraction lifts, by less than 0.7 degrees, to 90 at most");
        require(seen->azimuth_deg >= 0 && seen->azimuth_deg < 360, "the azimuth in [0, 360)");
    }
}

// The month's grid and days, and the next month's and year's first
// instants, as the record's own bounds say.
void check_grid_and_bounds(const CalendarDate& date) {
    const bool solar = date.kind == MonthKind::Solar;
    const Result<lunisol::MonthGrid> grid = lunisol::month_grid(date);
    require(grid.ok(), "a record's month has a grid");
    require(grid->columns == (solar ? 10 : 8) && grid->weekdays.size() == static_cast<std::size_t>(grid->columns),
            "a weekday name for each column");
    // The grid's last day has limits of its own and is not days_in_month - 1: a solar grid may
    // reach day 98, while check_record allows a solar month 94 days at most.
    require(solar ? grid->last_day >= 87 && grid->last_day <= 98 : grid->last_day == 28 || grid->last_day == 29,
            "the grid's last day in range");
    // The day that the next row has to begin with. Days count from 0, so for a lunar grid whose
    // last day is 28, rows of 8, 8, 8 and 5 days begin at 0, 8, 16 and 24 and leave 29 here, one
    // more than the last day.
    std::int32_t next_day = 0;
    for (const lunisol::GridRow& row : grid->rows) {
        require(row.first_day == next_day && row.days >= 1 && row.days <= grid->columns, "rows lay out the days in order");
        next_day += row.days;
    }
    require(next_day == grid->last_day + 1, "the rows hold the days the grid shows");

    const Result<std::vector<lunisol::MonthDay>> days = lunisol::month_days(date, grid->last_day + 1);
    require(days.ok() && days->size() == static_cast<std::size_t>(grid->last_day + 1), "a day for each cell");
    for (const lunisol::MonthDay& day : *days) {
        require(day.first_instant.has_value() == day.gregorian_date.has_value(), "a day written has both");
        // The grid can hold days that the month never writes. They have no first instant, so there
        // is nothing to ask date_at about.
        if (!day.first_instant) continue;
        const Result<CalendarDate> at = lunisol::date_at(*day.first_instant, date.longitude_deg, date.kind);
        require(at.ok() && at->day == day.day && at->month == date.month && at->year == date.year &&
                    lunisol::gregorian_date(*at) == *day.gregorian_date,
                "a day's first instant writes that day");
    }
    // The list is not empty here, as its size was checked above. An absent first instant for day 0
    // compares unequal to month_start and is a finding too.
    require(days->front().first_instant == date.month_start, "day 0 begins where the month does");

    const Result<Timestamp> next_month = lunisol::next_month_start(date);
    const Result<Timestamp> next_year = lunisol::next_year_start(date);
    // The two are equal when the instant lies in the last month of its year, since the next month
    // is then month 0 of the next year.
    require(next_month.ok() && next_year.ok() && *next_month > date.instant && *next_year >= *next_month,
            "the next month and year begin after the instant, the year no earlier than the month");
    require(*next_month >= date.next_day_start, "the next month begins no earlier than the next date");
}

// Reads "<latitude> <span>" and moves `rest` past the line feed only on success: "52.5 86400\nabc"
// gives 52.5 and 86400 and leaves "abc". Both numbers are read with the line feed as their end, so
// neither can run into the text, and the span must reach exactly up to it.
std::optional<std::pair<double, Timestamp>> second_line(std::string_view& rest) {
    const std::size_t line_end = rest.find('\n');
    if (line_end == std::string_view::npos) return std::nullopt;
    const char* end = rest.data() + line_end;
    double latitude = 0;
    Timestamp span = 0;
    const auto [after_latitude, latitude_error] = std::from_chars(rest.data(), end, latitude);
    if (latitude_error != std::errc{} || after_latitude == end || *after_latitude != ' ') return std::nullopt;
    const auto [after_span, span_error] = std::from_chars(after_latitude + 1, end, span);
    if (span_error != std::errc{} || after_span != end) return std::nullopt;
    rest.remove_prefix(line_end + 1);
    return std::pair{latitude, span};
}

// dates_at over a few instants around t and span from it, back and forth:
// the records of date_at, or the error of the first instant refused, and the
// columns written up to it.
template <typename InstantError>
void check_dates_at(Timestamp t, Timestamp span, double longitude, MonthKind kind, const InstantError& instant_error) {
    // The smallest Timestamp has no positive counterpart and negating it would overflow, so the
    // largest value takes its place.
    const Timestamp back = span == std::numeric_limits<Timestamp>::min() ? std::numeric_limits<Timestamp>::max() : -span;
    // Neither sorted nor distinct on purpose: t = 1000 and span = 50 give 1000, 1050, 1001, 950,
    // 1000. The additions stop at the limits of the type, so extreme inputs become instants out of
    // range and do not wrap round.
    const Timestamp instants[] = {t, api::saturating_add(t, span), api::saturating_add(t, 1),
                                  api::saturating_add(t, back), t};
    constexpr std::size_t COUNT = std::size(instants);
    std::size_t refused = COUNT;
    std::optional<ErrorCode> expected;
    // Stops at the first error, leaving its index in `refused`, or COUNT if there is none. A bad
    // longitude fails at index 0, but concerns the call as a whole, so its reason need not name an
    // index.
    for (std::size_t i = 0; i < COUNT && !expected; ++i) {
        expected = instant_error(instants[i], lunisol::LAST_PLACED_INSTANT);
        if (expected) refused = i;
    }
    const Result<std::vector<CalendarDate>> records = lunisol::dates_at(instants, COUNT, longitude, kind);
    require_error(records, expected, "dates_at");
    if (expected && expected != ErrorCode::InvalidLongitude) {
        require(records.error().reason.rfind("instants[" + std::to_string(refused) + "]: ", 0) == 0,
                "dates_at's reason names the index of the instant refused");
    }
    // No record has a negative day, so an entry still at -1 shows that the call did not touch it.
    // Only these two columns are handed over; the others keep their defaults.
    std::int32_t day[COUNT] = {-1, -1, -1, -1, -1};
    Timestamp next[COUNT] = {};
    lunisol::DateColumns columns;
    columns.day = day;
    columns.next_day_start = next;
    const lunisol::DatesWritten written = lunisol::dates_at(instants, COUNT, longitude, kind, columns);
    require(written.written == (expected == ErrorCode::InvalidLongitude ? 0 : refused),
            "dates_at writes the dates before the first instant refused");
    require(written.error.has_value() == expected.has_value() && (!expected || written.error->code == *expected),
            "dates_at into columns fails with the code of the first instant refused");
    for (std::size_t i = 0; i < COUNT; ++i) {
        if (i >= written.written) {
            require(day[i] == -1, "dates_at writes nothing past the instant refused");
            continue;
        }
        // Every index below `written` is an instant for which no error is expected, so date_at has
        // a record to dereference.
        const CalendarDate one = *lunisol::date_at(instants[i], longitude, kind);
        require(!records.ok() || (*records)[i] == one, "dates_at gives date_at's records");
        require(day[i] == one.day && next[i] == one.next_day_start, "dates_at's columns are date_at's fields");
    }
}

}  // namespace

// Returning 0 early skips an input without the two lines; it is no finding. All calls under test
// run inside the one hosted call below, and an exit during any of them comes back as
// run.exit_code, which is looked at last.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<fuzz::PlacedInput> placed = fuzz::placed_input(data, size);
    if (!placed) return 0;
    std::string_view rest = placed->rest;
    const auto second = second_line(rest);
    if (!second) return 0;
    const Timestamp t = placed->timestamp;
    const double longitude = placed->longitude;
    const double latitude = second->first;
    const Timestamp span = second->second;
    const std::string text(rest);
    context = "timestamp " + std::to_string(t) + ", longitude " + std::string(placed->longitude_text) +
              ", latitude " + std::to_string(latitude) + ", span " + std::to_string(span) + ", text " +
              fuzz::shown(text);

    // The limits themselves, 180 and 90 of either sign, are good values. Every error expected
    // below derives from these two flags, so they have to match the library's own limits exactly.
    const bool good_longitude = std::isfinite(longitude) && std::fabs(longitude) <= 180;
    const bool good_latitude = std::isfinite(latitude) && std::fabs(latitude) <= 90;

    const fuzz::Run run = fuzz::hosted_library_call([&] {
        const Result<Timestamp> first_placed = lunisol::first_placed_instant(longitude);
        require_error(first_placed, good_longitude ? std::nullopt : std::optional(ErrorCode::InvalidLongitude),
                      "first_placed_instant");
        // The 0 is a filler for a bad longitude. Nothing compares with it then: instant_error
        // answers InvalidLongitude before it looks at `first`, and the checks that take it run
        // only for a good longitude.
        const Timestamp first = first_placed.value_or(0);
        if (good_longitude) {
            require(first == calendar::first_placed_instant(longitude), "the first placed instant is the calendar's");
        }
        // The error an instant gets, if any.
        auto instant_error = [&](Timestamp instant, Timestamp last) -> std::optional<ErrorCode> {
            // The order of the tests is the order in which the calls must report: longitude, then
            // too early, then too late. `last` differs by use, as the end of a range may be
            // END_OF_PLACED_RANGE, while an instant to be dated may not pass LAST_PLACED_INSTANT.
            if (!good_longitude) return ErrorCode::InvalidLongitude;
            if (instant < first) return ErrorCode::InstantBeforeRange;
            if (instant > last) return ErrorCode::InstantAfterRange;
            return std::nullopt;
        };
        const std::optional<ErrorCode> t_error = instant_error(t, lunisol::LAST_PLACED_INSTANT);

        for (const MonthKind kind : {MonthKind::Lunar, MonthKind::Solar}) {
            const Result<CalendarDate> date = lunisol::date_at(t, longitude, kind);
            require_error(date, t_error, "date_at");
            if (date.ok()) {
                check_record(*date, t, longitude, kind, first);
                check_round_trip(*date, longitude, kind, first);
                check_grid_and_bounds(*date);
            }
            // A record that date_at did not make, its other fields from the
            // input: the calls that take a record fail as date_at does for its
            // instant and longitude, else answer or refuse the record's fields
            // (NoSuchDate), and write any record.
            CalendarDate made{t, longitude, kind};
            made.year = span;
            // The casts keep the low 32 bits, so one number fills several fields with unrelated
            // values: a span of 4294967301, which is 2^32 + 5, gives month 5, day 1 and 65536 days
            // in the month.
            made.month = static_cast<std::int32_t>(span);
            made.day = static_cast<std::int32_t>(span >> 32);
            made.ten_thousandths = static_cast<std::int32_t>(t);
            made.days_in_month = static_cast<std::int32_t>(span >> 16);
            made.year_start = span;
            made.month_start = -span;
            made.day_start = span;
            require_record_answer(lunisol::next_month_start(made), t_error, "next_month_start");
            require_record_answer(lunisol::month_grid(made), t_error, "month_grid");
            require_record_answer(lunisol::months_of_year(made), t_error, "months_of_year");
            require(lunisol::format_date("%h%y-%m-%d %c:%b %x", made).size() >= 10, "any record is written");
            if (good_longitude) check_date_text(text, longitude, kind, first);
            check_dates_at(t, span, longitude, kind, instant_error);

            const Timestamp to = api::saturating_add(t, span);
            // The start of the range is judged first, then its end, and the order of the two last,
            // so ReversedRange is expected only when both ends are in range on their own.
            std::optional<ErrorCode> range_error = t_error;
            // The empty range at the very end is a range like any empty one.
            if (good_longitude && t == lunisol::END_OF_PLACED_RANGE && to == t) range_error = std::nullopt;
            else if (!range_error) range_error = instant_error(to, lunisol::END_OF_PLACED_RANGE);
            if (!range_error && to < t) range_error = ErrorCode::ReversedRange;
            // The difference is taken only when no error is expected; both ends are then in range
            // and in order, so it cannot overflow. Where an error is expected the calls are made
            // however long the range is.
            if (range_error || to - t <= LONGEST_LISTED_RANGE) {
                require_error(lunisol::month_starts_between(t, to, longitude, kind), range_error, "month_starts");
                require_error(lunisol::year_starts_between(t, to, longitude, kind), range_error, "year_starts");
                if (!range_error) check_starts(t, to, longitude, kind);
            }
        }

        const Result<std::string> formatted = lunisol::format_date(text, t, longitude);
        require_error(formatted, t_error, "format_date");
        if (formatted.ok()) {
            // format_date given an instant has to choose the kind of month itself. The check
            // expects Solar as soon as "%s" appears in the text and Lunar otherwise, then compares
            // with the record of that kind.
            const MonthKind kind = text.find("%s") != std::string::npos ? MonthKind::Solar : MonthKind::Lunar;
            const std::string written = lunisol::format_date(text, *lunisol::date_at(t, longitude, kind));
            require(*formatted == written, "the text is the record's written through the format");
        }
        if (!good_longitude) {
            // The text is arbitrary and mostly no date, so this also checks that a bad longitude
            // is reported ahead of an unreadable text.
            require_error(lunisol::instant_of(text, longitude), ErrorCode::InvalidLongitude, "instant_of");
        }
        const Result<lunisol::DateName> name = lunisol::read_date(text);
        if (name.ok()) require(lunisol::write_date(*name) == text, "a date read is written back as it was");
        const Result<Timestamp> end = lunisol::read_instant(text, longitude, lunisol::InstantRole::RangeEnd);
        if (end.ok()) {
            require(*end >= -10950422400 && *end <= lunisol::END_OF_PLACED_RANGE, "an end of a range within its range");
        }
        require(!lunisol::utc_text(t).empty() && lunisol::utc_time(t).seconds_of_day < DAY, "any instant in UTC");
        require_error(lunisol::local_mean_date(t, longitude),
                      good_longitude ? std::nullopt : std::optional(ErrorCode::InvalidLongitude), "local_mean_date");

        // Phases and seasons between two instants, without a longitude.
        const Timestamp to = api::saturating_add(t, span);
        // The same order as for the month ranges, but with a fixed lower limit for both ends,
        // because no longitude enters. The start may not pass LAST_PLACED_INSTANT, while the end
        // may equal END_OF_PLACED_RANGE.
        std::optional<ErrorCode> between_error;
        if (t == lunisol::END_OF_PLACED_RANGE && to == t) {
            // The empty range at the very end is a range like any empty one.
        } else if (t < -10950422400) between_error = ErrorCode::InstantBeforeRange;
        else if (t > lunisol::LAST_PLACED_INSTANT) between_error = ErrorCode::InstantAfterRange;
        else if (to < -10950422400) between_error = ErrorCode::InstantBeforeRange;
        else if (to > lunisol::END_OF_PLACED_RANGE) between_error = ErrorCode::InstantAfterRange;
        else if (to < t) between_error = ErrorCode::ReversedRange;
        if (between_error || to - t <= LONGEST_LISTED_RANGE) {
            const auto phases = lunisol::phases_between(t, to);
            const auto seasons = lunisol::seasons_between(t, to);
            require_error(phases, between_error, "phases_between");
            require_error(seasons, between_error, "seasons_between");
            if (phases.ok() && seasons.ok()) {
                for (std::size_t i = 0; i < phases->size(); ++i) {
                    const lunisol::PhaseInstant& phase = (*phases)[i];
                    require(phase.instant >= t && phase.instant < to, "a phase within the range");
                    require(i == 0 || (*phases)[i - 1].instant < phase.instant, "phases in time order");
                    // Compares enumerators by order, so it depends on the four phases standing
                    // together in EventKind, from NewMoon to LastQuarter. The season check below
                    // depends in the same way on MarchEquinox to DecemberSolstice.
                    require(phase.kind >= lunisol::EventKind::NewMoon && phase.kind <= lunisol::EventKind::LastQuarter,
                            "a phase is one of the four");
                }
                for (std::size_t i = 0; i < seasons->size(); ++i) {
                    const lunisol::SeasonInstant& season = (*seasons)[i];
                    require(season.instant >= t && season.instant < to, "a season within the range");
                    require(i == 0 || (*seasons)[i - 1].instant < season.instant, "seasons in time order");
                    require(season.kind >= lunisol::EventKind::MarchEquinox &&
                                season.kind <= lunisol::EventKind::DecemberSolstice,
                            "a season is one of the four");
                }
            }
        }

        std::optional<ErrorCode> events_error;
        // Longitude goes before latitude and latitude before the instant, as in check_sky_at. If
        // t_error were tested first, an input with a bad latitude and an early instant would
        // expect the wrong code.
        if (!good_longitude) events_error = ErrorCode::InvalidLongitude;
        else if (!good_latitude) events_error = ErrorCode::InvalidLatitude;
        else events_error = t_error;
        const auto events = lunisol::day_events(t, longitude, latitude);
        require_error(events, events_error, "day_events");
        if (events.ok()) {
            const CalendarDate date = *lunisol::date_at(t, longitude);
            bool holds_instant = false;
            for (std::size_t i = 0; i < events->size(); ++i) {
                const lunisol::DayEvent& event = (*events)[i];
                require(i == 0 || (*events)[i - 1].instant < event.instant, "events in time order, one a second");
                require(lunisol::event_kind_name(event.kind) != "unknown", "every event of a known kind");
                holds_instant = holds_instant || event.instant == t;
                require(event.kind != lunisol::EventKind::Current || event.instant == t, "Current is the instant");
                // Sunrise and sunset are left out of this limit; check_sun_crossings holds the
                // precise ones to solar noon instead. The others may lie up to two days, 172800
                // seconds, after the day's start.
                if (event.kind != lunisol::EventKind::Current && event.kind != lunisol::EventKind::Sunrise &&
                    event.kind != lunisol::EventKind::Sunset) {
                    require(event.instant >= date.day_start && event.instant <= date.day_start + 2 * DAY,
                            "events of the sky within the day");
                }
            }
            require(holds_instant, "the instant is listed, as Current or the event at it");
        }

        const Result<Timestamp> noon = lunisol::solar_noon(t, longitude);
        require_error(noon, t_error, "solar_noon");
        if (noon.ok()) {
            const CalendarDate date = *lunisol::date_at(t, longitude);
            // Noon must lie between 43140 and 43260 seconds after the day's start. The half-day
            // limits in check_sun_crossings are measured from this noon.
            require(std::llabs(*noon - (date.day_start + DAY / 2)) <= 60, "solar noon half a day into the day");
        }
        const auto precise = lunisol::day_events(t, longitude, latitude, lunisol::RiseSet::Precise);
        require_error(precise, events_error, "day_events, precise");
        if (precise.ok()) {
            for (std::size_t i = 1; i < precise->size(); ++i) {
                require((*precise)[i - 1].instant < (*precise)[i].instant,
                        "precise events in time order, one a second");
            }
            // The other events are the same, but where a rise or set took
            // their second in one of the days.
            require(holds_the_others(*events, *precise) && holds_the_others(*precise, *events),
                    "a precise day lists the same other events");
        }
        // Comes after the noon and the precise day because it compares with both. It still runs
        // when they failed, since the error of sun_crossings itself is to be checked then.
        check_sun_crossings(t, longitude, latitude, events_error, noon, precise);
        check_sky_at(t, longitude, latitude, good_longitude, good_latitude);
    });
    // Checked outside the hosted call, once it has returned, since an exit cuts short whatever
    // checks were still to come inside it.
    require(!run.exit_code, "no checked call ends the process");
    return 0;
}
