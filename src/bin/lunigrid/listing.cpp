#include "listing.hpp"

#include <string_view>

#include "calendar/ephemeris.hpp"
#include "calendar/lunisol.hpp"
#include "grid.hpp"

namespace lunisol::lunigrid {

namespace {

// The instant itself is on the time line already; the two quarters are
// shortened to fit the label column.
std::string_view shown_label(std::string_view label) {
    if (label == "First Quarter Moon") return "First Quarter";
    if (label == "Last Quarter Moon") return "Last Quarter";
    return label;
}

}  // namespace

void print_ephemeris_listing(const MonthView& view) {
    const calendar::DayEvents events = calendar::day_events(view.instant, view.longitude_deg, view.latitude_deg);
    for (const auto& [instant, label] : events) {
        if (std::string_view(label) == "Current") {
            continue;
        }
        const std::string_view shown = shown_label(label);
        const api::Text value = calendar::format_calendar_date("%c:%b", instant, view.longitude_deg);
        write_labelled_line(shown, view.width - 8 - static_cast<std::int32_t>(shown.size()), value);
    }
    write_border(view.width);
}

}  // namespace lunisol::lunigrid
