/*
 * Turns the calendar's values into JSON through a JsonWriter the caller owns, and into the short
 * texts those values carry. Each write function emits one complete value, so inside an object the
 * caller writes its key first. Dates and times of day get their text from format_date, whether
 * written to a document or asked for alone.
 */
#include "documents/calendar_values.hpp"

#include <utility>

namespace lunisol::documents {

void write_instant(JsonWriter& json, Timestamp instant) {
    json.begin_object(JsonWriter::Layout::Inline);
    json.field("unix", instant);
    json.field("utc", utc_text(instant));
    // The clock appends before the object closes, so its fields join this same inline object.
    if (const InstantClock* clock = json.instant_clock()) clock->append_fields(json, instant);
    json.end_object();
}

void write_gregorian_date(JsonWriter& json, const GregorianDate& date) { json.string(gregorian_text(date)); }

std::optional<CalendarDate> placed_date(Timestamp instant, double longitude_deg) {
    Result<CalendarDate> date = date_at(instant, longitude_deg, MonthKind::Lunar);
    // Every refusal ends here as absence, one for the longitude included; the reason is dropped.
    if (!date) return std::nullopt;
    return std::move(date).value();
}

std::string date_text(const CalendarDate& date) { return format_date("%h%y-%m-%d", date); }

std::string time_of_day_text(std::int32_t ten_thousandths) {
    // The other fields keep their defaults, as the format shows the time of day alone: 9739 gives
    // "97:39".
    CalendarDate at;
    at.ten_thousandths = ten_thousandths;
    return format_date("%c:%b", at);
}

void write_date(JsonWriter& json, const CalendarDate& date) {
    json.begin_object();
    json.field("year", date.year);
    json.field("year_since_1970", date.year_since_1970);
    json.field("month", date.month);
    json.field("day", date.day);
    json.field("text", date_text(date));
    json.end_object();
}

void write_time_of_day(JsonWriter& json, std::int32_t ten_thousandths) {
    json.begin_object(JsonWriter::Layout::Inline);
    json.field("ten_thousandths", ten_thousandths);
    json.field("text", time_of_day_text(ten_thousandths));
    json.end_object();
}

}  // namespace lunisol::documents
