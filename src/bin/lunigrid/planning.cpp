/*
 * Finds the months around a date and the starts of the next month and year, then shapes them for
 * the year layout or for the last lines of the box. A calendar refusal is fatal, except while
 * stepping back to earlier months, where it just ends the search. months_view extends the result
 * of year_view, so both layouts share the marking of today and the upcoming starts.
 */
#include "planning.hpp"

#include <charconv>

#include "clock.hpp"
#include "cli/command_line.hpp"
#include "documents/calendar_values.hpp"
#include "grid.hpp"

namespace lunisol::lunigrid {

namespace {

api::Text seconds_text(Timestamp instant) {
    // Any 64-bit integer fits, as it needs at most 20 characters with its sign. to_chars writes no
    // terminator, so the text ends at written.ptr.
    char digits[24];
    const auto written = std::to_chars(digits, digits + sizeof digits, instant);
    return api::Text(digits, written.ptr);
}

Upcoming upcoming_texts(const UpcomingStart& start) {
    Upcoming texts;
    if (start.date) texts.date = api::make_text(documents::date_text(*start.date));
    texts.gregorian = api::make_text(gregorian_text(start.gregorian));
    texts.seconds = seconds_text(start.instant);
    texts.utc = api::make_text(utc_text(start.instant));
    return texts;
}

}  // namespace

UpcomingStart next_month_of(const CalendarDate& date) { return cli::value_or_fatal(documents::upcoming_month(date)); }

UpcomingStart next_year_of(const CalendarDate& date) { return cli::value_or_fatal(documents::upcoming_year(date)); }

std::vector<CalendarDate> year_months(const CalendarDate& date) { return cli::value_or_fatal(months_of_year(date)); }

std::vector<CalendarDate> months_around(const CalendarDate& date, std::int32_t count) {
    // Starts from the first instant of the date's month, not from the date itself, so that every
    // record in the list describes a month's beginning.
    std::vector<CalendarDate> months{cli::value_or_fatal(date_at(date.month_start, date.longitude_deg, date.kind))};
    // An even count puts the extra month after the date's own: 4 gives 1 before and 2 after.
    for (std::int32_t before = (count - 1) / 2; before > 0; --before) {
        // The second before a month starts lies in the month before, whose record supplies that
        // month's own start. A refusal leaves the list shorter, and the loop below does not make
        // up for it.
        const Result<CalendarDate> last_day = date_at(months.front().month_start - 1, date.longitude_deg, date.kind);
        if (!last_day) break;
        months.insert(months.begin(),
                      cli::value_or_fatal(date_at(last_day->month_start, date.longitude_deg, date.kind)));
    }
    for (std::int32_t after = count - 1 - (count - 1) / 2; after > 0; --after) {
        const Timestamp next = cli::value_or_fatal(next_month_start(months.back()));
        // Tested before date_at is asked, whose refusal would be fatal; a list that reaches the
        // end of the range is merely shorter.
        if (next > LAST_PLACED_INSTANT) break;
        months.push_back(cli::value_or_fatal(date_at(next, date.longitude_deg, date.kind)));
    }
    return months;
}

YearView months_view(const CalendarDate& date, const std::vector<CalendarDate>& months, bool highlight) {
    YearView view = year_view(date, months, highlight);
    const std::string_view format = date.kind == MonthKind::Solar ? "%h%y-%s" : "%h%y-%m";
    for (const CalendarDate& first : months) view.month_names.push_back(api::make_text(format_date(format, first)));
    // Needs at least one month; months_around provides the date's own even for a count of 1.
    view.title = view.month_names.front();
    if (view.month_names.size() > 1) {
        view.title.append(" to ");
        view.title.append(view.month_names.back());
    }
    return view;
}

YearView year_view(const CalendarDate& date, const std::vector<CalendarDate>& months, bool highlight) {
    YearView view;
    view.mode = date.kind;
    view.year = api::make_text(format_date("%h%y", date));
    view.highlight = highlight;
    // An index past the end stands for "today is in none of these months" until the loop finds a
    // match.
    view.today_month = months.size();
    for (std::size_t i = 0; i < months.size(); ++i) {
        const CalendarDate& first = months[i];
        view.months.push_back({first.month, api::make_text(gregorian_text(gregorian_date(first))), first.days_in_month});
        if (first.month_start == date.month_start && first.month == date.month) view.today_month = i;
    }
    view.today_day = date.day;
    view.next_month = upcoming_texts(next_month_of(date));
    view.next_year = upcoming_texts(next_year_of(date));
    return view;
}

void append_next_starts(api::Text& out, const MonthView& view, const UpcomingStart& month, const UpcomingStart& year) {
    const auto append_start = [&](std::string_view label, const UpcomingStart& start) {
        append_value_line(out, view.width, label, gregorian_text(start.gregorian));
        // The empty label sets the instant under the date, at the same right edge. The local clock
        // goes beside this second line, being the last one written.
        append_value_line(out, view.width, "", api::make_text("@") + seconds_text(start.instant));
        append_date_clock(out, view, start.instant);
    };
    append_start("Next month", month);
    append_start("Next year", year);
    append_border(out, view.width);
}

}  // namespace lunisol::lunigrid
