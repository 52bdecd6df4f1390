// The day's astronomical events, listed inside the month box under the grid.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "api/memory.hpp"
#include "lunisol/lunisol.hpp"
#include "view.hpp"

namespace lunisol::lunigrid {

// The label an event is listed with; the first and last quarters are
// shortened to fit the label column of the box.
std::string_view event_label(EventKind kind);

// The day's events of the view's instant, the fatal error with the reason
// of the calendar's refusal.
std::vector<DayEvent> view_events(const MonthView& view);

// The calendar's record (in lunar months) of the instant of an event, for
// its time of day; absent for an event outside the range the calendar
// places (on the last day of the range, past its last instant).
std::optional<CalendarDate> event_date(const DayEvent& event, double longitude_deg);

// One labelled line per event, in time order, each with its local time of
// day, leaving out the instant itself and the events outside the range the
// calendar places; then a border that closes the box, also when no event
// line was written.
void append_ephemeris_listing(api::Text& out, const MonthView& view, const std::vector<DayEvent>& events);

}  // namespace lunisol::lunigrid
