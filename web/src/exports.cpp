// The calls the page's JavaScript makes into the module. Each answer is a
// JSON text, written by the programs' writer, that stays valid until the
// next call: what was asked, or in its place
// {"error": {"code": "...", "reason": "..."}} with the calendar's reason
// (documents::error_document). Instants come from JavaScript as doubles
// holding whole seconds, longitudes and latitudes as doubles in degrees east
// and north, flags as 0 or 1.
#include <algorithm>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

#include <emscripten/emscripten.h>

#include "api/memory.hpp"
#include "api/number.hpp"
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

lunisol::MonthKind kind_of(int solar) { return solar != 0 ? lunisol::MonthKind::Solar : lunisol::MonthKind::Lunar; }

// More days than any month's grid shows.
constexpr int MOST_GRID_DAYS = 128;

}  // namespace

extern "C" {

// The document lunigrid --json prints for the same place, instant and
// options: `lunigrid --json [--solar] [--year] [--ephem] LAT LON T`.
EMSCRIPTEN_KEEPALIVE const char* lunisol_document(double instant, double latitude_deg, double longitude_deg,
                                                  int solar, int year, int events) {
    const lunisol::Result<lunisol::api::Text> document = lunisol::documents::month_document(
        {latitude_deg, longitude_deg, instant_of(instant), kind_of(solar), year != 0, events != 0});
    if (!document) return keep_error_of(document);
    return keep(*document);
}

// {"instant": 1799277154}: the first instant of a written date ("0127-03-00",
// optionally with a time of day, "0127-03-00 50:00").
EMSCRIPTEN_KEEPALIVE const char* lunisol_instant_of(const char* date_text, double longitude_deg, int solar) {
    return keep_field("instant", lunisol::instant_of(date_text, longitude_deg, kind_of(solar)));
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

// A coordinate as typed, read with the programs' number syntax; NaN for a
// text that is not such a number.
EMSCRIPTEN_KEEPALIVE double lunisol_read_decimal(const char* text) {
    return lunisol::api::parse_decimal(text).value_or(std::numeric_limits<double>::quiet_NaN());
}

}  // extern "C"
