#include "planning.hpp"

#include <charconv>

#include "clock.hpp"
#include "cli/command_line.hpp"
#include "grid.hpp"

namespace lunisol::lunigrid {

namespace {

api::Text seconds_text(Timestamp instant) {
    char digits[24];
    const auto written = std::to_chars(digits, digits + sizeof digits, instant);
    return api::Text(digits, written.ptr);
}

}  // namespace

UpcomingStart next_month_of(const CalendarDate& date) { return cli::value_or_fatal(documents::upcoming_month(date)); }

UpcomingStart next_year_of(const CalendarDate& date) { return cli::value_or_fatal(documents::upcoming_year(date)); }

std::vector<CalendarDate> year_months(const CalendarDate& date) { return cli::value_or_fatal(months_of_year(date)); }

std::vector<CalendarDate> months_around(const CalendarDate& date, std::int32_t count) {
    std::vector<CalendarDate> months{cli::value_or_fatal(date_at(date.month_start, date.longitude_deg, date.kind))};
    for (std::int32_t before = (count - 1) / 2; before > 0; --before) {
        const Result<CalendarDate> last_day = date_at(months.front().month_start - 1, date.longitude_deg, date.kind);
        if (!last_day) break;
        months.insert(months.begin(),
                      cli::value_or_fatal(date_at(last_day->month_start, date.longitude_deg, date.kind)));
    }
    for (std::int32_t after = count - 1 - (count - 1) / 2; after > 0; --after) {
        const Timestamp next = cli::value_or_fatal(next_month_start(months.back()));
        if (next > LAST_PLACED_INSTANT) break;
        months.push_back(cli::value_or_fatal(date_at(next, date.longitude_deg, date.kind)));
    }
    return months;
}

void append_next_starts(api::Text& out, const View& view, const UpcomingStart& month, const UpcomingStart& year) {
    const std::int32_t width = box_width(view.kind);
    const auto append_start = [&](std::string_view label, const UpcomingStart& start) {
        append_value_line(out, width, label, gregorian_text(start.gregorian));
        append_value_line(out, width, "", api::make_text("@") + seconds_text(start.instant));
        append_date_clock(out, view, start.instant);
    };
    append_start("Next month", month);
    append_start("Next year", year);
    append_border(out, width);
}

}  // namespace lunisol::lunigrid
