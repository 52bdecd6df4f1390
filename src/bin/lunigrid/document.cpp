/*
 * Writes a month view and the date at its instant as one JSON object. json_document drives a
 * single writer through the helpers, each of which adds one complete value, so a key must be
 * written just before a helper is called. The body is either the viewed month or all months of its
 * year, followed by the next month and year starts and, with an ephemeris, the events.
 */
#include "document.hpp"

#include "cli/calendar_json.hpp"
#include "cli/command_line.hpp"
#include "cli/json.hpp"
#include "listing.hpp"
#include "planning.hpp"

namespace lunisol::lunigrid {

namespace {

using cli::JsonWriter;

// A month from the record of its first instant, with its days 0 to
// last_day.
void write_month(JsonWriter& json, const CalendarDate& first, std::int32_t last_day) {
    json.begin_object();
    json.field("year", first.year);
    json.field("month", first.month);
    json.key("first_instant");
    cli::write_instant(json, first.instant);
    json.field("length", first.days_in_month);
    json.key("gregorian_date");
    cli::write_gregorian_date(json, gregorian_date(first));
    json.key("days");
    json.begin_array();
    // Days count from 0, so a last_day of 29 asks for 30 entries, and the index is the day number
    // itself. A day without a Gregorian date keeps its entry, with null, so that the positions
    // stay aligned.
    const std::vector<std::optional<GregorianDate>> days = gregorian_days(first, last_day + 1);
    for (std::size_t day = 0; day < days.size(); ++day) {
        json.begin_object(JsonWriter::Layout::Inline);
        json.field("day", static_cast<std::int64_t>(day));
        json.key("gregorian_date");
        if (days[day]) {
            cli::write_gregorian_date(json, *days[day]);
        } else {
            json.null();
        }
        json.end_object();
    }
    json.end_array();
    json.end_object();
}

void write_upcoming(JsonWriter& json, const UpcomingStart& start) {
    json.begin_object();
    json.key("date");
    // Only the calendar date can be absent; the key stays, with null, and the instant and
    // Gregorian date are written either way.
    if (start.date) {
        cli::write_date(json, *start.date);
    } else {
        json.null();
    }
    json.key("first_instant");
    cli::write_instant(json, start.instant);
    json.key("gregorian_date");
    cli::write_gregorian_date(json, start.gregorian);
    json.end_object();
}

void write_events(JsonWriter& json, const MonthView& view, const std::vector<DayEvent>& events) {
    json.begin_array();
    for (const DayEvent& event : events) {
        // The instant itself is the document's own.
        if (event.kind == EventKind::Current) continue;
        // The time of day depends on the longitude, so it comes from the event's own date there.
        // An event without one is passed over before its object is opened, which keeps the array
        // well formed.
        const std::optional<CalendarDate> at = event_date(event, view.longitude_deg);
        if (!at) continue;
        json.begin_object();
        json.field("kind", event_kind_name(event.kind));
        json.field("label", event_label(event.kind));
        json.key("instant");
        cli::write_instant(json, event.instant);
        json.key("time");
        cli::write_time_of_day(json, at->ten_thousandths);
        json.end_object();
    }
    json.end_array();
}

}  // namespace

api::Text json_document(const MonthView& view, const CalendarDate& date, bool year) {
    JsonWriter json;
    json.begin_object();
    json.field("latitude", view.latitude_deg);
    json.field("longitude", view.longitude_deg);
    json.field("month_kind", cli::month_kind_name(date.kind));
    json.key("instant");
    cli::write_instant(json, view.instant);
    json.key("date");
    cli::write_date(json, date);
    json.key("time");
    cli::write_time_of_day(json, date.ten_thousandths);
    json.key("gregorian_date");
    cli::write_gregorian_date(json, gregorian_date(date));
    if (year) {
        json.key("year");
        json.begin_object();
        json.field("year", date.year);
        json.key("first_instant");
        cli::write_instant(json, date.year_start);
        json.key("months");
        json.begin_array();
        // Each month runs to its own last day: one of 30 days lists 0 to 29. view.last_day belongs
        // to the viewed month and does not apply here.
        for (const CalendarDate& first : year_months(date)) {
            write_month(json, first, first.days_in_month - 1);
        }
        json.end_array();
        json.end_object();
    } else {
        json.key("month");
        // write_month reports the instant of the record it is given as the month's first, so the
        // record is computed anew at month_start; `date` itself would put the viewed instant
        // there.
        write_month(json, cli::value_or_fatal(date_at(date.month_start, date.longitude_deg, date.kind)), view.last_day);
    }
    json.key("next_month");
    write_upcoming(json, next_month_of(date));
    json.key("next_year");
    write_upcoming(json, next_year_of(date));
    // Without an ephemeris the "events" key is left out altogether; an empty array means that
    // events were looked for and none could be listed.
    if (view.ephemeris) {
        json.key("events");
        write_events(json, view, view_events(view));
    }
    json.end_object();
    return json.finish();
}

}  // namespace lunisol::lunigrid
