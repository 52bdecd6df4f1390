// The day's astronomical events, listed inside the month box under the grid.
#pragma once

#include <vector>

#include "api/memory.hpp"
#include "lunisol/lunisol.hpp"
#include "view.hpp"

namespace lunisol::lunigrid {

// The day's events of the view's instant, the fatal error with the reason
// of the calendar's refusal.
std::vector<DayEvent> view_events(const MonthView& view);

// One labelled line per event, in time order, each with its local time of
// day, leaving out the instant itself and the events outside the range the
// calendar places; then a border that closes the box, also when no event
// line was written.
void append_ephemeris_listing(api::Text& out, const MonthView& view, const std::vector<DayEvent>& events);

}  // namespace lunisol::lunigrid
