// The times of the box on the clock of the zone lunigrid was given, beside
// the lines that show them as times of the solar day.
#pragma once

#include <cstdint>

#include "api/memory.hpp"
#include "view.hpp"

namespace lunisol::lunigrid {

// The instant on the view's clock, "08:08 CET", with " +1" or " -1" when it
// falls on the local date after or before the instant's of the time line.
api::Text event_clock(const View& view, std::int64_t instant);

// With a zone, the event's clock beside the line just appended.
void append_event_clock(api::Text& out, const View& view, std::int64_t instant);

// With a zone, the instant's local date and time beside the line just
// appended: "2027-02-06 00:20 CET".
void append_date_clock(api::Text& out, const View& view, std::int64_t instant);

}  // namespace lunisol::lunigrid
