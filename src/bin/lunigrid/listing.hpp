// The day's astronomical events, listed inside the month box under the grid.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "api/memory.hpp"
#include "lunisol/lunisol.hpp"
#include "view.hpp"

namespace lunisol::lunigrid {

// The day's events of the view's instant, their rises and sets iterated to
// the second when the view asks for it; the fatal error with the reason of
// the calendar's refusal.
std::vector<DayEvent> view_events(const View& view);

// One labelled line per event, in time order, each with its local time of
// day, leaving out the instant itself and the events outside the range the
// calendar places; then a border that closes the box, also when no event
// line was written. When `no_sun` holds the words of a day without sunrise
// and sunset ("polar night") and the events list neither, a line "Sun" with
// those words comes first.
void append_ephemeris_listing(api::Text& out, const View& view, const std::vector<DayEvent>& events,
                              std::optional<std::string_view> no_sun = std::nullopt);

}  // namespace lunisol::lunigrid
