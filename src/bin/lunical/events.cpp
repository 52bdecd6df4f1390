/*
 * Gathers the events of one stretch of time from up to three sources, month starts, phases and
 * seasons, into one vector, and sorts them only once all are in. A long range is walked by taking
 * each part's end as the next part's start.
 */
#include "events.hpp"

#include <algorithm>

#include "cli/command_line.hpp"

namespace lunisol::lunical {

namespace {

void add_month_starts(const Range& range, Timestamp from, Timestamp to, api::Vector<Event>& events) {
    // Months begin no earlier than the calendar's first instant, which at
    // some longitudes lies after the first instant an export may span.
    from = std::max(from, cli::value_or_fatal(first_placed_instant(range.longitude_deg)));
    // A part wholly before the first placed instant is empty after the clamp and adds no month
    // starts; phases and seasons still use the unclamped start.
    if (from >= to) return;
    for (const MonthStart& start :
         cli::value_or_fatal(month_starts_between(from, to, range.longitude_deg, range.kind))) {
        Event event;
        event.instant = start.instant;
        event.year = start.year;
        event.month = start.month;
        event.date = start.gregorian_date;
        event.count_year = start.epoch_year;
        event.days_in_month = start.days_in_month;
        // Month 0 opens the year, so its start yields two events on the same instant, alike but
        // for `what`.
        if (start.month == 0) {
            event.what = What::YearStart;
            events.push_back(event);
        }
        event.what = What::MonthStart;
        events.push_back(event);
    }
}

void add_phases(Timestamp from, Timestamp to, api::Vector<Event>& events) {
    for (const PhaseInstant& phase : cli::value_or_fatal(phases_between(from, to))) {
        Event event;
        event.instant = phase.instant;
        event.what = What::Phase;
        event.kind = phase.kind;
        event.lunation = phase.lunation;
        events.push_back(event);
    }
}

void add_seasons(Timestamp from, Timestamp to, api::Vector<Event>& events) {
    for (const SeasonInstant& season : cli::value_or_fatal(seasons_between(from, to))) {
        Event event;
        event.instant = season.instant;
        event.what = What::Season;
        event.kind = season.kind;
        // The Gregorian year in UTC, unlike the calendar year that month starts carry here.
        event.year = utc_time(season.instant).date.year;
        events.push_back(event);
    }
}

}  // namespace

api::Vector<Event> events_between(const Range& range, Timestamp from, Timestamp to) {
    api::Vector<Event> events;
    add_month_starts(range, from, to, events);
    if (range.phases) add_phases(from, to, events);
    if (range.seasons) add_seasons(from, to, events);
    // std::sort is not stable, so ties on one second are settled explicitly: a YearStart goes
    // before its MonthStart.
    std::sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        if (a.instant != b.instant) return a.instant < b.instant;
        return a.what != b.what ? a.what < b.what : a.kind < b.kind;
    });
    return events;
}

Timestamp part_end(const Range& range, Timestamp from) {
    // The last part ends exactly at `range.to`, which callers can test for equality. A range of
    // 700000000 seconds gives two full parts and one of 68848000.
    return range.to - from > PART_SECONDS ? from + PART_SECONDS : range.to;
}

}  // namespace lunisol::lunical
