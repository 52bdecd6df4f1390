/*
 * Lists the day's events as lines of the box. They are gathered in a text of their own, because
 * only after the loop is it known whether the line about the missing Sun is needed, and that line
 * has to stand above them.
 */
#include "listing.hpp"

#include "clock.hpp"
#include "cli/command_line.hpp"
#include "documents/calendar_values.hpp"
#include "grid.hpp"

namespace lunisol::lunigrid {

std::vector<DayEvent> view_events(const View& view) {
    return cli::value_or_fatal(day_events(view.instant, view.longitude_deg, view.latitude_deg,
                                          view.precise ? RiseSet::Precise : RiseSet::OneStep));
}

void append_ephemeris_listing(api::Text& out, const View& view, const std::vector<DayEvent>& events,
                              std::optional<std::string_view> no_sun) {
    const std::int32_t width = box_width(view.kind);
    api::Text lines;
    bool sun_listed = false;
    for (const DayEvent& event : events) {
        // The instant itself is on the time line already.
        if (event.kind == EventKind::Current) continue;
        const std::optional<CalendarDate> at = documents::placed_date(event.instant, view.longitude_deg);
        // Skipping here, before the flag is updated, means that a sunrise the calendar cannot
        // place does not suppress the "Sun" line.
        if (!at) continue;
        sun_listed = sun_listed || event.kind == EventKind::Sunrise || event.kind == EventKind::Sunset;
        append_value_line(lines, width, event_kind_label(event.kind), format_date("%c:%b", *at));
        // Must follow its value line directly, since the clock is added to whichever line is last.
        append_event_clock(lines, view, event.instant);
    }
    if (no_sun && !sun_listed) append_value_line(out, width, "Sun", *no_sun);
    out.append(lines);
    append_border(out, width);
}

}  // namespace lunisol::lunigrid
