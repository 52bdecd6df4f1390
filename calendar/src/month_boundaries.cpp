// The new moons and season events that begin months, numbered for the count
// and found again from their numbers.
#include "month_boundaries.hpp"

#include "api/failure.hpp"
#include "calendar/civil.hpp"
#include "calendar/moon_phase.hpp"
#include "day_arithmetic.hpp"

namespace lunisol::calendar::detail {

namespace {

// No two new moons of the series from 1623 to 3000 lie closer than 29.27
// days; a new moon less than this after an instant is the first one after it.
constexpr Timestamp SHORTER_THAN_ANY_LUNATION = 2522880;  // 29.2 days

// The middle of season year y (see season_year), where no event of the
// year lies near its ends.
Timestamp middle_of_season_year(std::int64_t year) {
    return add(add(946728000, multiply(year - 2000, SECONDS_PER_JULIAN_YEAR)), SECONDS_PER_JULIAN_YEAR / 2);
}

}  // namespace

Timestamp new_moon(double lunation) { return moon_phase_time(MoonPhase::NewMoon, lunation); }

std::int64_t whole_season_year(Timestamp t) { return api::truncate_to_int64(season_year(t)); }

std::int64_t season_number(SeasonEvent event, Timestamp t) {
    return 4 * whole_season_year(t) + static_cast<std::int64_t>(event);
}

SeasonEvent season_event_of_number(std::int64_t number) {
    return static_cast<SeasonEvent>(((number % 4) + 4) % 4);
}

Timestamp season_event_numbered(std::int64_t number) {
    return season_event_time(season_event_of_number(number), middle_of_season_year(floor_divide(number, 4)));
}

NumberedEvent last_season_event_before(Timestamp t) {
    constexpr SeasonEvent latest_first[] = {SeasonEvent::DecemberSolstice, SeasonEvent::SeptemberEquinox,
                                            SeasonEvent::JuneSolstice, SeasonEvent::MarchEquinox};
    for (const SeasonEvent event : latest_first) {
        const Timestamp instant = season_event_time(event, t);
        if (instant < t) {
            return {season_number(event, instant), instant};
        }
    }
    const Timestamp december = season_event_time(SeasonEvent::DecemberSolstice, subtract(t, SECONDS_PER_JULIAN_YEAR));
    return {season_number(SeasonEvent::DecemberSolstice, december), december};
}

NewMoonsAround new_moons_around(Timestamp t) {
    // The estimate is within a lunation of the answer; a few steps suffice.
    Lunation last{lunation_estimate(t), 0};
    last.new_moon = new_moon(last.number);
    for (int step = 0; last.new_moon >= t; ++step) {
        if (step == 4) api::on_fatal_error("lunation estimate out of range");
        last.number -= 1;
        last.new_moon = new_moon(last.number);
    }
    for (int step = 0;; ++step) {
        if (step == 4) api::on_fatal_error("lunation estimate out of range");
        const Timestamp following = new_moon(last.number + 1);
        if (following >= t) return {last, following};
        last = {last.number + 1, following};
    }
}

Lunation first_new_moon_from(Timestamp t, double guess) {
    const Timestamp candidate = new_moon(guess);
    if (candidate >= t && candidate - t < SHORTER_THAN_ANY_LUNATION) {
        return {guess, candidate};
    }
    const NewMoonsAround around = new_moons_around(t);
    return {around.last.number + 1, around.following};
}

}  // namespace lunisol::calendar::detail
