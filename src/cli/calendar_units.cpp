#include "cli/calendar_units.hpp"

#include <string>

#include "api/shown.hpp"

namespace lunisol::cli {

namespace {

constexpr Timestamp DAY = 86400;
// The largest year the calendar writes (in solar months), below every
// year of the ISO 8601 dates the programs place.
constexpr std::int64_t LAST_LUNISOL_YEAR = 1101;
// Steps longer than these leave the range placed (some 1400 years) from
// anywhere in it; refused before they are walked.
constexpr std::int64_t MOST_DAYS = 600000;
constexpr std::int64_t MOST_MONTHS = 20000;
constexpr std::int64_t MOST_YEARS = 1500;
constexpr std::size_t MOST_STEP_DIGITS = 7;

struct Unit {
    std::string_view word;
    char unit;
};
// Longest first, so that "days" is not read as "s" after "day".
constexpr Unit UNITS[] = {{"months", 'm'}, {"month", 'm'}, {"years", 'y'}, {"days", 'd'}, {"year", 'y'},
                          {"day", 'd'},    {"d", 'd'},     {"m", 'm'},     {"y", 'y'}};

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool ends_with(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The last step of the text: its sign, digits and unit.
std::optional<CalendarStep> last_step(std::string_view& text) {
    for (const Unit& unit : UNITS) {
        if (!ends_with(text, unit.word)) continue;
        std::string_view rest = text.substr(0, text.size() - unit.word.size());
        std::size_t digits = 0;
        while (digits < rest.size() && is_digit(rest[rest.size() - 1 - digits])) ++digits;
        if (digits == 0 || digits > MOST_STEP_DIGITS || digits == rest.size()) return std::nullopt;
        const char sign = rest[rest.size() - 1 - digits];
        if (sign != '+' && sign != '-') return std::nullopt;
        std::int64_t count = 0;
        for (const char c : rest.substr(rest.size() - digits)) count = count * 10 + (c - '0');
        text = rest.substr(0, rest.size() - digits - 1);
        return CalendarStep{sign == '-' ? -count : count, unit.unit};
    }
    return std::nullopt;
}

bool same_date(const CalendarDate& a, const CalendarDate& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

// The door's reason for an instant a step reached, told of the argument:
// "+2000y lies after the last instant placed (...)".
Error of_argument(Error error, std::string_view text) {
    const std::size_t lies = error.reason.find(" lies ");
    if (lies != std::string::npos) {
        std::string reason;
        api::append_shown(reason, text);
        error.reason = reason + error.reason.substr(lies);
    }
    // A reached instant is no number given in another unit.
    const std::size_t hint = error.reason.find("; it looks like ");
    if (hint != std::string::npos) error.reason.erase(hint);
    return error;
}

// The first instant at which the calendar writes the record's date on the
// record's own day. Where it writes that date on two days, at an epoch's
// start, instant_of gives the earlier day's; the day's own first instant is
// then where the date before it ends.
Result<Timestamp> first_of_day(const CalendarDate& date) {
    const Result<Timestamp> named =
        instant_of(DateName{date.year, date.month, date.day, {}}, date.longitude_deg, date.kind);
    if (!named) return named.error();
    if (*named <= date.instant && *named > date.day_start - DAY / 2) return *named;
    const Result<CalendarDate> before = date_at(date.day_start - 1, date.longitude_deg, date.kind);
    if (before && !same_date(*before, date) && before->next_day_start <= date.instant) return before->next_day_start;
    return date.day_start;
}

// The record of the day `days` lunisol days after the record's (before it
// for a negative count): solar days differ from 86400 s by seconds, so the
// middle of the day so many days on lies inside it.
Result<CalendarDate> days_on(const CalendarDate& date, std::int64_t days) {
    return date_at(date.day_start + days * DAY + DAY / 2, date.longitude_deg, date.kind);
}

// The record of the first instant of the month `months` months after the
// record's.
Result<CalendarDate> months_on(const CalendarDate& date, std::int64_t months) {
    Result<CalendarDate> month = date_at(date.month_start, date.longitude_deg, date.kind);
    for (std::int64_t i = 0; month && i < months; ++i) {
        const Result<Timestamp> next = next_month_start(*month);
        if (!next) return next.error();
        month = date_at(*next, date.longitude_deg, date.kind);
    }
    for (std::int64_t i = 0; month && i > months; --i) {
        const Result<CalendarDate> last_day = date_at(month->month_start - 1, date.longitude_deg, date.kind);
        if (!last_day) return last_day.error();
        month = date_at(last_day->month_start, date.longitude_deg, date.kind);
    }
    return month;
}

// The record of the first instant of the record's year `years` years on.
Result<CalendarDate> years_on(const CalendarDate& date, std::int64_t years) {
    Result<CalendarDate> year = date_at(date.year_start, date.longitude_deg, date.kind);
    for (std::int64_t i = 0; year && i < years; ++i) {
        const Result<Timestamp> next = next_year_start(*year);
        if (!next) return next.error();
        year = date_at(*next, date.longitude_deg, date.kind);
    }
    for (std::int64_t i = 0; year && i > years; --i) {
        const Result<CalendarDate> last_day = date_at(year->year_start - 1, date.longitude_deg, date.kind);
        if (!last_day) return last_day.error();
        year = date_at(last_day->year_start, date.longitude_deg, date.kind);
    }
    return year;
}

// The record of day `day` of the month that begins with the record, or of
// its last day where it has fewer.
Result<CalendarDate> day_of_month(const CalendarDate& month_start, std::int32_t day) {
    const std::int32_t last = month_start.days_in_month - 1;
    return days_on(month_start, day < last ? day : last);
}

// The record of month `month` of the year that begins with the record, or of
// its last month where it has fewer.
Result<CalendarDate> month_of_year(const CalendarDate& year_start, std::int32_t month) {
    const Result<std::vector<CalendarDate>> months = months_of_year(year_start);
    if (!months) return months.error();
    for (const CalendarDate& first : *months) {
        if (first.month == month) return first;
    }
    return months->back();
}

// One step from the day of the record.
Result<CalendarDate> step_from(const CalendarDate& date, CalendarStep step) {
    if (step.unit == 'd') return days_on(date, step.count);
    if (step.unit == 'm') {
        const Result<CalendarDate> month = months_on(date, step.count);
        if (!month) return month;
        return day_of_month(*month, date.day);
    }
    const Result<CalendarDate> year = years_on(date, step.count);
    if (!year) return year;
    const Result<CalendarDate> month = month_of_year(*year, date.month);
    if (!month) return month;
    return day_of_month(*month, date.day);
}

bool too_far(CalendarStep step) {
    const std::int64_t count = step.count < 0 ? -step.count : step.count;
    return count > (step.unit == 'd' ? MOST_DAYS : step.unit == 'm' ? MOST_MONTHS : MOST_YEARS);
}

// "0127-03": year (four digits, "-" before a negative one) and month.
std::optional<DateName> read_month_name(std::string_view text) {
    const bool negative = !text.empty() && text.front() == '-';
    if (negative) text.remove_prefix(1);
    if (text.size() != 7 || text[4] != '-') return std::nullopt;
    std::int64_t year = 0;
    std::int32_t month = 0;
    for (std::size_t i = 0; i < 7; ++i) {
        if (i == 4) continue;
        if (!is_digit(text[i])) return std::nullopt;
        if (i < 4) {
            year = year * 10 + (text[i] - '0');
        } else {
            month = month * 10 + (text[i] - '0');
        }
    }
    if (negative && year == 0) return std::nullopt;
    return DateName{negative ? -year : year, month, 0, {}};
}

}  // namespace

bool is_gregorian_date(std::string_view text) {
    const Result<DateName> name = read_date(text);
    // A date of the Gregorian years the calendar reaches, 1623 to 3000: read
    // as an end of a range, any such date is an instant.
    return name && name->year > LAST_LUNISOL_YEAR && name->year >= 1623 && name->year <= 3000 &&
           read_instant(text, 0, InstantRole::RangeEnd);
}

std::optional<SteppedText> split_steps(std::string_view text) {
    SteppedText split;
    CalendarStep reversed[8];
    std::size_t count = 0;
    while (count < 8) {
        const std::optional<CalendarStep> step = last_step(text);
        if (!step) break;
        reversed[count++] = *step;
    }
    if (count == 0) return std::nullopt;
    // Nine steps or more are no text of steps.
    std::string_view rest = text;
    if (last_step(rest)) return std::nullopt;
    split.base = text;
    split.step_count = count;
    for (std::size_t i = 0; i < count; ++i) split.steps[i] = reversed[count - 1 - i];
    return split;
}

std::optional<Result<Timestamp>> read_calendar_day(std::string_view text, double longitude_deg, MonthKind kind,
                                                   Timestamp now) {
    if (text == "today" || text == "tomorrow" || text == "yesterday") {
        const Result<CalendarDate> today = date_at(now, longitude_deg, kind);
        if (!today) return Result<Timestamp>(of_argument(today.error(), text));
        if (text == "today") return first_of_day(*today);
        const Result<CalendarDate> day = days_on(*today, text == "tomorrow" ? 1 : -1);
        if (!day) return Result<Timestamp>(of_argument(day.error(), text));
        return first_of_day(*day);
    }
    std::optional<DateName> name;
    if (const Result<DateName> date = read_date(text)) {
        name = *date;
    } else {
        name = read_month_name(text);
    }
    if (!name || name->year > LAST_LUNISOL_YEAR) return std::nullopt;
    return instant_of(*name, longitude_deg, kind);
}

Result<Timestamp> apply_steps(Timestamp from, const SteppedText& steps, std::string_view text,
                              double longitude_deg, MonthKind kind) {
    Result<CalendarDate> date = date_at(from, longitude_deg, kind);
    if (!date) return of_argument(date.error(), text);
    const Result<Timestamp> first = first_of_day(*date);
    if (!first) return first.error();
    // The time of day kept, or none for the first instant of a day.
    const Timestamp since_midnight = *first == from ? -1 : date->instant - date->day_start;
    for (std::size_t i = 0; i < steps.step_count; ++i) {
        if (too_far(steps.steps[i])) {
            // Where the step leads at the least, told as the door tells it.
            const Timestamp beyond = steps.steps[i].count < 0 ? -(Timestamp{1} << 62) : Timestamp{1} << 62;
            return of_argument(date_at(beyond, longitude_deg, kind).error(), text);
        }
        date = step_from(*date, steps.steps[i]);
        if (!date) return of_argument(date.error(), text);
    }
    const Result<Timestamp> day_first = first_of_day(*date);
    if (!day_first || since_midnight < 0) return day_first;
    // The same seconds since the solar midnight, within the day reached.
    Timestamp kept = date->day_start + since_midnight;
    if (kept < *day_first) kept = *day_first;
    if (kept >= date->next_day_start) kept = date->next_day_start - 1;
    if (kept > LAST_PLACED_INSTANT) kept = LAST_PLACED_INSTANT;
    return kept;
}

}  // namespace lunisol::cli
