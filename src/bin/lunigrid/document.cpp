#include "document.hpp"

#include "calendar/ephemeris.hpp"
#include "calendar/lunisol.hpp"
#include "cli/calendar_json.hpp"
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
    cli::write_gregorian_date(json, calendar::gregorian_date_of(first));
    json.key("days");
    json.begin_array();
    const api::Vector<std::optional<GregorianDate>> days = gregorian_days(first, last_day + 1);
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

void write_events(JsonWriter& json, const MonthView& view) {
    json.begin_array();
    for (const auto& [instant, kind] : calendar::day_events(view.instant, view.longitude_deg, view.latitude_deg)) {
        // The instant itself is the document's own.
        if (kind == EventKind::Current) continue;
        const CalendarDate at = calendar::calendar_date(instant, view.longitude_deg, MonthKind::Lunar);
        json.begin_object();
        json.field("kind", event_kind_name(kind));
        json.field("label", event_label(kind));
        json.key("instant");
        cli::write_instant(json, instant);
        json.key("time");
        cli::write_time_of_day(json, at.ten_thousandths);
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
    cli::write_gregorian_date(json, calendar::gregorian_date_of(date));
    if (year) {
        json.key("year");
        json.begin_object();
        json.field("year", date.year);
        json.key("first_instant");
        cli::write_instant(json, date.year_start);
        json.key("months");
        json.begin_array();
        for (const CalendarDate& first : lunigrid::months_of_year(date)) {
            write_month(json, first, first.days_in_month - 1);
        }
        json.end_array();
        json.end_object();
    } else {
        json.key("month");
        write_month(json, calendar::calendar_date(date.month_start, date.longitude_deg, date.kind), view.last_day);
    }
    json.key("next_month");
    write_upcoming(json, next_month_of(date));
    json.key("next_year");
    write_upcoming(json, next_year_of(date));
    if (view.ephemeris) {
        json.key("events");
        write_events(json, view);
    }
    json.end_object();
    return json.finish();
}

}  // namespace lunisol::lunigrid
