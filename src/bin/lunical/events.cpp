#include "events.hpp"

#include <algorithm>

#include "api/number.hpp"
#include "calendar/civil.hpp"
#include "calendar/lunisol.hpp"
#include "calendar/moon_phase.hpp"
#include "calendar/seasons.hpp"

namespace lunisol::lunical {

namespace {

void add_month_starts(const Range& range, api::Vector<Event>& events) {
    for (const CalendarDate& date :
         calendar::month_starts_between(range.from, range.to, range.longitude_deg, range.kind)) {
        Event event;
        event.instant = date.instant;
        event.year = date.year;
        event.month = date.month;
        event.date = calendar::gregorian_date_of(date);
        // The first new moon after 1 January of the count's reference year
        // fixes its epoch, so that new moon's year names the count.
        const Timestamp count_new_moon = calendar::counting_new_moon(date.instant, range.longitude_deg);
        event.count_year = calendar::gregorian_date_utc(count_new_moon).year;
        event.days_in_month = date.days_in_month;
        if (date.month == 0) {
            event.what = What::YearStart;
            events.push_back(event);
        }
        event.what = What::MonthStart;
        events.push_back(event);
    }
}

void add_phases(const Range& range, api::Vector<Event>& events) {
    struct Phase {
        calendar::MoonPhase phase;
        double fraction;
        What what;
    };
    constexpr Phase PHASES[] = {
        {calendar::MoonPhase::NewMoon, 0.0, What::NewMoon},
        {calendar::MoonPhase::FirstQuarterMoon, 0.25, What::FirstQuarter},
        {calendar::MoonPhase::FullMoon, 0.5, What::FullMoon},
        {calendar::MoonPhase::LastQuarterMoon, 0.75, What::LastQuarter},
    };
    // The estimate runs less than half a lunation ahead of the lunation in
    // progress over these centuries; two lunations earlier is before the
    // range whatever the drift.
    for (double k = calendar::lunation_estimate(range.from) - 2;; k += 1) {
        if (calendar::moon_phase_time(calendar::MoonPhase::NewMoon, k) >= range.to) return;
        for (const Phase& phase : PHASES) {
            const Timestamp instant = calendar::moon_phase_time(phase.phase, k + phase.fraction);
            if (range.from <= instant && instant < range.to) {
                Event event;
                event.instant = instant;
                event.what = phase.what;
                event.lunation = api::truncate_to_int64(k);
                events.push_back(event);
            }
        }
    }
}

void add_seasons(const Range& range, api::Vector<Event>& events) {
    struct Season {
        calendar::SeasonEvent season;
        What what;
    };
    constexpr Season SEASONS[] = {
        {calendar::SeasonEvent::MarchEquinox, What::MarchEquinox},
        {calendar::SeasonEvent::JuneSolstice, What::JuneSolstice},
        {calendar::SeasonEvent::SeptemberEquinox, What::SeptemberEquinox},
        {calendar::SeasonEvent::DecemberSolstice, What::DecemberSolstice},
    };
    for (const Season& season : SEASONS) {
        // The first event later than the second before the range: one at
        // its very start counts.
        for (Timestamp instant = calendar::next_season_event(season.season, range.from - 1); instant < range.to;
             instant = calendar::next_season_event(season.season, instant)) {
            Event event;
            event.instant = instant;
            event.what = season.what;
            event.year = calendar::gregorian_date_utc(instant).year;
            events.push_back(event);
        }
    }
}

}  // namespace

api::Vector<Event> range_events(const Range& range) {
    api::Vector<Event> events;
    add_month_starts(range, events);
    if (range.phases) add_phases(range, events);
    if (range.seasons) add_seasons(range, events);
    std::sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        return a.instant != b.instant ? a.instant < b.instant : a.what < b.what;
    });
    return events;
}

}  // namespace lunisol::lunical
