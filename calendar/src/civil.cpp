#include "calendar/civil.hpp"

#include <charconv>

#include "api/number.hpp"

namespace lunisol::calendar {

namespace {

constexpr std::int64_t JULIAN_DAY_NUMBER_OF_1970_01_01 = 2440588;

void append_padded(api::Text& out, std::int64_t value, int width) {
    char digits[24];
    // The magnitude in unsigned arithmetic, which holds that of INT64_MIN too.
    const std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    const auto result = std::to_chars(digits, digits + sizeof digits, magnitude);
    if (value < 0) out.push_back('-');
    for (int pad = width - static_cast<int>(result.ptr - digits); pad > 0; --pad) out.push_back('0');
    out.append(digits, result.ptr);
}

}  // namespace

GregorianDate gregorian_date_of_day_number(double n) {
    // Days far beyond any the calendar places stay where the era arithmetic
    // cannot overflow.
    constexpr std::int64_t FAR = std::int64_t{1} << 60;
    const std::int64_t days = api::saturating_add(api::truncate_to_int64(n), -JULIAN_DAY_NUMBER_OF_1970_01_01);
    return civil_from_days(days < -FAR ? -FAR : days > FAR ? FAR : days);
}

GregorianDate gregorian_date_utc(Timestamp t) {
    return civil_from_days(detail::floor_divide(t, SECONDS_PER_DAY));
}

void append_iso8601_date(api::Text& out, const GregorianDate& date) {
    append_padded(out, date.year, 4);
    out.push_back('-');
    append_padded(out, date.month, 2);
    out.push_back('-');
    append_padded(out, date.day, 2);
}

void append_iso8601_utc(api::Text& out, Timestamp t) {
    append_iso8601_date(out, gregorian_date_utc(t));
    const std::int64_t seconds = t - detail::floor_divide(t, SECONDS_PER_DAY) * SECONDS_PER_DAY;
    out.push_back('T');
    append_padded(out, seconds / 3600, 2);
    out.push_back(':');
    append_padded(out, seconds / 60 % 60, 2);
    out.push_back(':');
    append_padded(out, seconds % 60, 2);
    out.push_back('Z');
}

}  // namespace lunisol::calendar
