/*
 * Builds lunigrid's JSON document by asking the calendar for one part after another and writing
 * each as it arrives. month_document first finds the record of the view's instant; the month or
 * year and the upcoming starts follow from that record, the events and the sky from the view. An
 * error at any step returns at once, and the half-written text goes with the local writer. The
 * helpers write a single value each, so their callers write the key before them.
 */
#include "documents/month_document.hpp"

#include <cmath>
#include <utility>
#include <vector>

#include "documents/calendar_values.hpp"
#include "documents/json_writer.hpp"
#include "documents/sky.hpp"

namespace lunisol::documents {

namespace {

// In seconds. Added to a start past the placed range, so that its date is read from the middle of
// the day and not from its edge.
constexpr Timestamp HALF_A_DAY = 43200;

// Both poles pass; NaN and the infinities do not.
bool is_latitude(double latitude_deg) { return std::isfinite(latitude_deg) && std::fabs(latitude_deg) <= 90; }

// A month from the record of its first instant, with its days 0 to
// last_day; the error of the calendar's refusal, if any.
std::optional<Error> write_month(JsonWriter& json, const CalendarDate& first, std::int32_t last_day) {
    // Days count from 0 and month_days takes a number of days, so a last day of 29 asks for 30.
    const Result<std::vector<MonthDay>> days = month_days(first, last_day + 1);
    if (!days) return days.error();
    json.begin_object();
    json.field("year", first.year);
    json.field("month", first.month);
    json.key("first_instant");
    write_instant(json, first.instant);
    // This is the month's own length. The list of days below follows last_day instead, which for a
    // single month comes from the grid.
    json.field("length", first.days_in_month);
    json.key("gregorian_date");
    write_gregorian_date(json, gregorian_date(first));
    json.key("days");
    json.begin_array();
    for (const MonthDay& day : *days) {
        json.begin_object(JsonWriter::Layout::Inline);
        json.field("day", day.day);
        json.key("gregorian_date");
        // A day without a Gregorian date keeps its entry, so the list has no gap.
        if (day.gregorian_date) {
            write_gregorian_date(json, *day.gregorian_date);
        } else {
            json.null();
        }
        json.end_object();
    }
    json.end_array();
    json.end_object();
    return std::nullopt;
}

void write_upcoming(JsonWriter& json, const UpcomingStart& start) {
    json.begin_object();
    json.key("date");
    // Past the placed range only the record is missing; the instant and the Gregorian date are
    // still written.
    if (start.date) {
        write_date(json, *start.date);
    } else {
        json.null();
    }
    json.key("first_instant");
    write_instant(json, start.instant);
    json.key("gregorian_date");
    write_gregorian_date(json, start.gregorian);
    json.end_object();
}

void write_events(JsonWriter& json, double longitude_deg, const std::vector<DayEvent>& events) {
    json.begin_array();
    for (const DayEvent& event : events) {
        // The instant itself is the document's own.
        if (event.kind == EventKind::Current) continue;
        const std::optional<CalendarDate> at = placed_date(event.instant, longitude_deg);
        // Without a record there is no time of day to show, so the event is left out. This is
        // settled before the object opens, so no empty entry remains.
        if (!at) continue;
        json.begin_object();
        json.field("kind", event_kind_name(event.kind));
        json.field("label", event_kind_label(event.kind));
        json.key("instant");
        write_instant(json, event.instant);
        json.key("time");
        write_time_of_day(json, at->ten_thousandths);
        json.end_object();
    }
    json.end_array();
}

Result<UpcomingStart> upcoming_start(const Result<Timestamp>& instant, double longitude_deg, MonthKind kind) {
    // Takes the calendar's answer as it comes, so that both callers hand on a refusal without a
    // check of their own.
    if (!instant) return instant.error();
    UpcomingStart start;
    start.instant = *instant;
    // The last placed instant itself still gets a record. A later start is an ordinary case near
    // the end of the range, and asking date_at for it would turn the whole document into an error.
    if (start.instant <= LAST_PLACED_INSTANT) {
        Result<CalendarDate> date = date_at(start.instant, longitude_deg, kind);
        if (!date) return date.error();
        start.date = std::move(date).value();
        start.gregorian = gregorian_date(*start.date);
    } else {
        const Result<GregorianDate> local = local_mean_date(start.instant + HALF_A_DAY, longitude_deg);
        if (!local) return local.error();
        start.gregorian = *local;
    }
    return start;
}

}  // namespace

Result<std::string> month_document(const DocumentView& view) {
    // The door checks a latitude in day_events; one that fails the check
    // gets that call's error, in the order it checks.
    if (!is_latitude(view.latitude_deg)) return day_events(view.instant, view.longitude_deg, view.latitude_deg).error();
    const Result<CalendarDate> found = date_at(view.instant, view.longitude_deg, view.kind);
    if (!found) return found.error();
    const CalendarDate& date = *found;

    JsonWriter json;
    // Set before the first instant is written, since write_instant looks for the clock at each
    // call.
    json.set_instant_clock(view.clock);
    json.begin_object();
    json.field("latitude", view.latitude_deg);
    json.field("longitude", view.longitude_deg);
    json.field("month_kind", month_kind_name(date.kind));
    json.key("instant");
    write_instant(json, view.instant);
    json.key("date");
    write_date(json, date);
    json.key("time");
    write_time_of_day(json, date.ten_thousandths);
    json.key("gregorian_date");
    write_gregorian_date(json, gregorian_date(date));
    if (view.year) {
        const Result<std::vector<CalendarDate>> months = months_of_year(date);
        if (!months) return months.error();
        json.key("year");
        json.begin_object();
        json.field("year", date.year);
        json.key("first_instant");
        write_instant(json, date.year_start);
        json.key("months");
        json.begin_array();
        for (const CalendarDate& first : *months) {
            // In the year view each month shows all its own days and no more: a length of 30 gives
            // the days 0 to 29.
            if (std::optional<Error> bad = write_month(json, first, first.days_in_month - 1)) return *bad;
        }
        json.end_array();
        json.end_object();
    } else {
        // The days the grid shows.
        const Result<MonthGrid> grid = month_grid(date);
        if (!grid) return grid.error();
        // write_month needs the record of the month's first instant, not that of the view's.
        // Longitude and kind come from the found record, so the same month is meant.
        const Result<CalendarDate> first = date_at(date.month_start, date.longitude_deg, date.kind);
        if (!first) return first.error();
        json.key("month");
        if (std::optional<Error> bad = write_month(json, *first, grid->last_day)) return *bad;
    }
    // The month comes first, which fixes the order of the two keys in the document.
    for (const bool month : {true, false}) {
        const Result<UpcomingStart> start = month ? upcoming_month(date) : upcoming_year(date);
        if (!start) return start.error();
        json.key(month ? "next_month" : "next_year");
        write_upcoming(json, *start);
    }
    if (view.events) {
        // The view's own instant and place are used here, and the list also holds the instant
        // itself, which write_events skips.
        const Result<std::vector<DayEvent>> events =
            day_events(view.instant, view.longitude_deg, view.latitude_deg,
                       view.precise ? RiseSet::Precise : RiseSet::OneStep);
        if (!events) return events.error();
        json.key("events");
        write_events(json, view.longitude_deg, *events);
    }
    if (view.sky) {
        const Result<Sky> sky = sky_of(view.instant, view.longitude_deg, view.latitude_deg);
        if (!sky) return sky.error();
        json.key("sky");
        write_sky(json, *sky, view.longitude_deg);
    }
    json.end_object();
    return json.finish();
}

// Uses a writer of its own, so the answer is a complete document however far the failed one had
// got.
std::string error_document(const Error& error) {
    JsonWriter json;
    json.begin_object();
    json.key("error");
    json.begin_object();
    json.field("code", error_code_name(error.code));
    json.field("reason", error.reason);
    json.end_object();
    json.end_object();
    return json.finish();
}

Result<UpcomingStart> upcoming_month(const CalendarDate& date) {
    // The record's longitude and kind are passed on, so the start is dated by the same reckoning
    // as the record.
    return upcoming_start(next_month_start(date), date.longitude_deg, date.kind);
}

Result<UpcomingStart> upcoming_year(const CalendarDate& date) {
    return upcoming_start(next_year_start(date), date.longitude_deg, date.kind);
}

}  // namespace lunisol::documents
