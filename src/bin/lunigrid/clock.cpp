/*
 * Puts instants on the zone's clock and sets the text beside the line last written; a view without
 * a zone leaves the output as it was.
 */
#include "clock.hpp"

#include "cli/zone.hpp"
#include "grid.hpp"

namespace lunisol::lunigrid {

// Reads the zone without a null check, so a caller must test view.zone first, as
// append_event_clock does.
api::Text event_clock(const View& view, std::int64_t instant) {
    const cli::ClockReading reading = view.zone->at(instant);
    api::Text text = cli::clock_text(reading, cli::ClockParts::Minutes);
    const std::int64_t days = cli::local_days_between(view.zone->at(view.instant), reading);
    if (days != 0) {
        text.append(days > 0 ? " +" : " -");
        text.push_back(static_cast<char>('0' + (days > 0 ? days : -days) % 10));
    }
    return text;
}

void append_event_clock(api::Text& out, const View& view, std::int64_t instant) {
    if (view.zone != nullptr) append_beside(out, event_clock(view, instant));
}

void append_date_clock(api::Text& out, const View& view, std::int64_t instant) {
    if (view.zone != nullptr) append_beside(out, cli::clock_text(view.zone->at(instant), cli::ClockParts::DateAndMinutes));
}

}  // namespace lunisol::lunigrid
