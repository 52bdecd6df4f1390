// The calls the page's JavaScript makes into the module. Each answer is a
// JSON text (calendar_json.hpp) that stays valid until the next call.
// Instants come from JavaScript as doubles holding whole seconds.
#include <cmath>
#include <limits>
#include <string>

#include <emscripten/emscripten.h>

#include "api/number.hpp"
#include "calendar_json.hpp"

namespace {

std::string answer;

const char* keep(std::string text) {
    answer = std::move(text);
    return answer.c_str();
}

lunisol::Timestamp instant_of(double seconds) { return lunisol::api::truncate_to_int64(seconds); }

lunisol::MonthKind kind_of(int solar) { return solar != 0 ? lunisol::MonthKind::Solar : lunisol::MonthKind::Lunar; }

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* lunisol_month(double instant, double longitude_deg, int solar) {
    return keep(lunisol::web::month_json(instant_of(instant), longitude_deg, kind_of(solar)));
}

EMSCRIPTEN_KEEPALIVE const char* lunisol_day_events(double instant, double longitude_deg, double latitude_deg) {
    return keep(lunisol::web::day_events_json(instant_of(instant), longitude_deg, latitude_deg));
}

EMSCRIPTEN_KEEPALIVE const char* lunisol_year(double instant, double longitude_deg, int solar) {
    return keep(lunisol::web::year_json(instant_of(instant), longitude_deg, kind_of(solar)));
}

// {"text":"97:39"}: the format with the calendar's specifiers replaced, or
// the error.
EMSCRIPTEN_KEEPALIVE const char* lunisol_format(const char* format, double instant, double longitude_deg) {
    return keep(lunisol::web::format_json(format, instant_of(instant), longitude_deg));
}

// {"instant":...}: the first instant of a written date ("0127-03-00").
EMSCRIPTEN_KEEPALIVE const char* lunisol_instant_of(const char* date_text, double longitude_deg, int solar) {
    return keep(lunisol::web::instant_json(date_text, longitude_deg, kind_of(solar)));
}

// A coordinate as typed, read with the programs' number syntax; NaN for a
// text that is not such a number.
EMSCRIPTEN_KEEPALIVE double lunisol_read_decimal(const char* text) {
    return lunisol::api::parse_decimal(text).value_or(std::numeric_limits<double>::quiet_NaN());
}

}  // extern "C"
