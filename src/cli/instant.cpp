#include "cli/instant.hpp"

#include "api/failure.hpp"
#include "api/fs/file.hpp"
#include "api/number.hpp"
#include "calendar/civil.hpp"

namespace lunisol::cli {

namespace {

constexpr std::int64_t FIRST_YEAR = 1623;
constexpr std::int64_t LAST_YEAR = 3000;

// Reads exactly `count` decimal digits from the front of `text`.
bool take_digits(std::string_view& text, std::size_t count, std::int64_t& value) {
    if (text.size() < count) return false;
    value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    text.remove_prefix(count);
    return true;
}

bool take(std::string_view& text, char c) {
    if (text.empty() || text.front() != c) return false;
    text.remove_prefix(1);
    return true;
}

bool is_leap_year(std::int64_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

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
        take(text, ':');
        if (!take_digits(text, 2, minutes) || !text.empty()) return std::nullopt;
    }
    if (hours > 23 || minutes > 59) return std::nullopt;
    const std::int64_t offset = (hours * 60 + minutes) * 60;
    return sign == '+' ? offset : -offset;
}

}  // namespace

std::optional<Timestamp> read_iso8601(std::string_view text) {
    std::int64_t year = 0;
    std::int64_t month = 0;
    std::int64_t day = 0;
    if (!take_digits(text, 4, year) || !take(text, '-') || !take_digits(text, 2, month) || !take(text, '-') ||
        !take_digits(text, 2, day)) {
        return std::nullopt;
    }
    if (year < FIRST_YEAR || year > LAST_YEAR || month < 1 || month > 12 || day < 1 ||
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
                if (fraction == 0) return std::nullopt;
                text.remove_prefix(fraction);
            }
        }
        if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
        const std::optional<std::int64_t> zone = read_zone(text);
        if (!zone) return std::nullopt;
        seconds = (hour * 60 + minute) * 60 + second;
        offset = *zone;
    }
    return calendar::days_from_civil(year, static_cast<std::int32_t>(month), static_cast<std::int32_t>(day)) *
               calendar::SECONDS_PER_DAY +
           seconds - offset;
}

std::optional<DateName> read_date_name(std::string_view text) {
    const bool negative = take(text, '-');
    std::size_t year_digits = 0;
    while (year_digits < text.size() && text[year_digits] >= '0' && text[year_digits] <= '9') ++year_digits;
    // More digits than any year of the calendar would need to be read only
    // to be refused, and could overflow.
    constexpr std::size_t MOST_YEAR_DIGITS = 8;
    std::int64_t year = 0;
    // Zeros pad the year to four digits, no further: one date, one text.
    const bool padded_beyond_four = year_digits > 4 && text.front() == '0';
    if (year_digits < 4 || year_digits > MOST_YEAR_DIGITS || padded_beyond_four ||
        !take_digits(text, year_digits, year)) {
        return std::nullopt;
    }
    // The calendar writes year 0 without a sign.
    if (negative && year == 0) return std::nullopt;
    std::int64_t month = 0;
    std::int64_t day = 0;
    if (!take(text, '-') || !take_digits(text, 2, month) || !take(text, '-') || !take_digits(text, 2, day)) {
        return std::nullopt;
    }
    DateName name{negative ? -year : year, static_cast<std::int32_t>(month), static_cast<std::int32_t>(day), {}};
    if (text.empty()) return name;
    std::int64_t hundredths = 0;
    std::int64_t rest = 0;
    if (!take(text, ' ') || !take_digits(text, 2, hundredths) || !take(text, ':') || !take_digits(text, 2, rest) ||
        !text.empty()) {
        return std::nullopt;
    }
    name.ten_thousandths = static_cast<std::int32_t>(hundredths * 100 + rest);
    return name;
}

Timestamp clock_instant() { return api::truncate_to_int64(api::read_clock_epoch()); }

std::optional<Timestamp> read_instant(std::string_view text, PlainSeconds plain) {
    if (text == "now") return clock_instant();
    const bool at = !text.empty() && text.front() == '@';
    const std::string_view seconds = at ? text.substr(1) : text;
    if (plain == PlainSeconds::Decimal) {
        if (const std::optional<double> value = api::parse_decimal(seconds)) return api::truncate_to_int64(*value);
    } else if (const std::optional<std::int64_t> value = api::parse_integer(seconds)) {
        return *value;
    }
    if (at) return std::nullopt;
    return read_iso8601(text);
}

Timestamp read_instant_or_fatal(std::string_view text, PlainSeconds plain, std::string_view message) {
    const std::optional<Timestamp> instant = read_instant(text, plain);
    if (!instant) api::on_fatal_error(message);
    return *instant;
}

}  // namespace lunisol::cli
