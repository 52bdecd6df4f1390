// The public kinds of the Moon's phases and of the equinoxes and solstices,
// beside the selectors of the series that compute them.
#pragma once

#include "calendar/moon_phase.hpp"
#include "calendar/seasons.hpp"
#include "lunisol/sky.hpp"

namespace lunisol::calendar {

// Each principal phase in the order of MoonPhase: its selector, the
// fraction of a lunation it adds to the lunation number k, and its kind.
struct PhaseKind {
    MoonPhase phase;
    double fraction;
    EventKind kind;
};
inline constexpr PhaseKind PHASE_KINDS[] = {
    {MoonPhase::NewMoon, 0.0, EventKind::NewMoon},
    {MoonPhase::FirstQuarterMoon, 0.25, EventKind::FirstQuarter},
    {MoonPhase::FullMoon, 0.5, EventKind::FullMoon},
    {MoonPhase::LastQuarterMoon, 0.75, EventKind::LastQuarter},
};

// Each equinox and solstice in the order of SeasonEvent, and its kind named
// with its month.
struct SeasonKind {
    SeasonEvent event;
    EventKind kind;
};
inline constexpr SeasonKind SEASON_KINDS[] = {
    {SeasonEvent::MarchEquinox, EventKind::MarchEquinox},
    {SeasonEvent::JuneSolstice, EventKind::JuneSolstice},
    {SeasonEvent::SeptemberEquinox, EventKind::SeptemberEquinox},
    {SeasonEvent::DecemberSolstice, EventKind::DecemberSolstice},
};

}  // namespace lunisol::calendar
