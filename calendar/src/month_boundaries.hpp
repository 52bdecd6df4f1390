// The boundaries months begin at, numbered so that the count can step over
// them: new moons by their lunation, equinoxes and solstices by 4 * season
// year + event, each found from the lunation and season series.
#pragma once

#include <cstdint>

#include "calendar/delta_time.hpp"
#include "calendar/seasons.hpp"

namespace lunisol::calendar::detail {

// The new moon of lunation k (counted from 6 January 2000), Unix seconds UT.
Timestamp new_moon(double lunation);

// The season year of t (see season_year), whole.
std::int64_t whole_season_year(Timestamp t);

// The season events in time order, numbered 4 * year + event.
std::int64_t season_number(SeasonEvent event, Timestamp t);
SeasonEvent season_event_of_number(std::int64_t number);

// The season event numbered `number`, found from the middle of its year.
Timestamp season_event_numbered(std::int64_t number);

struct NumberedEvent {
    std::int64_t number;
    Timestamp instant;
};

// The last season event before t.
NumberedEvent last_season_event_before(Timestamp t);

struct Lunation {
    double number;  // counted from the new moon of 6 January 2000
    Timestamp new_moon;
};

// The last new moon before t, and the first one at or after it.
struct NewMoonsAround {
    Lunation last;
    Timestamp following;
};

NewMoonsAround new_moons_around(Timestamp t);

// The first new moon at or after t, tried first at the lunation `guess`.
Lunation first_new_moon_from(Timestamp t, double guess);

}  // namespace lunisol::calendar::detail
