/*
 * Converts between Unix seconds, day numbers and Gregorian dates, and writes and reads them as ISO
 * 8601 text. An instant is split into a whole day, rounded down, and the seconds left in it; both
 * halves must round the same way or instants before 1970 would get the wrong date. Reading runs
 * the other way: it consumes the text from the front, piece by piece, and gives nothing as soon as
 * a piece does not fit. The writers append to the caller's string and leave what it already holds.
 */
#include "calendar/civil.hpp"

#include <charconv>

#include "api/number.hpp"

#include "text_reading.hpp"

namespace lunisol::calendar {

namespace {

// Subtracting this turns a Julian day number into days since 1970-01-01: 2440589 becomes 1, which
// is 1970-01-02.
constexpr std::int64_t JULIAN_DAY_NUMBER_OF_1970_01_01 = 2440588;


using text_reading::take;
using text_reading::take_digits;

bool is_leap_year(std::int64_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month must be 1 to 12, as it indexes the table unchecked. read_iso8601 keeps to this by
// testing the month earlier in the same condition.
std::int64_t days_in_month(std::int64_t year, std::int64_t month) {
    constexpr std::int64_t DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && is_leap_year(year) ? 29 : DAYS[month - 1];
}

// The zone after the time: nothing (UTC), "Z", or an offset east of UTC in
// seconds, "+HH:MM", "+HHMM" or "+HH".
std::optional<std::int64_t> read_zone(std::string_view text) {
    if (text.empty()) return 0;
    if (text == "Z" || text == "z") return 0;
    const char sign = text.front();
    if (sign != '+' && sign != '-') return std::nullopt;
    text.remove_prefix(1);
    std::int64_t hours = 0;
    std::int64_t minutes = 0;
    if (!take_digits(text, 2, hours)) return std::nullopt;
    if (!text.empty()) {
        // The colon is optional, so the result of take is ignored. Minutes must follow either way:
        // "+05:" is refused, while "+05:30" and "+0530" both give (5 * 60 + 30) * 60 = 19800.
        take(text, ':');
        if (!take_digits(text, 2, minutes) || !text.empty()) return std::nullopt;
    }
    if (hours > 23 || minutes > 59) return std::nullopt;
    const std::int64_t offset = (hours * 60 + minutes) * 60;
    return sign == '+' ? offset : -offset;
}


// The width counts digits only, not the sign, and is a minimum: -5 at width 4 becomes "-0005", and
// 12345 stays whole. The largest magnitude has 20 digits, so the buffer always suffices and the
// conversion's error code needs no test.
void append_padded(std::string& out, std::int64_t value, int width) {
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
    // The sum saturates because a huge negative n may already sit at the lower 64-bit limit, where
    // a plain subtraction would overflow. Numbers beyond FAR all give the date at that limit.
    const std::int64_t days = api::saturating_add(api::truncate_to_int64(n), -JULIAN_DAY_NUMBER_OF_1970_01_01);
    return civil_from_days(days < -FAR ? -FAR : days > FAR ? FAR : days);
}

std::int64_t seconds_of_utc_day(Timestamp t) {
    // The remainder, not t less its day's first second: that one lies before
    // the 64-bit range for the earliest instants.
    const std::int64_t seconds = t % SECONDS_PER_DAY;
    // The remainder takes the sign of t, so a negative one is moved up by a day: -1 gives 86399.
    // The result is always 0 to 86399.
    return seconds < 0 ? seconds + SECONDS_PER_DAY : seconds;
}

GregorianDate gregorian_date_utc(Timestamp t) {
    // Plain division would round -1 up to day 0, 1970-01-01. Rounding down gives day -1, which
    // with the 86399 seconds above makes 1969-12-31T23:59:59Z.
    return civil_from_days(detail::floor_divide(t, SECONDS_PER_DAY));
}

void append_iso8601_date(std::string& out, const GregorianDate& date) {
    append_padded(out, date.year, 4);
    out.push_back('-');
    append_padded(out, date.month, 2);
    out.push_back('-');
    append_padded(out, date.day, 2);
}

void append_iso8601_utc(std::string& out, Timestamp t) {
    append_iso8601_date(out, gregorian_date_utc(t));
    const std::int64_t seconds = seconds_of_utc_day(t);
    out.push_back('T');
    append_padded(out, seconds / 3600, 2);
    out.push_back(':');
    append_padded(out, seconds / 60 % 60, 2);
    out.push_back(':');
    append_padded(out, seconds % 60, 2);
    out.push_back('Z');
}

// Both year limits are inclusive and apply to the date as written, so an offset can still carry
// the instant into a neighbouring year. A date alone means its midnight UTC.
std::optional<Timestamp> read_iso8601(std::string_view text, std::int64_t first_year, std::int64_t last_year) {
    std::int64_t year = 0;
    std::int64_t month = 0;
    std::int64_t day = 0;
    if (!take_digits(text, 4, year) || !take(text, '-') || !take_digits(text, 2, month) || !take(text, '-') ||
        !take_digits(text, 2, day)) {
        return std::nullopt;
    }
    if (year < first_year || year > last_year || month < 1 || month > 12 || day < 1 ||
        day > days_in_month(year, month)) {
        return std::nullopt;
    }
    std::int64_t seconds = 0;
    std::int64_t offset = 0;
    if (!text.empty()) {
        if (!take(text, 'T') && !take(text, 't') && !take(text, ' ')) return std::nullopt;
        std::int64_t hour = 0;
        std::int64_t minute = 0;
        std::int64_t second = 0;
        if (!take_digits(text, 2, hour) || !take(text, ':') || !take_digits(text, 2, minute)) return std::nullopt;
        if (take(text, ':')) {
            if (!take_digits(text, 2, second)) return std::nullopt;
            if (take(text, '.') || take(text, ',')) {
                // A fraction of the second: the instant is the second it lies in.
                std::size_t fraction = 0;
                while (fraction < text.size() && text[fraction] >= '0' && text[fraction] <= '9') ++fraction;
                // A point or comma needs at least one digit after it. Dropping the digits rounds
                // towards the earlier second, before 1970 as well.
                if (fraction == 0) return std::nullopt;
                text.remove_prefix(fraction);
            }
        }
        // Hour 24 and the leap second 60 are refused, not carried into the next day or minute.
        if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
        // read_zone gets all that is left of the text, so stray characters after the time fail
        // there.
        const std::optional<std::int64_t> zone = read_zone(text);
        if (!zone) return std::nullopt;
        seconds = (hour * 60 + minute) * 60 + second;
        offset = *zone;
    }
    // The offset is subtracted because local time east of UTC runs ahead: 12:00+02:00 is 10:00
    // UTC.
    return days_from_civil(year, static_cast<std::int32_t>(month), static_cast<std::int32_t>(day)) *
               SECONDS_PER_DAY +
           seconds - offset;
}

}  // namespace lunisol::calendar
