// Stand-in for the checked calls the page uses (date_at, gregorian_date,
// format_date, day_events, month_starts), over the internal calls, until the
// library's own implementation is on the main branch. It walks day by day and
// is slow; it exists only so the page can be built and tested meanwhile.
#include <cmath>
#include <string>

#include "calendar/ephemeris.hpp"
#include "calendar/lunisol.hpp"
#include "lunisol/lunisol.hpp"

namespace lunisol {

namespace {

namespace internal = lunisol::calendar;

// Both formats must print four integers separated by three colons, because fields_at splits the
// text on them. They differ only in the second field, where solar months use %s and the other kind
// uses %m.
std::string_view format_for(MonthKind kind) { return kind == MonthKind::Solar ? "%h%y:%s:%d:%c%b" : "%h%y:%m:%d:%c%b"; }

// The four numbers exactly as printed. The loops below treat month and day as counted from zero,
// so day 0 is the first day of a month and month 0 the first of a year.
struct Fields {
    std::int64_t year;
    std::int32_t month;
    std::int32_t day;
    std::int32_t ten_thousandths;
};

// Gets the numbers by formatting the instant and parsing the text back. For instance,
// "120:4:17:0525" would give 120, 4, 17 and 525, since the parsing is in base ten and leading
// zeros drop out. A field that doesn't begin with a number makes stoi or stoll throw.
Fields fields_at(Timestamp t, double longitude_deg, MonthKind kind) {
    const api::Text text = internal::format_calendar_date(format_for(kind), t, longitude_deg);
    const std::string s(text.data(), text.size());
    const std::size_t a = s.find(':');
    const std::size_t b = s.find(':', a + 1);
    const std::size_t c = s.find(':', b + 1);
    return {std::stoll(s.substr(0, a)), std::stoi(s.substr(a + 1, b - a - 1)), std::stoi(s.substr(b + 1, c - b - 1)),
            std::stoi(s.substr(c + 1))};
}

// Expects a day's start. Adding 36 hours lands near the middle of the following day, so the result
// holds even when days are not exactly 86400 seconds long. With days starting at 0 and 86400,
// start 0 gives 129600, which falls back to 86400.
Timestamp next_start(Timestamp start, double longitude_deg) {
    return internal::detail::day_start(start + 86400 + 43200, longitude_deg);
}

// The mirror of next_start: 12 hours before a day's start is well inside the day before, whose
// start is then looked up.
Timestamp previous_start(Timestamp start, double longitude_deg) {
    return internal::detail::day_start(start - 43200, longitude_deg);
}

// Returns an error or nullopt. The longitude is tested first because the lower time limit depends
// on it. Both ends of each range are accepted.
std::optional<Error> check(Timestamp t, double longitude_deg) {
    // NaN needs the isfinite test, as both comparisons are false for it.
    if (!std::isfinite(longitude_deg) || longitude_deg < -180 || longitude_deg > 180) {
        return Error{ErrorCode::InvalidLongitude, "longitude " + std::to_string(longitude_deg) + " is outside [-180, 180]"};
    }
    if (t < internal::first_placed_instant(longitude_deg)) {
        return Error{ErrorCode::InstantBeforeRange, "instant before the first one placed at the longitude"};
    }
    if (t > LAST_PLACED_INSTANT) {
        return Error{ErrorCode::InstantAfterRange, "instant after 3000-12-31T23:59:59Z"};
    }
    return std::nullopt;
}

// The first day of the month of the day that begins at `start`.
Timestamp month_start_of(Timestamp start, std::int32_t day, double longitude_deg) {
    const Timestamp first = internal::first_placed_instant(longitude_deg);
    // Day 0 returns start unchanged and day 3 steps back three days. The walk ends early once
    // start is no longer after the first placed instant.
    for (std::int32_t d = day; d > 0 && start > first; --d) {
        start = previous_start(start, longitude_deg);
    }
    return start;
}

}  // namespace

Result<CalendarDate> date_at(Timestamp instant, double longitude_deg, MonthKind kind) {
    if (const auto error = check(instant, longitude_deg)) {
        return *error;
    }
    CalendarDate date;
    date.instant = instant;
    date.longitude_deg = longitude_deg;
    date.kind = kind;
    const Fields fields = fields_at(instant, longitude_deg, kind);
    date.year = fields.year;
    date.year_since_1970 = fields.year - 70;
    date.month = fields.month;
    date.day = fields.day;
    date.ten_thousandths = fields.ten_thousandths;
    date.day_start = internal::detail::day_start(instant, longitude_deg);
    date.next_day_start = next_start(date.day_start, longitude_deg);
    date.seconds_into_day = instant - date.day_start;
    const Timestamp start = month_start_of(date.day_start, fields.day, longitude_deg);
    date.month_start = start;
    // The first day is already counted, so the walk begins at the second and stops at the next day
    // numbered 0. Days numbered 0 to 29 followed by 0 give 30. In the last month of the range,
    // only days starting by LAST_PLACED_INSTANT are counted.
    std::int32_t days = 1;
    for (Timestamp day = next_start(start, longitude_deg); day <= LAST_PLACED_INSTANT; day = next_start(day, longitude_deg)) {
        if (fields_at(day, longitude_deg, kind).day == 0) {
            break;
        }
        ++days;
    }
    date.days_in_month = days;
    const Timestamp first = internal::first_placed_instant(longitude_deg);
    Timestamp year_start = date.month_start;
    // Goes back one month per turn: the day before a month's start is the last of the previous
    // month, and its number says how many more days to step back. If that day is number 28, 28
    // steps reach day 0.
    for (std::int32_t m = fields.month; m > 0 && year_start > first; --m) {
        const Timestamp before = previous_start(year_start, longitude_deg);
        year_start = month_start_of(before, fields_at(before, longitude_deg, kind).day, longitude_deg);
    }
    date.year_start = year_start;
    return date;
}

// The longitude shifts the time by 240 seconds per degree, which is 86400 / 360, so 15 degrees
// east adds an hour.
GregorianDate gregorian_date(const CalendarDate& date) {
    // Days since 1970-01-01 of the day's middle in mean local time.
    const double middle = static_cast<double>(date.day_start + date.next_day_start) / 2 + date.longitude_deg * 240;
    // Floor, not a plain cast, keeps times before 1970 on the right day: -0.5 must become -1, not
    // 0.
    const std::int64_t days = static_cast<std::int64_t>(std::floor(middle / 86400));
    // Civil date from a day count, in 400-year eras starting on 1 March.
    const std::int64_t z = days + 719468;
    // Integer division truncates toward zero, so negative values are shifted first to round down;
    // z = -1 gives era -1.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March as 0, which puts the leap day at the end of the year. For days = 0,
    // z is 719468, era 4, doe 135080, yoe 369, doy 306 and mp 10, which gives 1 January.
    const std::int64_t mp = (5 * doy + 2) / 153;
    const std::int32_t day = static_cast<std::int32_t>(doy - (153 * mp + 2) / 5 + 1);
    const std::int32_t month = static_cast<std::int32_t>(mp < 10 ? mp + 3 : mp - 9);
    // January and February close a year that began the previous March, so they need one more: 369
    // + 1600 + 1 = 1970.
    return {yoe + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

// The text is copied by pointer and size into a string the caller owns.
Result<std::string> format_date(std::string_view format, Timestamp instant, double longitude_deg) {
    if (const auto error = check(instant, longitude_deg)) {
        return *error;
    }
    const api::Text text = internal::format_calendar_date(format, instant, longitude_deg);
    return std::string(text.data(), text.size());
}

Result<std::vector<DayEvent>> day_events(Timestamp instant, double longitude_deg, double latitude_deg) {
    if (const auto error = check(instant, longitude_deg)) {
        return *error;
    }
    if (!std::isfinite(latitude_deg) || latitude_deg < -90 || latitude_deg > 90) {
        return Error{ErrorCode::InvalidLatitude, "latitude " + std::to_string(latitude_deg) + " is outside [-90, 90]"};
    }
    // Labels are matched whole, so "Moonrise" never catches "Moonrise+1". An event whose label is
    // not in this table is left out of the result.
    const std::pair<std::string_view, EventKind> KINDS[] = {
        {"Current", EventKind::Current},        {"Equinox", EventKind::Equinox},
        {"Solstice", EventKind::Solstice},      {"New Moon", EventKind::NewMoon},
        {"First Quarter Moon", EventKind::FirstQuarter}, {"Full Moon", EventKind::FullMoon},
        {"Last Quarter Moon", EventKind::LastQuarter},   {"Moonrise", EventKind::Moonrise},
        {"Moonrise+1", EventKind::MoonriseFromNextDay},  {"Moonrise-1", EventKind::MoonriseFromPreviousDay},
        {"Moonset", EventKind::Moonset},        {"Sunrise", EventKind::Sunrise},
        {"Sunset", EventKind::Sunset}};
    std::vector<DayEvent> events;
    for (const auto& [t, label] : internal::day_events(instant, longitude_deg, latitude_deg)) {
        for (const auto& [name, kind] : KINDS) {
            if (std::string_view(label) == name) {
                events.push_back({t, kind});
            }
        }
    }
    return events;
}

// The enum value is the index, so this list must stay in the order of the EventKind enumerators,
// and a new kind needs its name at the same position. The returned view points to a string literal
// and stays valid after the call.
std::string_view event_kind_name(EventKind kind) {
    constexpr std::string_view NAMES[] = {"current",  "equinox",   "solstice",          "new_moon",
                                          "first_quarter", "full_moon", "last_quarter", "moonrise",
                                          "moonrise_next_day", "moonrise_previous_day", "moonset", "sunrise",
                                          "sunset"};
    return NAMES[static_cast<std::size_t>(kind)];
}

// Lists the month starts in the half-open range from `from` up to but not including `to`; the
// result is empty when `to` is not after `from`.
Result<std::vector<MonthStart>> month_starts(Timestamp from, Timestamp to, double longitude_deg, MonthKind kind) {
    if (const auto error = check(from, longitude_deg)) {
        return *error;
    }
    if (const auto error = check(to, longitude_deg)) {
        return *error;
    }
    std::vector<MonthStart> starts;
    // The month holding `from` may begin before it, so the walk starts there and the test in the
    // loop leaves that start out.
    Timestamp t = date_at(from, longitude_deg, kind).value().month_start;
    while (t < to) {
        const CalendarDate date = date_at(t, longitude_deg, kind).value();
        if (t >= from) {
            starts.push_back({t, date.year, date.month, date.days_in_month});
        }
        Timestamp next = t;
        // Stepping once per day of the month lands on the first day of the next one.
        for (std::int32_t d = 0; d < date.days_in_month; ++d) {
            next = next_start(next, longitude_deg);
        }
        // Ends the list at the last placed instant, and also if the walk made no progress, which
        // would otherwise loop forever.
        if (next > LAST_PLACED_INSTANT || next <= t) {
            break;
        }
        t = next;
    }
    return starts;
}

}  // namespace lunisol
