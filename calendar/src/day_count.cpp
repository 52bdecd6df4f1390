// The closed-form day count: where a day stands in its epoch (years, month,
// day), reached from the boundaries directly instead of walking the days.
#include <cmath>

#include "calendar/lunisol.hpp"
#include "calendar/seasons.hpp"
#include "day_count.hpp"
#include "month_boundaries.hpp"

namespace lunisol::calendar::detail {

// The count that a walk from the epoch start gives, one day at a time with
// a cursor that advances by exactly DAY:
//
//   while cursor < start_of_day - 2000:
//       enter the next day (day index + 1)
//       if the next boundary < cursor + TWO_DAYS:
//           advance it; day index = 0; month index + 1
//           if the next December solstice < cursor + TWO_DAYS:
//               advance it; month index = 0; elapsed years + 1
//       cursor += DAY
//
// Here it is reached without the walk. The loop runs J times, J the number of
// cursors before start_of_day - 2000. A boundary b is seen on the first
// cursor day j(b) whose test it passes (first_day_seen): boundaries lie
// weeks apart, so each one is already the next boundary on that day, and it
// is consumed on that day. Hence:
//   - the months begun are those whose boundary lies before the last
//     cursor + TWO_DAYS (call it L), and the day index is the number of days
//     entered after the last of them, j(last) to J - 1;
//   - a year begins on the first month-start day on or after the day its
//     December solstice d is seen, so the years begun are the solstices seen
//     no later than the last month start, and the months since the last year
//     start are those whose boundary day j(b) >= j(d) for that solstice;
//   - the boundaries are every new moon after the epoch's own (each new moon
//     as the lunation series gives it, next_new_moon of one being the next
//     lunation), or in solar months every equinox and solstice after the
//     epoch start, in time order.
// A month whose boundary is seen on cursor day j begins with the day entered
// there, the day counted j + 1; the months and the year begun with the epoch
// begin with its day 0.
DayCount count_days(const Epoch& epoch, Timestamp start_of_day, bool solar_months) {
    // The walk's first boundaries, computed first as the walk does.
    const Timestamp first_december = epoch.first_december_solstice;
    // A new moon's next_new_moon is the next lunation's new moon.
    const Timestamp first_boundary = solar_months ? epoch.first_march_equinox : epoch.next_new_moon;

    const std::int64_t days = days_counted(epoch.start, start_of_day);  // J
    const Timestamp last_cursor = add(epoch.start, multiply(days > 0 ? days - 1 : 0, DAY));
    const Timestamp limit = add(last_cursor, TWO_DAYS);  // L
    if (days == 0 || first_boundary >= limit) {
        DayCount count{0, 0, static_cast<std::int32_t>(days)};
        count.day = days;
        count.next_month_first_day = first_day_seen(epoch.start, first_boundary) + 1;
        return count;
    }

    // The last boundary before L, the one after it, and how many boundaries
    // lie from the first one up to it.
    Timestamp last_boundary = 0;
    Timestamp next_boundary = 0;
    std::int64_t boundary_number = 0;  // of the last boundary
    std::int64_t first_number = 0;     // of the first boundary
    if (solar_months) {
        const NumberedEvent last = last_season_event_before(limit);
        last_boundary = last.instant;
        next_boundary = next_season_event(season_event_of_number(last.number + 1), last.instant);
        boundary_number = last.number;
        first_number = season_number(SeasonEvent::MarchEquinox, first_boundary);
    } else {
        const NewMoonsAround around = new_moons_around(limit);
        last_boundary = around.last.new_moon;
        next_boundary = around.following;
        boundary_number = static_cast<std::int64_t>(around.last.number);
        first_number = static_cast<std::int64_t>(epoch.lunation + 1);
    }
    const std::int64_t last_month_day = first_day_seen(epoch.start, last_boundary);

    DayCount count{0, 0, static_cast<std::int32_t>(days - 1 - last_month_day)};
    count.day = days;
    count.month_first_day = last_month_day + 1;
    count.next_month_first_day = first_day_seen(epoch.start, next_boundary) + 1;

    // December solstices seen no later than the last month start.
    const Timestamp month_limit = add(add(epoch.start, multiply(last_month_day, DAY)), TWO_DAYS);
    if (first_december >= month_limit) {
        count.month_index = static_cast<std::int32_t>(boundary_number - first_number + 1);
        return count;
    }
    Timestamp last_december = season_event_time(SeasonEvent::DecemberSolstice, month_limit);
    if (last_december >= month_limit) {
        last_december =
            season_event_time(SeasonEvent::DecemberSolstice, subtract(month_limit, SECONDS_PER_JULIAN_YEAR));
    }
    count.elapsed_years = whole_season_year(last_december) - whole_season_year(first_december) + 1;

    // The first boundary seen on or after the day the solstice is seen.
    const std::int64_t year_day = first_day_seen(epoch.start, last_december);
    const Timestamp year_limit = add(add(epoch.start, multiply(year_day - 1, DAY)), TWO_DAYS);
    std::int64_t year_first_number = 0;
    Timestamp year_boundary = 0;
    if (solar_months) {
        year_first_number = season_number(SeasonEvent::DecemberSolstice, last_december);
        year_boundary = last_december;
    } else {
        // Whole mean lunations back from the last boundary: the year's first
        // new moon, unless a new moon lies within a day or so of the limit.
        constexpr double MEAN_LUNATION = 29.530588861 * 86400;
        const double back = std::floor(static_cast<double>(last_boundary - year_limit) / MEAN_LUNATION);
        const Lunation first = first_new_moon_from(year_limit, static_cast<double>(boundary_number) - back);
        year_first_number = static_cast<std::int64_t>(first.number);
        year_boundary = first.new_moon;
    }
    count.month_index = static_cast<std::int32_t>(boundary_number - year_first_number);
    count.year_first_day = first_day_seen(epoch.start, year_boundary) + 1;
    return count;
}

}  // namespace lunisol::calendar::detail
