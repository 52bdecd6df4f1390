// The date record of an instant, and the month and year starts that follow
// from records. Each call is its guards and then its trusted form, which
// the checked calls reach directly once they have checked the arguments.
#include <algorithm>

#include "calendar/civil.hpp"
#include "calendar/lunisol.hpp"
#include "calendar/sun_transit.hpp"
#include "epoch_handover.hpp"
#include "trusted.hpp"

namespace lunisol::calendar {

namespace {

using detail::DAY;
using detail::Handover;
using detail::Placement;
using trusted::MonthRecord;

// Everything of the record that follows from the placement but the bounds.
CalendarDate date_fields(Timestamp timestamp, double longitude_deg, MonthKind kind, const Placement& at) {
    CalendarDate date;
    date.instant = timestamp;
    date.longitude_deg = longitude_deg;
    date.kind = kind;
    date.year = detail::year_number(at.epoch, at.count, false);
    date.year_since_1970 = detail::year_number(at.epoch, at.count, true);
    date.month = at.count.month_index;
    date.day = at.count.day_index;
    date.day_start = at.start_of_day;
    date.seconds_into_day = detail::subtract(timestamp, at.start_of_day);
    date.ten_thousandths = static_cast<std::int32_t>(detail::multiply(date.seconds_into_day, 10000) / DAY);
    return date;
}

// The record of the instant from its placement.
CalendarDate placed_record(Timestamp timestamp, double longitude_deg, MonthKind kind, const Placement& at) {
    const bool solar = kind == MonthKind::Solar;
    CalendarDate date = date_fields(timestamp, longitude_deg, kind, at);
    date.next_day_start = detail::next_date_change(timestamp, longitude_deg, solar, at);
    date.month_start = detail::first_instant_of_counted_day(at.epoch, at.count.month_first_day, longitude_deg, solar);
    date.year_start = at.count.year_first_day == at.count.month_first_day
                          ? date.month_start
                          : detail::first_instant_of_counted_day(at.epoch, at.count.year_first_day, longitude_deg, solar);
    date.days_in_month = static_cast<std::int32_t>(at.count.next_month_first_day - at.count.month_first_day);
    // A later epoch may take over before the month ends; the month then ends
    // with it, unless the later count goes on with the same date.
    if (at.epoch.index > 0 &&
        detail::add(at.epoch.start, detail::multiply(at.count.next_month_first_day - 2, DAY)) > at.epoch.last) {
        const Timestamp next_first = detail::first_instant_of_day(at.epoch, at.count.next_month_first_day, longitude_deg);
        if (next_first > at.epoch.last) {
            const Handover handover = detail::handover_after(at.epoch.last, longitude_deg, solar);
            const detail::DayCount& last = handover.last.count;
            const detail::DayCount& later = handover.first.count;
            date.days_in_month = handover.continues
                                     ? static_cast<std::int32_t>(last.day_index + later.next_month_first_day - later.day)
                                     : last.day_index + 1;
        }
    }
    return date;
}

// The first instant of the month after the placed instant's.
Timestamp month_after(const Placement& at, double longitude_deg, bool solar) {
    const Timestamp next = detail::first_instant_of_day(at.epoch, at.count.next_month_first_day, longitude_deg);
    if (at.epoch.index == 0 || next <= at.epoch.last) {
        return next;
    }
    // The later epoch takes over first: its first day begins a month, unless
    // it goes on with the date the older count wrote last.
    const Handover handover = detail::handover_after(at.epoch.last, longitude_deg, solar);
    if (!handover.continues) {
        return at.epoch.last + 1;
    }
    const Placement& later = handover.first;
    return detail::first_instant_of_day(later.epoch, later.count.next_month_first_day, longitude_deg);
}

}  // namespace

namespace trusted {

CalendarDate date_at(Timestamp timestamp, double longitude_deg, MonthKind kind) {
    return placed_record(timestamp, longitude_deg, kind, detail::place(timestamp, longitude_deg, kind == MonthKind::Solar));
}

detail::DateRun date_run(Timestamp timestamp, double longitude_deg, MonthKind kind) {
    const Placement at = detail::place(timestamp, longitude_deg, kind == MonthKind::Solar);
    detail::DateRun run{placed_record(timestamp, longitude_deg, kind, at), 0, 0};
    // Every record of the epoch's instants of one day start is this one but
    // for the instant and the time of day: the count, and so the date and
    // the month's and year's bounds, follow from the epoch and the day start
    // alone, and the next date's first instant from the piece of instants
    // with that day start, which next_date_change walks on from. The day
    // start is constant on each of the three pieces of a local mean date
    // (day_starts.hpp).
    const Timestamp first = detail::first_instant_of_mean_date(at.mean_date, longitude_deg);
    const Timestamp next_first = detail::first_instant_of_mean_date(at.mean_date + 1, longitude_deg);
    const Timestamp m = at.midnight;
    if (at.start_of_day < m) {
        run.from = first;
        run.to = std::min(m, next_first);
    } else if (at.start_of_day == m) {
        run.from = std::max(first, m);
        run.to = std::min(detail::add(m, DAY), next_first);
    } else {
        run.from = std::max(first, detail::add(m, DAY));
        run.to = next_first;
    }
    run.from = std::max(run.from, at.epoch.first);
    if (at.epoch.index > 0) run.to = std::min(run.to, detail::add(at.epoch.last, 1));
    run.to = std::min(run.to, END_OF_PLACED_RANGE);
    return run;
}

Timestamp next_month_start(const CalendarDate& date) {
    const bool solar = date.kind == MonthKind::Solar;
    return month_after(detail::place(date.instant, date.longitude_deg, solar), date.longitude_deg, solar);
}

MonthRecord month_record(Timestamp timestamp, double longitude_deg, MonthKind kind) {
    const bool solar = kind == MonthKind::Solar;
    const Placement at = detail::place(timestamp, longitude_deg, solar);
    return {placed_record(timestamp, longitude_deg, kind, at), month_after(at, longitude_deg, solar)};
}

Timestamp next_year_start(const CalendarDate& date) {
    Timestamp start = trusted::next_month_start(date);
    // At most thirteen months a year, and one more at an epoch's start.
    for (int month = 0; month < 16 && start < END_OF_PLACED_RANGE; ++month) {
        const MonthRecord next = trusted::month_record(start, date.longitude_deg, date.kind);
        // At an epoch's start the newer count begins the year the older one
        // is already in: the next year is the next number.
        if (next.date.month == 0 && next.date.day == 0 && next.date.year != date.year) {
            return start;
        }
        start = next.next_month_start;
    }
    return start;
}

std::vector<CalendarDate> month_records_between(Timestamp from, Timestamp to, double longitude_deg, MonthKind kind) {
    std::vector<CalendarDate> months;
    const Timestamp first = std::max(from, first_placed_instant(longitude_deg));
    const Timestamp end = std::min(to, END_OF_PLACED_RANGE);
    if (first >= end) return months;
    const MonthRecord at_first = trusted::month_record(first, longitude_deg, kind);
    Timestamp start = at_first.date.month_start == first ? first : at_first.next_month_start;
    while (start < end) {
        MonthRecord month = trusted::month_record(start, longitude_deg, kind);
        months.push_back(month.date);
        start = month.next_month_start;
    }
    return months;
}

}  // namespace trusted

CalendarDate date_at(Timestamp timestamp, double longitude_deg, MonthKind kind) {
    detail::require_placed(timestamp, longitude_deg);
    return trusted::date_at(timestamp, longitude_deg, kind);
}

Timestamp next_month_start(const CalendarDate& date) {
    detail::require_placed(date.instant, date.longitude_deg);
    return trusted::next_month_start(date);
}

Timestamp next_year_start(const CalendarDate& date) {
    detail::require_placed(date.instant, date.longitude_deg);
    return trusted::next_year_start(date);
}

std::vector<CalendarDate> month_records_between(Timestamp from, Timestamp to, double longitude_deg, MonthKind kind) {
    detail::require_longitude(longitude_deg);
    return trusted::month_records_between(from, to, longitude_deg, kind);
}

}  // namespace lunisol::calendar
