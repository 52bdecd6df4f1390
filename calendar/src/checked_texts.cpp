// The checked calls on texts: dates written through formats, dates read and
// written as the lunisol program writes them, and ISO 8601.
#include <algorithm>
#include <cmath>
#include <string>

#include "api/number.hpp"
#include "arguments.hpp"
#include "calendar/civil.hpp"
#include "calendar/lunisol.hpp"
#include "text_reading.hpp"
#include "lunisol/lunisol.hpp"
#include "trusted.hpp"

namespace lunisol {

inline namespace v0 {

using arguments::check_place_and_instant;
using arguments::check_range_end_anywhere;
using arguments::coordinate_error;
using arguments::error;
using arguments::quoted;
using arguments::shown;

namespace {

// Twelve digits read every year a program could mean, which the calendar
// then writes or not.
constexpr std::size_t MOST_YEAR_DIGITS = 12;

void append_digits(std::string& out, std::int64_t value, std::size_t width) {
    const std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    const std::string digits = std::to_string(magnitude);
    if (value < 0) out.push_back('-');
    if (digits.size() < width) out.append(width - digits.size(), '0');
    out.append(digits);
}

Result<double> read_degrees(std::string_view text, ErrorCode code, std::string_view name, double limit) {
    const std::optional<double> degrees = api::parse_decimal(text);
    if (!degrees) return coordinate_error(code, name, quoted(text), limit);
    if (!std::isfinite(*degrees) || *degrees < -limit || *degrees > limit) {
        return coordinate_error(code, name, shown(text), limit);
    }
    return *degrees;
}

// A date alone, "2027-01-07", and nothing after it.
bool is_date_alone(std::string_view text) { return text.size() == 10; }

// What a date alone, at its midnight UTC, stands for in the role: see
// InstantRole.
Timestamp instant_of_local_date(Timestamp midnight_utc, double longitude_deg, InstantRole role) {
    constexpr Timestamp DAY = calendar::SECONDS_PER_DAY;
    // Local mean time runs 240 s a degree ahead of UT east of Greenwich.
    const Timestamp noon = midnight_utc + DAY / 2 - api::round_to_int64(longitude_deg * 240);
    if (role == InstantRole::Placed) return noon;
    // The date begins where the calendar stops writing the date before it:
    // the day start of the date's own noon can lie seconds later, where the
    // equation of time moves the solar midnight from one date to the next.
    const Timestamp day_before = noon - DAY;
    if (day_before > LAST_PLACED_INSTANT) {
        // The calendar ends in the day before, which this date ends; or it
        // has ended before, and the date's day start lies past its end.
        return calendar::day_start(day_before, longitude_deg) <= LAST_PLACED_INSTANT
                   ? END_OF_PLACED_RANGE
                   : calendar::day_start(noon, longitude_deg);
    }
    if (day_before < calendar::first_placed_instant(longitude_deg)) return calendar::day_start(noon, longitude_deg);
    const Timestamp start = calendar::trusted::date_at(day_before, longitude_deg, MonthKind::Lunar).next_day_start;
    return std::min(start, END_OF_PLACED_RANGE);
}

// The fields of a date as the calendar writes it, without asking whether
// the calendar writes it; absent for any other text.
std::optional<DateName> date_fields(std::string_view text) {
    const bool negative = calendar::text_reading::take(text, '-');
    std::size_t year_digits = 0;
    while (year_digits < text.size() && text[year_digits] >= '0' && text[year_digits] <= '9') ++year_digits;
    // Zeros pad the year to four digits, no further: one date, one text.
    const bool padded_beyond_four = year_digits > 4 && text.front() == '0';
    std::int64_t year = 0;
    if (year_digits < 4 || year_digits > MOST_YEAR_DIGITS || year_digits > 18 || padded_beyond_four ||
        !calendar::text_reading::take_digits(text, year_digits, year)) {
        return std::nullopt;
    }
    // The calendar writes year 0 without a sign.
    if (negative && year == 0) return std::nullopt;
    std::int64_t month = 0;
    std::int64_t day = 0;
    if (!calendar::text_reading::take(text, '-') || !calendar::text_reading::take_digits(text, 2, month) || !calendar::text_reading::take(text, '-') || !calendar::text_reading::take_digits(text, 2, day)) {
        return std::nullopt;
    }
    DateName name{negative ? -year : year, static_cast<std::int32_t>(month), static_cast<std::int32_t>(day), {}};
    if (text.empty()) return name;
    std::int64_t hundredths = 0;
    std::int64_t rest = 0;
    if (!calendar::text_reading::take(text, ' ') || !calendar::text_reading::take_digits(text, 2, hundredths) || !calendar::text_reading::take(text, ':') || !calendar::text_reading::take_digits(text, 2, rest) ||
        !text.empty()) {
        return std::nullopt;
    }
    name.ten_thousandths = static_cast<std::int32_t>(hundredths * 100 + rest);
    return name;
}

}  // namespace

Result<std::string> format_date(std::string_view format, Timestamp instant, double longitude_deg) {
    if (std::optional<Error> bad = check_place_and_instant(instant, longitude_deg)) return *bad;
    return calendar::trusted::format_date(format, instant, longitude_deg);
}

Result<DateName> read_date(std::string_view text) {
    const std::optional<DateName> name = date_fields(text);
    if (!name) {
        return error(ErrorCode::UnreadableDate, quoted(text) + " is not a date such as 0127-03-00 or 0127-03-00 50:00");
    }
    return *name;
}

std::string write_date(const DateName& date) {
    std::string text;
    append_digits(text, date.year, 4);
    text.push_back('-');
    append_digits(text, date.month, 2);
    text.push_back('-');
    append_digits(text, date.day, 2);
    if (date.ten_thousandths) {
        const std::int32_t time = *date.ten_thousandths;
        text.push_back(' ');
        if (time >= 0 && time <= 9999) {
            append_digits(text, time / 100, 2);
            text.push_back(':');
            append_digits(text, time % 100, 2);
        } else {
            append_digits(text, time, 1);
        }
    }
    return text;
}

std::string utc_text(Timestamp instant) {
    std::string text;
    calendar::append_iso8601_utc(text, instant);
    return text;
}

std::string gregorian_text(const GregorianDate& date) {
    std::string text;
    calendar::append_iso8601_date(text, date);
    return text;
}

UtcTime utc_time(Timestamp instant) {
    return {calendar::gregorian_date_utc(instant), static_cast<std::int32_t>(calendar::seconds_of_utc_day(instant))};
}

GregorianDate add_days(const GregorianDate& date, std::int64_t days) {
    constexpr std::int64_t FARTHEST_YEAR = 1'000'000'000'000;
    constexpr std::int64_t MOST_DAYS = 1'000'000'000'000'000;
    const std::int64_t year = std::clamp(date.year, -FARTHEST_YEAR, FARTHEST_YEAR);
    const std::int32_t month = std::clamp(date.month, 1, 12);
    // The day counted from the first of the month, in 64 bits: a day of the
    // 32-bit range added to the first's day number cannot overflow.
    const std::int64_t first = calendar::days_from_civil(year, month, 1);
    const std::int64_t day = std::int64_t{date.day} - 1;
    return calendar::civil_from_days(first + day + std::clamp(days, -MOST_DAYS, MOST_DAYS));
}

Result<double> read_longitude(std::string_view text) {
    return read_degrees(text, ErrorCode::InvalidLongitude, "longitude", 180);
}

Result<double> read_latitude(std::string_view text) {
    return read_degrees(text, ErrorCode::InvalidLatitude, "latitude", 90);
}

Result<Timestamp> read_instant(std::string_view text, double longitude_deg, InstantRole role) {
    if (std::optional<Error> bad = arguments::check_longitude(longitude_deg)) return *bad;
    const bool at = !text.empty() && text.front() == '@';
    std::optional<Timestamp> instant;
    bool seconds_given = false;
    if (const std::optional<double> seconds = api::parse_decimal(at ? text.substr(1) : text)) {
        instant = api::truncate_to_int64(*seconds);
        // Not an instant saturated at a limit of the 64-bit range (inf, nan,
        // 1e300): that one was never a count in any unit.
        seconds_given = std::isfinite(*seconds) && std::fabs(*seconds) < 9223372036854775808.0;
    } else if (!at) {
        instant = calendar::read_iso8601(text, 0, 9999);
        if (instant && is_date_alone(text)) instant = instant_of_local_date(*instant, longitude_deg, role);
    }
    if (!instant) {
        return error(ErrorCode::UnreadableDate,
                     quoted(text) + " is not an instant such as 1700000000, @1700000000, 2027-01-07 or "
                                    "2027-01-07T12:00Z");
    }
    const std::optional<Error> bad = role == InstantRole::Placed
                                         ? check_place_and_instant(*instant, longitude_deg, shown(text), seconds_given)
                                         : check_range_end_anywhere(*instant, shown(text), seconds_given);
    if (bad) return *bad;
    return *instant;
}

}  // namespace v0

}  // namespace lunisol
