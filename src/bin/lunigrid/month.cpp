#include "month.hpp"

#include "calendar/lunisol.hpp"

namespace lunisol::lunigrid {

namespace {

constexpr std::int32_t LUNAR_LAST_DAY_AT_LEAST = 28;
constexpr std::int32_t SOLAR_LAST_DAY_AT_LEAST = 87;
constexpr std::int32_t MIDDLE_OF_THE_DAY = 5000;  // 50:00

bool middle_written(const CalendarDate& date, std::int32_t day) {
    const DateName name{date.year, date.month, day, MIDDLE_OF_THE_DAY};
    return calendar::first_instant_of(name, date.longitude_deg, date.kind).has_value();
}

}  // namespace

std::int32_t shown_last_day(const CalendarDate& date) {
    // A lunar month shows day 29 or ends with 28; at the date line the first
    // month of an epoch can count a day 30, which the box has no cell for.
    if (date.kind == MonthKind::Lunar) {
        return date.days_in_month >= 30 && middle_written(date, 29) ? 29 : LUNAR_LAST_DAY_AT_LEAST;
    }
    std::int32_t last = date.days_in_month - 1;
    while (last > SOLAR_LAST_DAY_AT_LEAST && !middle_written(date, last)) {
        --last;
    }
    return last > SOLAR_LAST_DAY_AT_LEAST ? last : SOLAR_LAST_DAY_AT_LEAST;
}

DateFields date_fields(const CalendarDate& date) {
    DateFields fields;
    const std::int64_t year = date.year < 0 ? -date.year : date.year;
    if (date.year < 0) {
        fields.fields[0].push_back('-');
    }
    calendar::append_two_digits(fields.fields[0], year / 100);
    calendar::append_two_digits(fields.fields[1], year % 100);
    calendar::append_two_digits(fields.fields[2], date.month);
    calendar::append_two_digits(fields.fields[3], date.day);
    calendar::append_two_digits(fields.fields[4], date.ten_thousandths / 100);
    calendar::append_two_digits(fields.fields[5], date.ten_thousandths % 100);
    return fields;
}

}  // namespace lunisol::lunigrid
