// Reading a date as the calendar writes it ("0127-03-00", "-0001-11-28
// 50:00") into its fields, without asking whether the calendar writes it.
#include "calendar/lunisol.hpp"
#include "text_reading.hpp"

namespace lunisol::calendar {

namespace {

using text_reading::take;
using text_reading::take_digits;

}  // namespace

std::optional<DateName> read_date_name(std::string_view text, std::size_t most_year_digits) {
    const bool negative = take(text, '-');
    std::size_t year_digits = 0;
    while (year_digits < text.size() && text[year_digits] >= '0' && text[year_digits] <= '9') ++year_digits;
    // Zeros pad the year to four digits, no further: one date, one text.
    const bool padded_beyond_four = year_digits > 4 && text.front() == '0';
    std::int64_t year = 0;
    if (year_digits < 4 || year_digits > most_year_digits || year_digits > 18 || padded_beyond_four ||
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

}  // namespace lunisol::calendar
