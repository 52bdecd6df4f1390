// The day's astronomical events, listed inside the month box under the grid.
#pragma once

#include "view.hpp"

namespace lunisol::lunigrid {

// One labelled line per event of the local day of the view's instant, in
// time order, each with its local time of day; then a border that closes the
// box, also when no event line was written.
void print_ephemeris_listing(const MonthView& view);

}  // namespace lunisol::lunigrid
