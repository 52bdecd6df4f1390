#include "listing.hpp"

#include "cli/command_line.hpp"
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

std::vector<DayEvent> view_events(const MonthView& view) {
    return cli::value_or_fatal(day_events(view.instant, view.longitude_deg, view.latitude_deg));
}

std::optional<CalendarDate> event_date(const DayEvent& event, double longitude_deg) {
    Result<CalendarDate> date = date_at(event.instant, longitude_deg, MonthKind::Lunar);
    if (!date) return std::nullopt;
    return std::move(date).value();
}

void append_ephemeris_listing(api::Text& out, const MonthView& view, const std::vector<DayEvent>& events) {
    for (const DayEvent& event : events) {
        // The instant itself is on the time line already.
        if (event.kind == EventKind::Current) continue;
        const std::optional<CalendarDate> at = event_date(event, view.longitude_deg);
        if (!at) continue;
        const std::string_view label = event_label(event.kind);
        append_labelled_line(out, label, view.width - 8 - static_cast<std::int32_t>(label.size()),
                             format_date("%c:%b", *at));
    }
    append_border(out, view.width);
}

}  // namespace lunisol::lunigrid
