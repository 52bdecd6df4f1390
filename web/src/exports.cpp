// The calls the page's JavaScript makes into the module. Each answer is a
// JSON text, written by the programs' writer, that stays valid until the
// next call: what was asked, or in its place
// {"error": {"code": "...", "reason": "..."}} with the calendar's reason
// (documents::error_document). Instants come from JavaScript as doubles
// holding whole seconds, longitudes and latitudes as doubles in degrees east
// and north, flags as 0 or 1. What people typed comes as its UTF-8 bytes and
// their count, so that a zero byte inside it reaches the calendar, which
// refuses it, instead of cutting the text short.
#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <emscripten/emscripten.h>

#include "api/memory.hpp"
#include "api/number.hpp"
#include "documents/calendar_values.hpp"
#include "documents/json_writer.hpp"
#include "documents/month_document.hpp"
#include "lunisol/lunisol.hpp"

namespace {

using lunisol::documents::JsonWriter;

lunisol::api::Text answer;

const char* keep(lunisol::api::Text text) {
    answer = std::move(text);
    return answer.c_str();
}

template <typename T>
const char* keep_error_of(const lunisol::Result<T>& result) {
    return keep(lunisol::documents::error_document(result.error()));
}

// {"<key>": <the value>}, or the error.
template <typename T>
const char* keep_field(std::string_view key, const lunisol::Result<T>& result) {
    if (!result) return keep_error_of(result);
    JsonWriter json;
    json.begin_object();
    json.field(key, *result);
    json.end_object();
    return keep(json.finish());
}

lunisol::Timestamp instant_of(double seconds) { return lunisol::api::truncate_to_int64(seconds); }

std::string_view typed(const char* bytes, int size) {
    return {bytes, static_cast<std::size_t>(std::max(size, 0))};
}

lunisol::MonthKind kind_of(int solar) { return solar != 0 ? lunisol::MonthKind::Solar : lunisol::MonthKind::Lunar; }

// 1622-12-30T00:00:00Z: the earliest instant phases_between lists from.
constexpr lunisol::Timestamp FIRST_LISTED_INSTANT = -10950422400;
constexpr lunisol::Timestamp DAY = 86400;

// A phase under the name of its event kind ("full_moon").
lunisol::EventKind event_kind_of(lunisol::Phase phase) {
    switch (phase) {
        case lunisol::Phase::NewMoon: return lunisol::EventKind::NewMoon;
        case lunisol::Phase::FirstQuarter: return lunisol::EventKind::FirstQuarter;
        case lunisol::Phase::FullMoon: return lunisol::EventKind::FullMoon;
        case lunisol::Phase::LastQuarter: return lunisol::EventKind::LastQuarter;
    }
    return lunisol::EventKind::NewMoon;
}

// More days than any month's grid shows.
constexpr int MOST_GRID_DAYS = 128;

}  // namespace

extern "C" {

// The document lunigrid --json prints for the same place, instant and
// options: `lunigrid --json [--solar] [--year] [--ephem] [--precise] [--sky]
// LAT LON T`.
EMSCRIPTEN_KEEPALIVE const char* lunisol_document(double instant, double latitude_deg, double longitude_deg,
                                                  int solar, int year, int events, int precise, int sky) {
    const lunisol::Result<lunisol::api::Text> document = lunisol::documents::month_document(
        {latitude_deg, longitude_deg, instant_of(instant), kind_of(solar), year != 0, events != 0, precise != 0,
         sky != 0});
    if (!document) return keep_error_of(document);
    return keep(*document);
}

// {"instant": 1799277154}: the first instant of a written date ("0127-03-00",
// optionally with a time of day, "0127-03-00 50:00").
EMSCRIPTEN_KEEPALIVE const char* lunisol_instant_of(const char* date_text, int size, double longitude_deg,
                                                    int solar) {
    return keep_field("instant", lunisol::instant_of(typed(date_text, size), longitude_deg, kind_of(solar)));
}

// {"text": "97:39"}: the format with the calendar's specifiers replaced.
EMSCRIPTEN_KEEPALIVE const char* lunisol_format(const char* format, double instant, double longitude_deg) {
    return keep_field("text", lunisol::format_date(format, instant_of(instant), longitude_deg));
}

// The layout of days 0 to days - 1 in lunigrid's weekday columns:
// {"weekdays": ["So", ...], "rows": [{"first_day": 0, "days": 7}, ...]}, a
// row's days in its first columns and the columns after them blank
// (weekday_names, grid_rows). At most 128 days are laid out.
EMSCRIPTEN_KEEPALIVE const char* lunisol_grid(int solar, int days) {
    const lunisol::MonthKind kind = kind_of(solar);
    JsonWriter json;
    json.begin_object();
    json.key("weekdays");
    json.begin_array(JsonWriter::Layout::Inline);
    for (const std::string_view name : lunisol::weekday_names(kind)) json.string(name);
    json.end_array();
    json.key("rows");
    json.begin_array();
    for (const lunisol::GridRow& row : lunisol::grid_rows(kind, std::clamp(days, 0, MOST_GRID_DAYS))) {
        json.begin_object(JsonWriter::Layout::Inline);
        json.field("first_day", row.first_day);
        json.field("days", row.days);
        json.end_object();
    }
    json.end_array();
    json.end_object();
    return keep(json.finish());
}

// {"instant": 1799277154}: the instant a typed text names for an observer
// at the longitude, as the programs read it (read_instant): seconds, "@" and
// seconds, an ISO 8601 instant, or a date alone as the local day there.
EMSCRIPTEN_KEEPALIVE const char* lunisol_read_instant(const char* text, int size, double longitude_deg) {
    return keep_field("instant", lunisol::read_instant(typed(text, size), longitude_deg));
}

// The principal phases of the Moon from `days` days before the instant to
// as many after it, in time order, within the range phases_between lists:
// {"phases": [{"kind": "full_moon", "label": "Full Moon", "instant": {...}},
// ...]}.
EMSCRIPTEN_KEEPALIVE const char* lunisol_phases(double instant, int days) {
    const lunisol::Timestamp at = instant_of(instant);
    const lunisol::Timestamp span = std::clamp(days, 0, 366) * DAY;
    const auto bound = [](lunisol::Timestamp t) {
        return std::clamp(t, FIRST_LISTED_INSTANT, lunisol::END_OF_PLACED_RANGE);
    };
    const lunisol::Result<std::vector<lunisol::PhaseInstant>> phases =
        lunisol::phases_between(bound(at - span), bound(at + span));
    if (!phases) return keep_error_of(phases);
    JsonWriter json;
    json.begin_object();
    json.key("phases");
    json.begin_array();
    for (const lunisol::PhaseInstant& phase : *phases) {
        json.begin_object(JsonWriter::Layout::Inline);
        json.field("kind", lunisol::event_kind_name(event_kind_of(phase.phase)));
        json.field("label", lunisol::phase_label(phase.phase));
        json.key("instant");
        lunisol::documents::write_instant(json, phase.instant);
        json.end_object();
    }
    json.end_array();
    json.end_object();
    return keep(json.finish());
}

// {"degrees": 52.5}: a latitude or a longitude as typed, read with the
// programs' number syntax (read_latitude, read_longitude).
EMSCRIPTEN_KEEPALIVE const char* lunisol_read_latitude(const char* text, int size) {
    return keep_field("degrees", lunisol::read_latitude(typed(text, size)));
}

EMSCRIPTEN_KEEPALIVE const char* lunisol_read_longitude(const char* text, int size) {
    return keep_field("degrees", lunisol::read_longitude(typed(text, size)));
}

}  // extern "C"
