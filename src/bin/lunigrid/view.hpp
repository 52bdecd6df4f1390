// What lunigrid is asked to show: the one record that the box, the year
// view, the events listing, the sky and the JSON document all read. The
// document's part (the place, the instant, the kind of month and what it
// lists) is the document's own view; the rest only the text shows.
#pragma once

#include <cstdint>

#include "documents/month_document.hpp"

namespace lunisol::cli {
class Zone;
}

namespace lunisol::lunigrid {

using documents::UpcomingStart;

struct View : documents::DocumentView {
    bool next = false;        // in the box, when the next month and year begin
    std::int32_t months = 0;  // the months shown side by side around the instant's; 0 for the box
    bool highlight = true;    // the date, today and the time in bright red
    // The zone whose clock the times are also shown on, beside the box;
    // none without one.
    const cli::Zone* zone = nullptr;
};

}  // namespace lunisol::lunigrid
