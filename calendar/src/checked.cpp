// The checked calls: every argument the calendar would treat as fatal is
// turned into an Error here, before any of it is reached.
#include <charconv>
#include <cmath>
#include <string>

#include "api/number.hpp"
#include "calendar/ephemeris.hpp"
#include "calendar/lunisol.hpp"
#include "lunisol/lunisol.hpp"

namespace lunisol {

namespace {

std::string number_text(double value) {
#if defined(__cpp_lib_to_chars)
    char digits[32];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    return std::string(digits, result.ptr);
#else
    // The C++ library of the WebAssembly build writes no shortest doubles.
    return std::to_string(value);
#endif
}

std::string number_text(std::int64_t value) { return std::to_string(value); }

Error error(ErrorCode code, std::string reason) { return Error{code, std::move(reason)}; }

std::optional<Error> check_longitude(double longitude_deg) {
    if (!std::isfinite(longitude_deg) || longitude_deg < -180 || longitude_deg > 180) {
        return error(ErrorCode::InvalidLongitude,
                     "longitude " + number_text(longitude_deg) + " is not a finite number of degrees in [-180, 180]");
    }
    return std::nullopt;
}

std::optional<Error> check_latitude(double latitude_deg) {
    if (!std::isfinite(latitude_deg) || latitude_deg < -90 || latitude_deg > 90) {
        return error(ErrorCode::InvalidLatitude,
                     "latitude " + number_text(latitude_deg) + " is not a finite number of degrees in [-90, 90]");
    }
    return std::nullopt;
}

// The longitude first, then the instant against the range placed there.
std::optional<Error> check_place_and_instant(Timestamp instant, double longitude_deg) {
    if (std::optional<Error> bad = check_longitude(longitude_deg)) return bad;
    const Timestamp first = calendar::first_placed_instant(longitude_deg);
    if (instant < first) {
        return error(ErrorCode::InstantBeforeRange, "instant " + number_text(instant) +
                                                        " lies before the first one placed at this longitude, " +
                                                        number_text(first));
    }
    if (instant > LAST_PLACED_INSTANT) {
        return error(ErrorCode::InstantAfterRange, "instant " + number_text(instant) +
                                                       " lies after the last one placed, " +
                                                       number_text(LAST_PLACED_INSTANT) + " (3000-12-31T23:59:59Z)");
    }
    return std::nullopt;
}

std::string plain(const api::Text& text) { return std::string(text.data(), text.size()); }

// Reads exactly two decimal digits.
bool two_digits(std::string_view text, std::int32_t& value) {
    if (text.size() != 2 || text[0] < '0' || text[0] > '9' || text[1] < '0' || text[1] > '9') return false;
    value = (text[0] - '0') * 10 + (text[1] - '0');
    return true;
}

// "YYYY-MM-DD" with an optional leading "-", optionally followed by one blank
// and "CC:BB".
std::optional<DateName> read_date_name(std::string_view text) {
    DateName name;
    std::string_view rest = text;
    const bool negative = !rest.empty() && rest.front() == '-';
    if (negative) rest.remove_prefix(1);
    std::size_t year_digits = 0;
    while (year_digits < rest.size() && rest[year_digits] >= '0' && rest[year_digits] <= '9') ++year_digits;
    if (year_digits < 4 || year_digits > 12) return std::nullopt;
    std::int64_t year = 0;
    std::from_chars(rest.data(), rest.data() + year_digits, year);
    if (negative && year == 0) return std::nullopt;
    name.year = negative ? -year : year;
    rest.remove_prefix(year_digits);
    if (rest.size() < 6 || rest[0] != '-' || rest[3] != '-') return std::nullopt;
    if (!two_digits(rest.substr(1, 2), name.month) || !two_digits(rest.substr(4, 2), name.day)) return std::nullopt;
    rest.remove_prefix(6);
    if (rest.empty()) return name;
    std::int32_t hundredths = 0;
    std::int32_t rest_of_time = 0;
    if (rest.size() != 6 || rest[0] != ' ' || rest[3] != ':' || !two_digits(rest.substr(1, 2), hundredths) ||
        !two_digits(rest.substr(4, 2), rest_of_time)) {
        return std::nullopt;
    }
    name.ten_thousandths = hundredths * 100 + rest_of_time;
    return name;
}

std::string date_text(const DateName& name) {
    std::string text = name.year < 0 ? "-" : "";
    std::string digits = std::to_string(name.year < 0 ? -name.year : name.year);
    text += std::string(digits.size() < 4 ? 4 - digits.size() : 0, '0') + digits;
    auto two = [](std::int32_t value) {
        return std::string(1, static_cast<char>('0' + value / 10 % 10)) + static_cast<char>('0' + value % 10);
    };
    text += "-" + two(name.month) + "-" + two(name.day);
    if (name.ten_thousandths) text += " " + two(*name.ten_thousandths / 100) + ":" + two(*name.ten_thousandths % 100);
    return text;
}

std::optional<Error> check_range(Timestamp from, Timestamp to, double longitude_deg) {
    if (std::optional<Error> bad = check_place_and_instant(from, longitude_deg)) return bad;
    if (std::optional<Error> bad = check_place_and_instant(to, longitude_deg)) return bad;
    if (to < from) {
        return error(ErrorCode::ReversedRange,
                     "the range ends at " + number_text(to) + ", before its start " + number_text(from));
    }
    return std::nullopt;
}

MonthStart month_start_of(const CalendarDate& date) {
    return {date.instant, date.year, date.month, date.days_in_month};
}

// The months that begin in [from, to), the years only when asked.
std::vector<MonthStart> starts_between(Timestamp from, Timestamp to, double longitude_deg, MonthKind kind,
                                       bool years_only) {
    std::vector<MonthStart> starts;
    if (from == to) return starts;
    CalendarDate date = calendar::calendar_date(from, longitude_deg, kind);
    Timestamp start = date.month_start == from ? from : calendar::next_month_start(date);
    while (start < to && start <= LAST_PLACED_INSTANT) {
        date = calendar::calendar_date(start, longitude_deg, kind);
        if (!years_only || date.month == 0) {
            starts.push_back(month_start_of(date));
        }
        start = calendar::next_month_start(date);
    }
    return starts;
}

}  // namespace

std::string_view event_kind_name(EventKind kind) {
    switch (kind) {
        case EventKind::Current: return "current";
        case EventKind::Equinox: return "equinox";
        case EventKind::Solstice: return "solstice";
        case EventKind::NewMoon: return "new_moon";
        case EventKind::FirstQuarter: return "first_quarter";
        case EventKind::FullMoon: return "full_moon";
        case EventKind::LastQuarter: return "last_quarter";
        case EventKind::Moonrise: return "moonrise";
        case EventKind::MoonriseFromNextDay: return "moonrise_next_day";
        case EventKind::MoonriseFromPreviousDay: return "moonrise_previous_day";
        case EventKind::Moonset: return "moonset";
        case EventKind::Sunrise: return "sunrise";
        case EventKind::Sunset: return "sunset";
    }
    return "unknown";
}

Result<Timestamp> first_placed_instant(double longitude_deg) {
    if (std::optional<Error> bad = check_longitude(longitude_deg)) return *bad;
    return calendar::first_placed_instant(longitude_deg);
}

Result<CalendarDate> date_at(Timestamp instant, double longitude_deg, MonthKind kind) {
    if (std::optional<Error> bad = check_place_and_instant(instant, longitude_deg)) return *bad;
    return calendar::calendar_date(instant, longitude_deg, kind);
}

GregorianDate gregorian_date(const CalendarDate& date) { return calendar::gregorian_date_of(date); }

Result<std::string> format_date(std::string_view format, Timestamp instant, double longitude_deg) {
    if (std::optional<Error> bad = check_place_and_instant(instant, longitude_deg)) return *bad;
    return plain(calendar::format_calendar_date(format, instant, longitude_deg));
}

Result<Timestamp> instant_of(const DateName& date, double longitude_deg, MonthKind kind) {
    if (std::optional<Error> bad = check_longitude(longitude_deg)) return *bad;
    const std::optional<Timestamp> first = calendar::first_instant_of(date, longitude_deg, kind);
    if (!first) {
        return error(ErrorCode::NoSuchDate, "the calendar never writes " + date_text(date) +
                                                (kind == MonthKind::Solar ? " in solar months" : "") +
                                                " at longitude " + number_text(longitude_deg));
    }
    return *first;
}

Result<Timestamp> instant_of(std::string_view date_text_in, double longitude_deg, MonthKind kind) {
    const std::optional<DateName> name = read_date_name(date_text_in);
    if (!name) {
        return error(ErrorCode::UnreadableDate, "\"" + std::string(date_text_in) +
                                                    "\" is not a date such as 0127-03-00 or 0127-03-00 50:00");
    }
    return instant_of(*name, longitude_deg, kind);
}

Result<std::vector<DayEvent>> day_events(Timestamp instant, double longitude_deg, double latitude_deg) {
    if (std::optional<Error> bad = check_place_and_instant(instant, longitude_deg)) return *bad;
    if (std::optional<Error> bad = check_latitude(latitude_deg)) return *bad;
    std::vector<DayEvent> events;
    for (const auto& [at, kind] : calendar::day_events(instant, longitude_deg, latitude_deg)) {
        events.push_back({at, kind});
    }
    return events;
}

Result<std::vector<MonthStart>> month_starts(Timestamp from, Timestamp to, double longitude_deg, MonthKind kind) {
    if (std::optional<Error> bad = check_range(from, to, longitude_deg)) return *bad;
    return starts_between(from, to, longitude_deg, kind, false);
}

Result<std::vector<MonthStart>> year_starts(Timestamp from, Timestamp to, double longitude_deg, MonthKind kind) {
    if (std::optional<Error> bad = check_range(from, to, longitude_deg)) return *bad;
    return starts_between(from, to, longitude_deg, kind, true);
}

}  // namespace lunisol
