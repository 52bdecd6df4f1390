#include "planning.hpp"

#include <charconv>

#include "calendar/civil.hpp"
#include "calendar/lunisol.hpp"
#include "calendar/sun_transit.hpp"
#include "cli/calendar_json.hpp"
#include "grid.hpp"

namespace lunisol::lunigrid {

namespace {

// More months than any year of either kind has, an epoch's seam included.
constexpr int MOST_MONTHS = 20;

UpcomingStart upcoming_start(Timestamp instant, double longitude_deg, MonthKind kind) {
    UpcomingStart start;
    start.instant = instant;
    if (instant <= LAST_PLACED_INSTANT) {
        start.date = calendar::calendar_date(instant, longitude_deg, kind);
        start.gregorian = calendar::gregorian_date_of(*start.date);
    } else {
        start.gregorian = calendar::gregorian_date_of_day_number(
            calendar::local_mean_date(instant + calendar::SECONDS_PER_DAY / 2, longitude_deg));
    }
    return start;
}

api::Text iso_date_text(const GregorianDate& date) {
    api::Text text;
    calendar::append_iso8601_date(text, date);
    return text;
}

api::Text seconds_text(Timestamp instant) {
    char digits[24];
    const auto written = std::to_chars(digits, digits + sizeof digits, instant);
    return api::Text(digits, written.ptr);
}

Upcoming upcoming_texts(const UpcomingStart& start) {
    Upcoming texts;
    if (start.date) texts.date = cli::date_text(*start.date);
    texts.gregorian = iso_date_text(start.gregorian);
    texts.seconds = seconds_text(start.instant);
    calendar::append_iso8601_utc(texts.utc, start.instant);
    return texts;
}

}  // namespace

UpcomingStart next_month_of(const CalendarDate& date) {
    return upcoming_start(calendar::next_month_start(date), date.longitude_deg, date.kind);
}

UpcomingStart next_year_of(const CalendarDate& date) {
    return upcoming_start(calendar::next_year_start(date), date.longitude_deg, date.kind);
}

api::Vector<CalendarDate> months_of_year(const CalendarDate& date) {
    api::Vector<CalendarDate> months;
    Timestamp start = date.year_start;
    for (int month = 0; month < MOST_MONTHS && start <= LAST_PLACED_INSTANT; ++month) {
        const CalendarDate first = calendar::calendar_date(start, date.longitude_deg, date.kind);
        if (first.year != date.year) break;
        months.push_back(first);
        start = calendar::next_month_start(first);
    }
    return months;
}

api::Vector<std::optional<GregorianDate>> gregorian_days(const CalendarDate& first_day, std::int32_t count) {
    api::Vector<std::optional<GregorianDate>> days(static_cast<std::size_t>(count > 0 ? count : 0));
    // Day by day through the dates the calendar writes; where a date comes
    // back for a few seconds after the next one began, its first day counts.
    const Timestamp end = calendar::next_month_start(first_day);
    Timestamp at = first_day.instant;
    std::int32_t found = 0;
    for (std::int32_t step = 0; step < 3 * count + 3 && found < count && at < end && at <= LAST_PLACED_INSTANT;
         ++step) {
        const CalendarDate day = calendar::calendar_date(at, first_day.longitude_deg, first_day.kind);
        if (day.year == first_day.year && day.month == first_day.month && day.day >= 0 && day.day < count &&
            !days[static_cast<std::size_t>(day.day)]) {
            days[static_cast<std::size_t>(day.day)] = calendar::gregorian_date_of(day);
            ++found;
        }
        at = day.next_day_start;
    }
    return days;
}

YearView year_view(const CalendarDate& date, const api::Vector<CalendarDate>& months, bool highlight) {
    YearView view;
    view.mode = date.kind == MonthKind::Solar ? Mode::Solar : Mode::Lunar;
    view.year = calendar::write_calendar_date("%h%y", date);
    view.highlight = highlight;
    view.today_month = months.size();
    for (std::size_t i = 0; i < months.size(); ++i) {
        const CalendarDate& first = months[i];
        view.months.push_back({first.month, iso_date_text(calendar::gregorian_date_of(first)), first.days_in_month});
        if (first.month_start == date.month_start && first.month == date.month) view.today_month = i;
    }
    view.today_day = date.day;
    view.next_month = upcoming_texts(next_month_of(date));
    view.next_year = upcoming_texts(next_year_of(date));
    return view;
}

void print_next_starts(const MonthView& view, const UpcomingStart& month, const UpcomingStart& year) {
    const auto write_start = [&](std::string_view label, const UpcomingStart& start) {
        const api::Text date = iso_date_text(start.gregorian);
        write_labelled_line(label, view.width - 3 - static_cast<std::int32_t>(label.size() + date.size()), date);
        const api::Text instant = api::make_text("@") + seconds_text(start.instant);
        write_labelled_line("", view.width - 3 - static_cast<std::int32_t>(instant.size()), instant);
    };
    write_start("Next month", month);
    write_start("Next year", year);
    write_border(view.width);
}

}  // namespace lunisol::lunigrid
