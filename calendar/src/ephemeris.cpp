#include "calendar/ephemeris.hpp"

#include <cmath>
#include <optional>

#include "api/number.hpp"
#include "calendar/lunisol.hpp"
#include "calendar/moon_phase.hpp"
#include "calendar/moon_transit.hpp"
#include "calendar/seasons.hpp"
#include "calendar/sun_crossing.hpp"
#include "calendar/sun_transit.hpp"
#include "event_kinds.hpp"

namespace lunisol::calendar {

namespace {

constexpr Timestamp DAY = SECONDS_PER_DAY;
// A day and 10000 s after a solar midnight lies inside the next local date,
// whatever the equation of time.
constexpr Timestamp INTO_THE_NEXT_DATE = 96400;

// Instants near the ends of the 64-bit range stay at the ends.
Timestamp shifted(Timestamp t, Timestamp by) { return api::saturating_add(t, by); }

struct Window {
    Timestamp start;
    Timestamp end;
};

// A moonrise or moonset for the day of t may fall on the local day before or
// after the window; then the neighbouring day's computation is asked.
void insert_lunar_event(DayEvents& events, LunarEvent event, Timestamp t, double longitude_deg, double latitude_deg,
                        const Window& day, EventKind kind, EventKind kind_from_next, EventKind kind_from_previous) {
    const std::optional<Timestamp> found = lunar_event_time(event, t, longitude_deg, latitude_deg);
    if (!found) {
        return;
    }
    std::optional<Timestamp> retried;
    EventKind retried_kind = kind;
    if (*found < day.start) {
        retried = lunar_event_time(event, shifted(t, DAY), longitude_deg, latitude_deg);
        retried_kind = kind_from_next;
    } else if (*found <= day.end) {
        events.insert_or_assign(*found, kind);
        return;
    } else {
        retried = lunar_event_time(event, shifted(t, -DAY), longitude_deg, latitude_deg);
        retried_kind = kind_from_previous;
    }
    if (retried && day.start <= *retried && *retried <= day.end) {
        events.insert_or_assign(*retried, retried_kind);
    }
}

// Every moonrise and every moonset in the window, the rises first. A
// moonrise is named for the UT date it falls on, as the one step names it
// for the date whose computation found it: that of t's local mean date, the
// one after it or the one before.
void insert_lunar_crossings(DayEvents& events, Timestamp t, double longitude_deg, double latitude_deg,
                            const Window& day) {
    const LunarCrossings found = lunar_crossings(day.start, day.end, longitude_deg, latitude_deg);
    const JulianDay date = local_mean_date(t, longitude_deg) - 0.5;
    for (const LunarEvent event : {LunarEvent::Moonrise, LunarEvent::Moonset}) {
        for (int i = 0; i < found.count; ++i) {
            const LunarCrossing& crossing = found.crossing[i];
            if (crossing.event != event) continue;
            EventKind kind = EventKind::Moonset;
            if (event == LunarEvent::Moonrise) {
                const double days = std::floor(unix_to_julian_day(crossing.instant) - date);
                kind = days >= 1   ? EventKind::MoonriseFromNextDay
                       : days < 0 ? EventKind::MoonriseFromPreviousDay
                                  : EventKind::Moonrise;
            }
            events.insert_or_assign(crossing.instant, kind);
        }
    }
}

}  // namespace

DayEvents day_events(Timestamp t, double longitude_deg, double latitude_deg, RiseSet method) {
    const Timestamp start = day_start(t, longitude_deg);
    const Window day{start, day_start(shifted(start, INTO_THE_NEXT_DATE), longitude_deg)};
    // The rise and set computations name a local date by an instant in it.
    // Where the calendar's day of t began on another local date than t's own
    // (within minutes of a solar midnight), the instant a day away names it.
    const Timestamp midnight = solar_midnight(t, longitude_deg);
    const Timestamp named = midnight > t ? shifted(t, -DAY) : midnight > shifted(t, -DAY) ? t : shifted(t, DAY);

    DayEvents events;
    events.insert_or_assign(t, EventKind::Current);

    struct SeasonOfDay {
        SeasonEvent event;
        EventKind kind;
    };
    constexpr SeasonOfDay SEASONS[] = {
        {SeasonEvent::MarchEquinox, EventKind::Equinox},
        {SeasonEvent::SeptemberEquinox, EventKind::Equinox},
        {SeasonEvent::DecemberSolstice, EventKind::Solstice},
        {SeasonEvent::JuneSolstice, EventKind::Solstice},
    };
    for (const SeasonOfDay& season : SEASONS) {
        const Timestamp e = next_season_event(season.event, day.start);
        if (e < day.end) {
            events.insert_or_assign(e, season.kind);
        }
    }

    const double k = lunation_estimate(day.start);
    for (const PhaseKind& phase : PHASE_KINDS) {
        const Timestamp instant = moon_phase_time(phase.phase, k + phase.fraction);
        if (day.start < instant && instant < day.end) {
            events.insert_or_assign(instant, phase.kind);
        }
    }

    if (method == RiseSet::Precise) {
        insert_lunar_crossings(events, named, longitude_deg, latitude_deg, day);
    } else {
        insert_lunar_event(events, LunarEvent::Moonrise, named, longitude_deg, latitude_deg, day, EventKind::Moonrise,
                           EventKind::MoonriseFromNextDay, EventKind::MoonriseFromPreviousDay);
        insert_lunar_event(events, LunarEvent::Moonset, named, longitude_deg, latitude_deg, day, EventKind::Moonset,
                           EventKind::Moonset, EventKind::Moonset);
    }

    std::optional<Timestamp> sunrise;
    std::optional<Timestamp> sunset;
    if (method == RiseSet::Precise) {
        const SolarPassages sun = solar_passages(solar_transit_of_day(day.start, longitude_deg), longitude_deg,
                                                 latitude_deg, SUNRISE_ALTITUDE_DEG);
        sunrise = sun.rising;
        sunset = sun.setting;
    } else {
        sunrise = solar_event_time(SolarEvent::Sunrise, named, longitude_deg, latitude_deg);
        sunset = solar_event_time(SolarEvent::Sunset, named, longitude_deg, latitude_deg);
    }
    if (sunrise) {
        events.insert_or_assign(*sunrise, EventKind::Sunrise);
    }
    if (sunset) {
        events.insert_or_assign(*sunset, EventKind::Sunset);
    }
    return events;
}

}  // namespace lunisol::calendar
