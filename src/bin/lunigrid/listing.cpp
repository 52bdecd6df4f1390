#include "listing.hpp"

#include <string_view>

#include "calendar/ephemeris.hpp"
#include "calendar/lunisol.hpp"
#include "grid.hpp"

namespace lunisol::lunigrid {

std::string_view event_label(EventKind kind) {
    switch (kind) {
        case EventKind::Current: return "Current";
        case EventKind::Equinox: return "Equinox";
        case EventKind::Solstice: return "Solstice";
        case EventKind::NewMoon: return "New Moon";
        case EventKind::FirstQuarter: return "First Quarter";
        case EventKind::FullMoon: return "Full Moon";
        case EventKind::LastQuarter: return "Last Quarter";
        case EventKind::Moonrise: return "Moonrise";
        case EventKind::MoonriseFromNextDay: return "Moonrise+1";
        case EventKind::MoonriseFromPreviousDay: return "Moonrise-1";
        case EventKind::Moonset: return "Moonset";
        case EventKind::Sunrise: return "Sunrise";
        case EventKind::Sunset: return "Sunset";
    }
    return "";
}

void print_ephemeris_listing(const MonthView& view) {
    const calendar::DayEvents events = calendar::day_events(view.instant, view.longitude_deg, view.latitude_deg);
    for (const auto& [instant, kind] : events) {
        // The instant itself is on the time line already.
        if (kind == EventKind::Current) {
            continue;
        }
        const std::string_view label = event_label(kind);
        const api::Text value = calendar::format_calendar_date("%c:%b", instant, view.longitude_deg);
        write_labelled_line(label, view.width - 8 - static_cast<std::int32_t>(label.size()), value);
    }
    write_border(view.width);
}

}  // namespace lunisol::lunigrid
