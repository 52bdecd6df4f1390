// The formatter: a date record written through a template of two-character
// specifiers.
#include <charconv>

#include "calendar/lunisol.hpp"
#include "trusted.hpp"

namespace lunisol::calendar {

// Whether the text holds the part.
inline bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

namespace {

MonthKind kind_of(std::string_view format) { return contains(format, "%s") ? MonthKind::Solar : MonthKind::Lunar; }

}  // namespace

void append_two_digits(std::string& out, std::int64_t value) {
    char digits[24];
    const bool negative = value < 0;
    // The magnitude as unsigned, so that no value is out of range.
    std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    const auto result = std::to_chars(digits, digits + sizeof digits, magnitude);
    if (negative) out.push_back('-');
    if (result.ptr - digits < 2) out.push_back('0');
    out.append(digits, result.ptr);
}

bool counts_years_from_1970(std::string_view format) { return contains(format, "%u"); }

std::string format_date(std::string_view format, Timestamp timestamp, double longitude_deg) {
    return format_date(format, calendar::date_at(timestamp, longitude_deg, kind_of(format)));
}

namespace trusted {

std::string format_date(std::string_view format, Timestamp timestamp, double longitude_deg) {
    return format_date(format, trusted::date_at(timestamp, longitude_deg, kind_of(format)));
}

}  // namespace trusted

}  // namespace lunisol::calendar

namespace lunisol {
inline namespace v0 {

std::string format_date(std::string_view format, const CalendarDate& date) {
    const std::int64_t year = calendar::counts_years_from_1970(format) ? date.year_since_1970 : date.year;
    // The year's digits are those of its magnitude, as unsigned so that every
    // year has one; the quotient and the remainder by 100 fit again.
    const std::uint64_t magnitude = year < 0 ? 0 - static_cast<std::uint64_t>(year) : static_cast<std::uint64_t>(year);
    const auto hundreds = static_cast<std::int64_t>(magnitude / 100);
    const auto year_in_century = static_cast<std::int64_t>(magnitude % 100);
    std::string text;
    text.reserve(format.size() + 24);
    // One sign for the whole text, at its very start.
    if (year < 0 && (calendar::contains(format, "%h") || calendar::contains(format, "%y") || calendar::contains(format, "%u"))) {
        text.push_back('-');
    }

    // One pass replaces what one pass per specifier in turn would: no value
    // holds a "%", and two specifiers never overlap (the second byte of one
    // is a letter, never the "%" of another), so every specifier of the
    // format is replaced and nothing else, whatever the order.
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%' || i + 1 == format.size()) {
            text.push_back(format[i]);
            continue;
        }
        switch (format[i + 1]) {
            case 'x': {
                char digits[24];
                const auto result = std::to_chars(digits, digits + sizeof digits, date.instant);
                text.append(digits, result.ptr);
                break;
            }
            case 'h': calendar::append_two_digits(text, hundreds); break;
            case 'u':
            case 'y': calendar::append_two_digits(text, year_in_century); break;
            case 'm':
            case 's': calendar::append_two_digits(text, date.month); break;
            case 'd': calendar::append_two_digits(text, date.day); break;
            case 'c': calendar::append_two_digits(text, date.ten_thousandths / 100); break;
            case 'b': calendar::append_two_digits(text, date.ten_thousandths % 100); break;
            default: text.push_back('%'); continue;  // not a specifier: the next byte is read on its own
        }
        ++i;
    }
    return text;
}

}  // namespace v0
}  // namespace lunisol
