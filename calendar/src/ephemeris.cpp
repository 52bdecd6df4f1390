#include "calendar/ephemeris.hpp"

#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

#include "calendar/moon_phase.hpp"
#include "calendar/moon_transit.hpp"
#include "calendar/seasons.hpp"
#include "calendar/sun_transit.hpp"

namespace lunisol::calendar {

namespace {

constexpr Timestamp DAY = 86400;
// A day and 10000 s after a solar midnight lies inside the next local date,
// whatever the equation of time.
constexpr Timestamp INTO_THE_NEXT_DATE = 96400;
constexpr Timestamp JULIAN_YEAR = 31557600;

// Instants near the ends of the 64-bit range stay at the ends.
Timestamp shifted(Timestamp t, Timestamp by) {
    Timestamp sum = 0;
    if (__builtin_add_overflow(t, by, &sum)) {
        return by > 0 ? std::numeric_limits<Timestamp>::max() : std::numeric_limits<Timestamp>::min();
    }
    return sum;
}

void insert(DayEvents& events, Timestamp t, std::string_view label) {
    events.insert_or_assign(t, api::make_text(label));
}

struct Window {
    Timestamp start;
    Timestamp end;
};

// A moonrise or moonset for the day of t may fall on the local day before or
// after the window; then the neighbouring day's computation is asked.
void insert_lunar_event(DayEvents& events, LunarEvent event, Timestamp t, double longitude_deg, double latitude_deg,
                        const Window& day, std::string_view label, std::string_view label_from_next,
                        std::string_view label_from_previous) {
    const std::optional<Timestamp> found = lunar_event_time(event, t, longitude_deg, latitude_deg);
    if (!found) {
        return;
    }
    std::optional<Timestamp> retried;
    std::string_view retried_label;
    if (*found < day.start) {
        retried = lunar_event_time(event, shifted(t, DAY), longitude_deg, latitude_deg);
        retried_label = label_from_next;
    } else if (*found <= day.end) {
        insert(events, *found, label);
        return;
    } else {
        retried = lunar_event_time(event, shifted(t, -DAY), longitude_deg, latitude_deg);
        retried_label = label_from_previous;
    }
    if (retried && day.start <= *retried && *retried <= day.end) {
        insert(events, *retried, retried_label);
    }
}

}  // namespace

DayEvents day_events(Timestamp t, double longitude_deg, double latitude_deg) {
    const Timestamp start = solar_midnight(t, longitude_deg);
    const Window day{start, solar_midnight(shifted(start, INTO_THE_NEXT_DATE), longitude_deg)};

    DayEvents events;
    insert(events, t, "Current");

    struct Season {
        SeasonEvent event;
        std::string_view label;
    };
    constexpr Season SEASONS[] = {
        {SeasonEvent::MarchEquinox, "Equinox"},
        {SeasonEvent::SeptemberEquinox, "Equinox"},
        {SeasonEvent::DecemberSolstice, "Solstice"},
        {SeasonEvent::JuneSolstice, "Solstice"},
    };
    for (const Season& season : SEASONS) {
        Timestamp e = season_event_time(season.event, day.start);
        if (e <= day.start) {
            e = season_event_time(season.event, shifted(day.start, JULIAN_YEAR));
        }
        if (e < day.end) {
            insert(events, e, season.label);
        }
    }

    struct Phase {
        MoonPhase phase;
        double fraction;
        std::string_view label;
    };
    constexpr Phase PHASES[] = {
        {MoonPhase::NewMoon, 0.0, "New Moon"},
        {MoonPhase::FirstQuarterMoon, 0.25, "First Quarter Moon"},
        {MoonPhase::FullMoon, 0.5, "Full Moon"},
        {MoonPhase::LastQuarterMoon, 0.75, "Last Quarter Moon"},
    };
    const double k = std::floor((decimal_year(day.start) - 2000) * 12.3685);
    for (const Phase& phase : PHASES) {
        const Timestamp instant = moon_phase_time(phase.phase, k + phase.fraction);
        if (day.start < instant && instant < day.end) {
            insert(events, instant, phase.label);
        }
    }

    insert_lunar_event(events, LunarEvent::Moonrise, t, longitude_deg, latitude_deg, day, "Moonrise", "Moonrise+1",
                       "Moonrise-1");
    insert_lunar_event(events, LunarEvent::Moonset, t, longitude_deg, latitude_deg, day, "Moonset", "Moonset",
                       "Moonset");

    if (const std::optional<Timestamp> sunrise = solar_event_time(SolarEvent::Sunrise, t, longitude_deg, latitude_deg)) {
        insert(events, *sunrise, "Sunrise");
    }
    if (const std::optional<Timestamp> sunset = solar_event_time(SolarEvent::Sunset, t, longitude_deg, latitude_deg)) {
        insert(events, *sunset, "Sunset");
    }
    return events;
}

}  // namespace lunisol::calendar
