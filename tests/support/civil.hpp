// Fixed instants of the tests written as civil dates: the proleptic Gregorian
// calendar, read as UTC, every day 86400 seconds (as the Timestamp counts).
#pragma once

#include <cstdint>

namespace test_support {

namespace detail {

constexpr std::int64_t floor_divide(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

constexpr bool is_leap_year(std::int64_t year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Days from 0001-01-01 to January 1 of the year.
constexpr std::int64_t days_before_year(std::int64_t year) {
    const std::int64_t before = year - 1;
    return 365 * before + floor_divide(before, 4) - floor_divide(before, 100) + floor_divide(before, 400);
}

constexpr std::int64_t DAYS_BEFORE_MONTH[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

}  // namespace detail

// Days from 1970-01-01 to the date (month 1 to 12, day 1 to 31), negative
// before it.
constexpr std::int64_t days_from_civil(std::int64_t year, int month, int day) {
    const std::int64_t leap_day = month > 2 && detail::is_leap_year(year) ? 1 : 0;
    return detail::days_before_year(year) + detail::DAYS_BEFORE_MONTH[month - 1] + leap_day + (day - 1) -
           detail::days_before_year(1970);
}

// Unix seconds of the date and time of day, UTC.
constexpr std::int64_t unix_time(std::int64_t year, int month, int day, int hour = 0, int minute = 0,
                                 int second = 0) {
    return days_from_civil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
}

// January 1 of the calendar's six reference years, from the latest.
static_assert(unix_time(1970, 1, 1) == 0);
static_assert(unix_time(1957, 1, 1) == -410227200);
static_assert(unix_time(1938, 1, 1) == -1009843200);
static_assert(unix_time(1900, 1, 1) == -2208988800);
static_assert(unix_time(1699, 1, 1) == -8551872000);
static_assert(unix_time(1623, 1, 1) == -10950249600);
// The pivots of the date search: where year 0 begins at Greenwich with the
// epoch of 1900 and with the epoch of 1970.
static_assert(unix_time(1900, 1, 1, 0, 3, 40) == -2208988580);
static_assert(unix_time(1970, 1, 7, 0, 6, 20) == 518780);
// Leap days: 1900 and 2100 have none, 2000 has one.
static_assert(days_from_civil(1900, 3, 1) - days_from_civil(1900, 2, 28) == 1);
static_assert(days_from_civil(2000, 3, 1) - days_from_civil(2000, 2, 28) == 2);
static_assert(unix_time(2100, 3, 1) - unix_time(2100, 2, 28) == 86400);
// The last instant the calendar places.
static_assert(unix_time(3000, 12, 31, 23, 59, 59) == 32535215999);

}  // namespace test_support
