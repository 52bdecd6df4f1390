// The inverse of the calendar: the first instant the calendar writes with a
// date (and a time of day) at a longitude, from the boundaries that begin
// the date's month and year in each epoch that may write it.
#include <algorithm>

#include "calendar/lunisol.hpp"
#include "epoch_handover.hpp"
#include "month_boundaries.hpp"
#include "trusted.hpp"

namespace lunisol::calendar {

namespace {

using detail::add;
using detail::DAY;
using detail::DateWalk;
using detail::first_day_seen;
using detail::first_instant_of_counted_day;
using detail::first_instant_of_day;
using detail::multiply;
using detail::new_moon;
using detail::new_moons_around;
using detail::NewMoonsAround;
using detail::place;
using detail::Placement;
using detail::season_event_numbered;
using detail::season_number;
using detail::TWO_DAYS;
using detail::written_date;
using detail::WrittenDate;

// The day the epoch counts as day `day` of month `month` of its year
// `elapsed` (0 is the epoch's own year), by the boundaries that begin the
// month and the year; absent when the month begins before the epoch.
std::optional<std::int64_t> counted_day(const detail::Epoch& epoch, std::int64_t elapsed, std::int32_t month,
                                        std::int32_t day, bool solar_months) {
    Timestamp boundary = 0;
    if (elapsed == 0) {
        if (month == 0) return day;
        if (solar_months) {
            const Timestamp first = epoch.first_march_equinox;
            boundary = season_event_numbered(season_number(SeasonEvent::MarchEquinox, first) + month - 1);
        } else {
            boundary = new_moon(epoch.lunation + month);
        }
    } else {
        // The year's December solstice, and the first boundary seen on or
        // after the day it is seen.
        const Timestamp first_december = epoch.first_december_solstice;
        const std::int64_t solstice_number =
            add(season_number(SeasonEvent::DecemberSolstice, first_december), multiply(elapsed - 1, 4));
        const Timestamp december = season_event_numbered(solstice_number);
        if (solar_months) {
            boundary = season_event_numbered(solstice_number + month);
        } else {
            const std::int64_t year_day = first_day_seen(epoch.start, december);
            const NewMoonsAround around = new_moons_around(add(add(epoch.start, multiply(year_day - 1, DAY)), TWO_DAYS));
            boundary = new_moon(around.last.number + 1 + month);
        }
    }
    if (boundary <= epoch.start) return std::nullopt;
    return add(first_day_seen(epoch.start, boundary) + 1, day);
}

// The smallest number of seconds after a day start written with the time of
// day in ten-thousandths.
std::int64_t seconds_for_time(std::int64_t ten_thousandths) { return (ten_thousandths * DAY + 9999) / 10000; }

}  // namespace

namespace trusted {

std::optional<Timestamp> instant_of(const DateName& name, double longitude_deg, MonthKind kind) {
    const bool solar = kind == MonthKind::Solar;
    if (name.month < 0 || name.day < 0 || name.month > (solar ? 4 : 13) || name.day > 99) return std::nullopt;
    if (name.ten_thousandths && (*name.ten_thousandths < 0 || *name.ten_thousandths > 9999)) return std::nullopt;
    // The years of 1623 to 3000, with a year to spare at either end.
    if (name.year < -278 || name.year > 1101) return std::nullopt;
    const WrittenDate wanted{name.year, name.month, name.day};
    std::optional<Timestamp> earliest;
    for (std::size_t index = 0; index <= detail::OLDEST_EPOCH; ++index) {
        // An epoch writes the years from its own up to the later epoch's.
        const std::int64_t base = detail::first_year(index);
        if (name.year < base || (index > 0 && name.year > detail::first_year(index - 1))) continue;
        const detail::Epoch epoch = detail::epoch_by_index(index, longitude_deg);
        const std::optional<std::int64_t> day = counted_day(epoch, name.year - base, name.month, name.day, solar);
        if (!day) continue;
        Timestamp first = first_instant_of_day(epoch, *day, longitude_deg);
        if (first < epoch.first || first > epoch.last || first >= END_OF_PLACED_RANGE) continue;
        const Placement at = place(first, longitude_deg, solar);
        if (written_date(at.epoch, at.count) != wanted) continue;
        first = first_instant_of_counted_day(at.epoch, at.count.day, longitude_deg, solar);
        if (name.ten_thousandths) {
            // The first instant of the date whose time of day is the one asked
            // for, over the parts of the day (and a day start that moves
            // within it) that carry the date.
            const std::int64_t from = seconds_for_time(*name.ten_thousandths);
            const std::int64_t to = seconds_for_time(*name.ten_thousandths + 1);
            const Placement first_at = place(first, longitude_deg, solar);
            DateWalk walk(first, longitude_deg, solar, first_at.epoch);
            std::optional<Timestamp> found;
            for (int parts = 0; parts < 12 && !found; ++parts) {
                const DateWalk::Part part = walk.next();
                if (part.to <= first || part.from >= END_OF_PLACED_RANGE) continue;
                if (walk.date_of(part) != wanted) continue;
                const Timestamp low = std::max({part.from, first, add(part.day_start, from)});
                const Timestamp high = std::min({part.to, add(part.day_start, to), END_OF_PLACED_RANGE});
                if (low < high) found = low;
            }
            if (!found) continue;
            first = *found;
        }
        if (!earliest || first < *earliest) earliest = first;
    }
    return earliest;
}

}  // namespace trusted

std::optional<Timestamp> instant_of(const DateName& name, double longitude_deg, MonthKind kind) {
    detail::require_longitude(longitude_deg);
    return trusted::instant_of(name, longitude_deg, kind);
}

}  // namespace lunisol::calendar
