// Proleptic Gregorian dates: days counted from 1970-01-01 and back, and
// instants written in ISO 8601.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "calendar/delta_time.hpp"
#include "lunisol/lunisol.hpp"

namespace lunisol::calendar {

using lunisol::GregorianDate;

namespace detail {
constexpr std::int64_t floor_divide(std::int64_t numerator, std::int64_t denominator) {
    return numerator / denominator - ((numerator % denominator != 0) && ((numerator < 0) != (denominator < 0)) ? 1 : 0);
}
}  // namespace detail

// Days from 1970-01-01 to the date (month 1 to 12, day 1 to 31), in eras of
// 400 Gregorian years, negative before 1970.
constexpr std::int64_t days_from_civil(std::int64_t year, std::int32_t month, std::int32_t day) {
    const std::int64_t y = month <= 2 ? year - 1 : year;
    const std::int64_t era = detail::floor_divide(y, 400);
    const std::int64_t year_of_era = y - era * 400;
    const std::int64_t shifted_month = month > 2 ? month - 3 : month + 9;  // from March
    const std::int64_t day_of_year = (153 * shifted_month + 2) / 5 + day - 1;
    const std::int64_t day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
    return era * 146097 + day_of_era - 719468;
}

// The date of the day that many days from 1970-01-01.
constexpr GregorianDate civil_from_days(std::int64_t days) {
    const std::int64_t z = days + 719468;
    const std::int64_t era = detail::floor_divide(z, 146097);
    const std::int64_t day_of_era = z - era * 146097;
    const std::int64_t year_of_era = (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
    const std::int64_t day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
    const std::int64_t shifted_month = (5 * day_of_year + 2) / 153;
    const std::int64_t day = day_of_year - (153 * shifted_month + 2) / 5 + 1;
    const std::int64_t month = shifted_month < 10 ? shifted_month + 3 : shifted_month - 9;
    return {year_of_era + era * 400 + (month <= 2 ? 1 : 0), static_cast<std::int32_t>(month),
            static_cast<std::int32_t>(day)};
}

static_assert(days_from_civil(1970, 1, 1) == 0);
static_assert(days_from_civil(2027, 1, 7) == 20825);
static_assert(civil_from_days(-1) .day == 31 && civil_from_days(-1).month == 12 && civil_from_days(-1).year == 1969);

// The Gregorian date of a Julian day number (the noon-based day of
// local_mean_date), whole.
GregorianDate gregorian_date_of_day_number(double n);

// The Gregorian date, in UTC, of an instant, and the seconds of its UTC day
// gone (0 to 86399).
GregorianDate gregorian_date_utc(Timestamp t);
std::int64_t seconds_of_utc_day(Timestamp t);

// The instant in ISO 8601 UTC, "2027-01-06T23:12:34Z", appended to `out`;
// years outside 0 to 9999 with their sign and as many digits as they have.
void append_iso8601_utc(std::string& out, Timestamp t);

// The instant of an ISO 8601 text, absent for any other text: proleptic
// Gregorian, four-digit years from first_year to last_year; a date
// "2027-01-07" (its midnight UTC), or a date and a time "T12:00" or
// "T12:00:30" (a fraction of the second is dropped), in UTC or followed by
// "Z" or an offset "+01:00", "-0530", "+01". "T" may also be "t" or one
// blank, "Z" also "z".
std::optional<Timestamp> read_iso8601(std::string_view text, std::int64_t first_year = 1623,
                                      std::int64_t last_year = 3000);

// The date alone, "2027-01-07".
void append_iso8601_date(std::string& out, const GregorianDate& date);

}  // namespace lunisol::calendar
