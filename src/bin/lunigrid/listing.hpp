// The day's astronomical events, listed inside the month box under the grid.
#pragma once

#include <string_view>

#include "lunisol/lunisol.hpp"
#include "view.hpp"

namespace lunisol::lunigrid {

// The label an event is listed with; the first and last quarters are
// shortened to fit the label column of the box.
std::string_view event_label(EventKind kind);

// One labelled line per event of the local day of the view's instant, in
// time order, each with its local time of day; then a border that closes the
// box, also when no event line was written.
void print_ephemeris_listing(const MonthView& view);

}  // namespace lunisol::lunigrid
