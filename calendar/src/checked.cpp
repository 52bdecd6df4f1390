// The checked calls: every argument the calendar would treat as fatal is
// turned into an Error here, before any of it is reached.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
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

std::optional<Error> check_coordinate(ErrorCode code, std::string_view name, double degrees, double limit) {
    if (!std::isfinite(degrees) || degrees < -limit || degrees > limit) {
        return error(code, std::string(name) + " " + number_text(degrees) + " is not a finite number of degrees in [" +
                               number_text(-limit) + ", " + number_text(limit) + "]");
    }
    return std::nullopt;
}

std::optional<Error> check_longitude(double longitude_deg) {
    return check_coordinate(ErrorCode::InvalidLongitude, "longitude", longitude_deg, 180);
}
std::optional<Error> check_latitude(double latitude_deg) {
    return check_coordinate(ErrorCode::InvalidLatitude, "latitude", latitude_deg, 90);
}

// The longitude first, then the instant against the range placed there.
std::optional<Error> check_place_and_instant(Timestamp instant, double longitude_deg) {
    if (std::optional<Error> bad = check_longitude(longitude_deg)) return bad;
    // The first instant placed depends on the longitude; only instants near
    // it need it computed.
    const Timestamp first =
        instant >= calendar::PLACED_EVERYWHERE_FROM ? instant : calendar::first_placed_instant(longitude_deg);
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

// A number at least `width` digits wide, "-" before a negative one.
std::string padded(std::int64_t value, std::size_t width) {
    const std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    std::string digits = std::to_string(magnitude);
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    return value < 0 ? "-" + digits : digits;
}

// The date as the lunisol program writes it; fields it never writes (a
// negative month, a time of day past 9999) as plain numbers.
std::string date_text(const DateName& name) {
    std::string text = padded(name.year, 4) + "-" + padded(name.month, 2) + "-" + padded(name.day, 2);
    if (name.ten_thousandths) {
        const std::int32_t time = *name.ten_thousandths;
        text += time >= 0 && time <= 9999 ? " " + padded(time / 100, 2) + ":" + padded(time % 100, 2)
                                          : " at " + padded(time, 1) + " ten-thousandths of the day";
    }
    return text;
}

// Bytes for a reason: printable ASCII as it is, any other byte as \xNN, and
// a long text cut after 40 bytes.
std::string quoted(std::string_view bytes) {
    static constexpr char HEX[] = "0123456789abcdef";
    constexpr std::size_t SHOWN = 40;
    std::string text = "\"";
    for (const char c : bytes.substr(0, SHOWN)) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u < 0x7f && c != '"' && c != '\\') {
            text.push_back(c);
        } else {
            text += "\\x";
            text.push_back(HEX[u >> 4]);
            text.push_back(HEX[u & 15]);
        }
    }
    text += bytes.size() > SHOWN ? "\"..." : "\"";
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

// The months that begin in [from, to), or only the years.
std::vector<MonthStart> starts_between(Timestamp from, Timestamp to, double longitude_deg, MonthKind kind,
                                       bool years_only) {
    std::vector<MonthStart> starts;
    for (const CalendarDate& date : calendar::month_starts_between(from, to, longitude_deg, kind)) {
        if (!years_only || date.month == 0) {
            starts.push_back(month_start_of(date));
        }
    }
    return starts;
}

}  // namespace

std::string_view error_code_name(ErrorCode code) {
    switch (code) {
        case ErrorCode::InstantBeforeRange: return "instant_before_range";
        case ErrorCode::InstantAfterRange: return "instant_after_range";
        case ErrorCode::InvalidLongitude: return "invalid_longitude";
        case ErrorCode::InvalidLatitude: return "invalid_latitude";
        case ErrorCode::UnreadableDate: return "unreadable_date";
        case ErrorCode::NoSuchDate: return "no_such_date";
        case ErrorCode::ReversedRange: return "reversed_range";
    }
    return "unknown";
}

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

GregorianDate gregorian_date(const CalendarDate& date) {
    // Only the day start and the longitude are read. A record that date_at
    // did not make can hold any: the day start is kept half a day short of
    // the last instant, where the middle of its day still is one, and the
    // longitude on the Earth, so that such a record gives some date rather
    // than a fatal error or an overflow.
    CalendarDate day = date;
    day.day_start = std::min(date.day_start, std::numeric_limits<Timestamp>::max() - calendar::SECONDS_PER_DAY / 2);
    if (!(std::fabs(date.longitude_deg) <= 180)) day.longitude_deg = 0;
    return calendar::gregorian_date_of(day);
}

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
    if (std::optional<Error> bad = check_longitude(longitude_deg)) return *bad;
    // Twelve digits read every year a program could mean, which the calendar
    // then writes or not.
    const std::optional<DateName> name = calendar::read_date_name(date_text_in, 12);
    if (!name) {
        return error(ErrorCode::UnreadableDate,
                     quoted(date_text_in) + " is not a date such as 0127-03-00 or 0127-03-00 50:00");
    }
    return instant_of(*name, longitude_deg, kind);
}

Result<std::vector<DayEvent>> day_events(Timestamp instant, double longitude_deg, double latitude_deg) {
    if (std::optional<Error> bad = check_longitude(longitude_deg)) return *bad;
    if (std::optional<Error> bad = check_latitude(latitude_deg)) return *bad;
    if (std::optional<Error> bad = check_place_and_instant(instant, longitude_deg)) return *bad;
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
