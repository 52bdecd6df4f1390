#include "listing.hpp"

#include "cli/command_line.hpp"
#include "documents/month_document.hpp"
#include "grid.hpp"

namespace lunisol::lunigrid {

std::vector<DayEvent> view_events(const MonthView& view) {
    return cli::value_or_fatal(day_events(view.instant, view.longitude_deg, view.latitude_deg));
}

void append_ephemeris_listing(api::Text& out, const MonthView& view, const std::vector<DayEvent>& events) {
    for (const DayEvent& event : events) {
        // The instant itself is on the time line already.
        if (event.kind == EventKind::Current) continue;
        const std::optional<CalendarDate> at = documents::event_date(event, view.longitude_deg);
        if (!at) continue;
        const std::string_view label = event_label(event.kind);
        append_labelled_line(out, label, view.width - 8 - static_cast<std::int32_t>(label.size()),
                             format_date("%c:%b", *at));
    }
    append_border(out, view.width);
}

}  // namespace lunisol::lunigrid
