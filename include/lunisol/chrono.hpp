// std::chrono, in C++20: the calls of the other headers for sys_time instants
// and year_month_day dates. Empty before C++20.
#pragma once

#if __cplusplus >= 202002L

#include <chrono>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "lunisol/dates.hpp"
#include "lunisol/result.hpp"
#include "lunisol/sky.hpp"

namespace lunisol {

// The names of one version of the interface: a program built against
// another major version does not link with this one.
inline namespace v0 {

// ---------------------------------------------------------------------------
// std::chrono, in C++20: instants as std::chrono::sys_time (Unix time, UT
// with every day 86400 seconds, as Timestamp), Gregorian dates as
// std::chrono::year_month_day and std::chrono::sys_days. Everything here is
// inline over the calls above and answers as they do for the same second.

// The instant as a sys_time of any duration with a signed integer count:
// finer than a second it is taken to the second at or before it (so that
// system_clock::now() is the second it is in), coarser it is that many
// seconds, beyond the 64-bit range of seconds its nearest limit (which no
// call places).
template <typename Duration>
[[nodiscard]] constexpr Timestamp to_timestamp(std::chrono::sys_time<Duration> instant) noexcept {
    using Rep = typename Duration::rep;
    using Period = typename Duration::period;
    static_assert(std::is_integral_v<Rep> && std::is_signed_v<Rep>, "a duration with a signed integer count");
    static_assert(Period::den == 1 || Period::num == 1, "a duration of whole seconds or of a fraction 1/n of one");
    constexpr Timestamp LOWEST = std::numeric_limits<Timestamp>::min();
    constexpr Timestamp HIGHEST = std::numeric_limits<Timestamp>::max();
    const Rep count = instant.time_since_epoch().count();
    if constexpr (Period::den == 1) {
        constexpr Timestamp per = static_cast<Timestamp>(Period::num);
        if (count > HIGHEST / per) return HIGHEST;
        if (count < LOWEST / per) return LOWEST;
        return static_cast<Timestamp>(count) * per;
    } else {
        // In the widest integer, which holds any count and any fraction's
        // denominator.
        constexpr std::intmax_t per = Period::den;
        const std::intmax_t wide = count;
        std::intmax_t whole = wide / per;
        if (wide % per < 0) --whole;
        return static_cast<Timestamp>(whole);
    }
}

[[nodiscard]] constexpr std::chrono::sys_seconds to_sys_seconds(Timestamp instant) noexcept {
    return std::chrono::sys_seconds(std::chrono::seconds(instant));
}

// A Gregorian date as year_month_day: its fields as they are, where a year
// beyond chrono's (-32767 to 32767), a month outside 1 to 12 or a day
// outside 1 to 31 gives a year_month_day whose ok() is false. The dates the
// calendar's calls give all fit.
[[nodiscard]] constexpr std::chrono::year_month_day to_year_month_day(const GregorianDate& date) noexcept {
    const auto clamp = [](std::int64_t value, std::int64_t low, std::int64_t high) {
        return value < low ? low : value > high ? high : value;
    };
    return std::chrono::year_month_day(std::chrono::year(static_cast<int>(clamp(date.year, -32768, 32768))),
                                       std::chrono::month(static_cast<unsigned>(clamp(date.month, 0, 13))),
                                       std::chrono::day(static_cast<unsigned>(clamp(date.day, 0, 32))));
}

// The day of a date that to_year_month_day holds with ok() true.
[[nodiscard]] constexpr std::chrono::sys_days to_sys_days(const GregorianDate& date) noexcept {
    return std::chrono::sys_days(to_year_month_day(date));
}

// The date's fields as they are (a sys_days converts to a year_month_day).
[[nodiscard]] constexpr GregorianDate to_gregorian_date(const std::chrono::year_month_day& date) noexcept {
    return GregorianDate{static_cast<int>(date.year()), static_cast<std::int32_t>(static_cast<unsigned>(date.month())),
                         static_cast<std::int32_t>(static_cast<unsigned>(date.day()))};
}

// The calls that take instants, for a sys_time (see to_timestamp); those
// that give an instant for one give a sys_seconds, and local_mean_date a
// year_month_day. The records they give hold Timestamps, which
// to_sys_seconds turns into sys_seconds.
template <typename Duration>
[[nodiscard]] Result<CalendarDate> date_at(std::chrono::sys_time<Duration> instant, double longitude_deg,
                                           MonthKind kind = MonthKind::Lunar) {
    return date_at(to_timestamp(instant), longitude_deg, kind);
}
template <typename Duration>
[[nodiscard]] Result<std::chrono::year_month_day> local_mean_date(std::chrono::sys_time<Duration> instant,
                                                                  double longitude_deg) {
    return local_mean_date(to_timestamp(instant), longitude_deg).transform(to_year_month_day);
}
template <typename Duration>
[[nodiscard]] Result<std::string> format_date(std::string_view format, std::chrono::sys_time<Duration> instant,
                                              double longitude_deg) {
    return format_date(format, to_timestamp(instant), longitude_deg);
}
template <typename Duration>
[[nodiscard]] std::string utc_text(std::chrono::sys_time<Duration> instant) {
    return utc_text(to_timestamp(instant));
}
[[nodiscard]] inline std::string gregorian_text(const std::chrono::year_month_day& date) {
    return gregorian_text(to_gregorian_date(date));
}
template <typename Duration>
[[nodiscard]] Result<std::vector<DayEvent>> day_events(std::chrono::sys_time<Duration> instant, double longitude_deg,
                                                       double latitude_deg, RiseSet rise_set = RiseSet::OneStep) {
    return day_events(to_timestamp(instant), longitude_deg, latitude_deg, rise_set);
}
template <typename From, typename To>
[[nodiscard]] Result<std::vector<MonthStart>> month_starts_between(std::chrono::sys_time<From> from,
                                                           std::chrono::sys_time<To> to, double longitude_deg,
                                                           MonthKind kind = MonthKind::Lunar) {
    return month_starts_between(to_timestamp(from), to_timestamp(to), longitude_deg, kind);
}
template <typename From, typename To>
[[nodiscard]] Result<std::vector<MonthStart>> year_starts_between(std::chrono::sys_time<From> from,
                                                          std::chrono::sys_time<To> to, double longitude_deg,
                                                          MonthKind kind = MonthKind::Lunar) {
    return year_starts_between(to_timestamp(from), to_timestamp(to), longitude_deg, kind);
}
template <typename From, typename To>
[[nodiscard]] Result<std::vector<PhaseInstant>> phases_between(std::chrono::sys_time<From> from,
                                                               std::chrono::sys_time<To> to) {
    return phases_between(to_timestamp(from), to_timestamp(to));
}
template <typename From, typename To>
[[nodiscard]] Result<std::vector<SeasonInstant>> seasons_between(std::chrono::sys_time<From> from,
                                                                 std::chrono::sys_time<To> to) {
    return seasons_between(to_timestamp(from), to_timestamp(to));
}
template <typename Duration>
[[nodiscard]] Result<std::chrono::sys_seconds> solar_noon(std::chrono::sys_time<Duration> instant,
                                                          double longitude_deg) {
    return solar_noon(to_timestamp(instant), longitude_deg).transform(to_sys_seconds);
}
template <typename Duration>
[[nodiscard]] Result<SunCrossings> sun_crossings(std::chrono::sys_time<Duration> instant, double longitude_deg,
                                                 double latitude_deg, SunAltitude altitude) {
    return sun_crossings(to_timestamp(instant), longitude_deg, latitude_deg, altitude);
}
template <typename Duration>
[[nodiscard]] Result<MoonIllumination> moon_illumination(std::chrono::sys_time<Duration> instant) {
    return moon_illumination(to_timestamp(instant));
}
template <typename Duration>
[[nodiscard]] Result<SkyPosition> sky_position(std::chrono::sys_time<Duration> instant, double longitude_deg,
                                               double latitude_deg, Body body) {
    return sky_position(to_timestamp(instant), longitude_deg, latitude_deg, body);
}

}  // namespace v0

}  // namespace lunisol

#endif
