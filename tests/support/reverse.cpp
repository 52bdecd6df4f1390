#include "support/reverse.hpp"

#include <optional>
#include <utility>

#include "api/failure.hpp"
#include "api/number.hpp"
#include "calendar/lunisol.hpp"

namespace lunisol::calendar {

namespace {

constexpr std::int64_t YEAR_365 = 31536000;
// Month, day and the two time-of-day fields: eight digits below the year.
constexpr std::int64_t BELOW_YEAR = 100000000;
// A negative date is searched only below the pivot, a little below so that
// the pivot's own day is not taken. The window is the search's definition
// and stays as it is: the eight seconds from pivot - 8 to pivot - 1 are
// searched for no negative date, so a text the older count writes only there
// does not read back (at Greenwich -00:01:11:28:99:99, the last
// ten-thousandth of day 28 before the 1900 pivot); the search returns its
// last midpoint, as for any date it does not find.
constexpr Timestamp NEGATIVE_BELOW_PIVOT = 9;

std::int64_t read_integer(std::string_view text) { return api::parse_integer_or_fatal(text, "could not parse integer text"); }

constexpr std::string_view OUT_OF_RANGE = "integer text out of range";

std::int64_t checked_add(std::int64_t a, std::int64_t b) { return api::checked_add(a, b, OUT_OF_RANGE); }
std::int64_t checked_multiply(std::int64_t a, std::int64_t b) { return api::checked_multiply(a, b, OUT_OF_RANGE); }

// Instants near the start of the calendar's year 0 at Greenwich, in the 1900
// and the 1970 count: 1900-01-01T00:03:40Z and 1970-01-07T00:06:20Z. Year 0
// begins with the epoch of 1900 (of 1970), at the solar midnight that begins
// the day of that year's first new moon; just before it the older epoch's
// count can write year-0 texts too, so dates of year 0 and later are searched
// from the pivot on, earlier ones below it. Away from Greenwich the pivot
// moves with the epoch's start, by up to a day near the date line.
struct Pivot {
    Timestamp at_greenwich;
    Timestamp year_start;  // 1 January of the epoch's year
};
constexpr Pivot PIVOT_1900 = {-2208988580, -2208988800};
constexpr Pivot PIVOT_1970 = {518780, 0};

Timestamp pivot_at(const Pivot& pivot, double longitude_deg) {
    const Timestamp here = reference_epoch_start(pivot.year_start, longitude_deg);
    const Timestamp greenwich = reference_epoch_start(pivot.year_start, 0.0);
    return checked_add(pivot.at_greenwich, api::checked_subtract(here, greenwich, "pivot out of range"));
}

// The year text: field 1 of five colon-separated fields, or fields 1 and 2 of
// six run together.
std::string year_text(std::string_view date) {
    std::size_t fields = 1;
    std::size_t first_colon = std::string_view::npos;
    std::size_t second_colon = std::string_view::npos;
    for (std::size_t i = 0; i < date.size(); ++i) {
        if (date[i] != ':') continue;
        ++fields;
        if (first_colon == std::string_view::npos) {
            first_colon = i;
        } else if (second_colon == std::string_view::npos) {
            second_colon = i;
        }
    }
    if (fields == 5) {
        return std::string(date.substr(0, first_colon));
    }
    if (fields == 6) {
        std::string year = std::string(date.substr(0, first_colon));
        year.append(date.substr(first_colon + 1, second_colon - first_colon - 1));
        return year;
    }
    api::on_fatal_error("wrong date format");
}

}  // namespace

namespace detail {

std::int64_t date_year(std::string_view date) { return read_integer(std::string_view(year_text(date))); }

std::int64_t date_key(std::string_view date) {
    // The field count is checked for every text, so that a format that does
    // not write colon-separated dates fails at once.
    const std::string year = year_text(date);
    std::string digits;
    digits.reserve(date.size());
    for (const char c : date) {
        if (c != ':') digits.push_back(c);
    }
    const std::int64_t v = read_integer(std::string_view(digits));
    if (v >= 0) {
        return v;
    }
    // |v| in unsigned arithmetic, which holds the magnitude of INT64_MIN too.
    const std::uint64_t magnitude = 0 - static_cast<std::uint64_t>(v);
    const auto below_year = static_cast<std::int64_t>(magnitude % BELOW_YEAR);
    return checked_add(checked_multiply(read_integer(std::string_view(year)), BELOW_YEAR), below_year);
}

std::int64_t midpoint_toward_zero(std::int64_t low, std::int64_t high) {
    std::int64_t sum = 0;
    if (!__builtin_add_overflow(low, high, &sum)) {
        return sum / 2;
    }
    // Only two values of the same sign overflow their sum; halving each first
    // then loses at most the two remainders, which are of that sign too.
    return low / 2 + high / 2 + (low % 2 + high % 2) / 2;
}

}  // namespace detail

Timestamp parse_calendar_date(std::string format, std::string date, double longitude_deg) {
    const std::string_view format_view = std::string_view(format);
    const std::string_view date_view = std::string_view(date);
    const std::int64_t year = detail::date_year(date_view);
    const std::int64_t target = detail::date_key(date_view);

    // A four-year window around the date's year, counted in 365-day years
    // from 1970; the date's year counts from 1900 unless the format counts
    // it from 1970, as the formatter does.
    const bool years_from_1900 = !counts_years_from_1970(format_view);
    const std::int64_t y = years_from_1900 ? checked_add(year, -70) : year;
    Timestamp low = checked_multiply(checked_add(y, -2), YEAR_365);
    Timestamp high = checked_multiply(checked_add(y, 2), YEAR_365);
    // In the calendar's first and last years the window reaches past the
    // instants that format_date places; a midpoint out there would
    // end a search for a date that exists in a fatal error. Searching only
    // the instants placed finds every date the calendar can write.
    // A midpoint never reaches the high end (it rounds toward zero, and the
    // search stops when it meets an end), so the high end may be the first
    // instant not placed: the last one placed can still be found.
    if (high > END_OF_PLACED_RANGE && low < END_OF_PLACED_RANGE) {
        high = END_OF_PLACED_RANGE;
    }
    const Timestamp first = first_placed_instant(longitude_deg);
    if (low < first && first < high) {
        low = first;
    }

    const Timestamp pivot = pivot_at(years_from_1900 ? PIVOT_1900 : PIVOT_1970, longitude_deg);
    if (low < pivot && pivot < high) {
        if (!date_view.empty() && date_view.front() == '-') {
            high = pivot - NEGATIVE_BELOW_PIVOT;
        } else {
            low = pivot;
        }
    }

    Timestamp mid = 0;
    for (;;) {
        mid = detail::midpoint_toward_zero(low, high);
        const std::string candidate = format_date(format_view, mid, longitude_deg);
        const std::int64_t key = detail::date_key(std::string_view(candidate));
        if (mid == high || mid == low || key == target) {
            break;
        }
        if (key < target) {
            low = mid;
        } else {
            high = mid;
        }
    }

    // Consumed: the caller's texts end here.
    std::string().swap(format);
    std::string().swap(date);
    return mid;
}

}  // namespace lunisol::calendar
