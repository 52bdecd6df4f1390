// The calls of the WebAssembly module, for the JavaScript package
// (web/package/) that the page and other programs use. Each answer is a JSON
// text, written by the programs' writer, that stays valid until the next
// call: what was asked, or in its place
// {"error": {"code": "...", "reason": "..."}} with the calendar's reason
// (documents::error_document).
//
// Instants come as 64-bit integers (BigInt on the JavaScript side, which
// checks and truncates what it is given), longitudes and latitudes as
// doubles in degrees east and north, flags and selectors as small integers.
// What people typed comes as its UTF-8 bytes and their count, so that a zero
// byte inside it reaches the calendar, which refuses it, instead of cutting
// the text short. Every instant written back is a plain number of Unix
// seconds, which JavaScript holds exactly (the calendar's span is far inside
// 2^53); lunigrid's documents keep their own layout.
#include <algorithm>
#include <cstdint>
#include <exception>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <emscripten/emscripten.h>

#include "documents/json_writer.hpp"
#include "documents/month_document.hpp"
#include "lunisol/lunisol.hpp"

namespace {

using lunisol::documents::JsonWriter;
using lunisol::Timestamp;

std::string answer;

// Keeps a finished text (whatever string type the writer hands back) until
// the next call.
template <typename Text>
const char* keep(const Text& text) {
    answer.assign(text.data(), text.size());
    return answer.c_str();
}

template <typename T>
const char* keep_error_of(const lunisol::Result<T>& result) {
    return keep(lunisol::documents::error_document(result.error()));
}

// The answer of a call, or the error that ended it: running out of memory
// (std::bad_alloc from operator new, anywhere below) is "out_of_memory",
// and the module answers the next call as before, the unwinding having
// freed what the call held; the library's fatal error (a std::logic_error
// that no argument should reach) is "stopped", after which the package
// answers nothing more. The answer to running out of memory takes none.
template <typename Call>
const char* guarded(Call call) {
    try {
        return call();
    } catch (const std::bad_alloc&) {
        std::string().swap(answer);
        return R"({"error": {"code": "out_of_memory", "reason": "the calendar ran out of memory"}})";
    } catch (const std::exception& failure) {
        try {
            JsonWriter json;
            json.begin_object(JsonWriter::Layout::Inline);
            json.key("error");
            json.begin_object(JsonWriter::Layout::Inline);
            json.field("code", "stopped");
            json.field("reason", failure.what());
            json.end_object();
            json.end_object();
            return keep(json.finish());
        } catch (const std::bad_alloc&) {
            std::string().swap(answer);
            return R"({"error": {"code": "stopped", "reason": "the calendar stopped on an internal error"}})";
        }
    }
}

std::string_view typed(const char* bytes, int size) {
    return {bytes, static_cast<std::size_t>(std::max(size, 0))};
}

lunisol::MonthKind kind_of(int solar) { return solar != 0 ? lunisol::MonthKind::Solar : lunisol::MonthKind::Lunar; }

void optional_instant(JsonWriter& json, std::string_view key, const std::optional<Timestamp>& instant) {
    json.key(key);
    if (instant) {
        json.number(*instant);
    } else {
        json.null();
    }
}

void gregorian_field(JsonWriter& json, std::string_view key, const std::optional<lunisol::GregorianDate>& date) {
    json.key(key);
    if (date) {
        json.string(lunisol::gregorian_text(*date));
    } else {
        json.null();
    }
}

// The record's fields, with its Gregorian date and its text as lunisol
// writes it ("0127-03-00 50:00").
void write_record(JsonWriter& json, const lunisol::CalendarDate& date) {
    json.begin_object(JsonWriter::Layout::Inline);
    json.field("instant", date.instant);
    json.field("longitude", date.longitude_deg);
    json.key("solar");
    json.boolean(date.kind == lunisol::MonthKind::Solar);
    json.field("year", date.year);
    json.field("year_since_1970", date.year_since_1970);
    json.field("month", date.month);
    json.field("day", date.day);
    json.field("ten_thousandths", date.ten_thousandths);
    json.field("seconds_into_day", date.seconds_into_day);
    json.field("day_start", date.day_start);
    json.field("next_day_start", date.next_day_start);
    json.field("month_start", date.month_start);
    json.field("days_in_month", date.days_in_month);
    json.field("year_start", date.year_start);
    json.field("gregorian", lunisol::gregorian_text(lunisol::gregorian_date(date)));
    json.field("text", lunisol::write_date({date.year, date.month, date.day, date.ten_thousandths}));
    json.end_object();
}

// {"value": ...} around what `write` writes, or the error.
template <typename T, typename Write>
const char* keep_value(const lunisol::Result<T>& result, Write write) {
    if (!result) return keep_error_of(result);
    JsonWriter json;
    json.begin_object(JsonWriter::Layout::Inline);
    json.key("value");
    write(json, *result);
    json.end_object();
    return keep(json.finish());
}

// A list of records, each written by `write` inside its own object.
template <typename T, typename Write>
const char* keep_list(const lunisol::Result<std::vector<T>>& result, Write write) {
    return keep_value(result, [&write](JsonWriter& json, const std::vector<T>& items) {
        json.begin_array();
        for (const T& item : items) {
            json.begin_object(JsonWriter::Layout::Inline);
            write(json, item);
            json.end_object();
        }
        json.end_array();
    });
}

const auto write_number = [](JsonWriter& json, auto value) { json.number(value); };
const auto write_text = [](JsonWriter& json, const std::string& value) { json.string(value); };

lunisol::SunAltitude altitude_of(int altitude) {
    switch (altitude) {
        case 1: return lunisol::SunAltitude::CivilTwilight;
        case 2: return lunisol::SunAltitude::NauticalTwilight;
        case 3: return lunisol::SunAltitude::AstronomicalTwilight;
        default: return lunisol::SunAltitude::SunriseSunset;
    }
}

void write_month_start(JsonWriter& json, const lunisol::MonthStart& start) {
    json.field("instant", start.instant);
    json.field("year", start.year);
    json.field("month", start.month);
    json.field("days_in_month", start.days_in_month);
    json.field("gregorian", lunisol::gregorian_text(start.gregorian_date));
    json.field("epoch_year", start.epoch_year);
}

// The number the page gives a phase (0 for the new moon to 3 for the last
// quarter) or a season (0 for the March equinox to 3 for the December
// solstice): its place after the first of its four kinds.
constexpr std::int32_t number_among(lunisol::EventKind kind, lunisol::EventKind first) {
    return static_cast<std::int32_t>(kind) - static_cast<std::int32_t>(first);
}
static_assert(number_among(lunisol::EventKind::LastQuarter, lunisol::EventKind::NewMoon) == 3 &&
                  number_among(lunisol::EventKind::DecemberSolstice, lunisol::EventKind::MarchEquinox) == 3,
              "the four phases, and the four seasons, follow one another in EventKind");

// More days than any month's grid shows.
constexpr int MOST_GRID_DAYS = 128;

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* lunisol_version() {
    return guarded([&]() -> const char* {
        JsonWriter json;
        json.begin_object(JsonWriter::Layout::Inline);
        json.field("value", lunisol::version());
        json.end_object();
        return keep(json.finish());
    });
}

// The document lunigrid --json prints for the same place, instant and
// options: `lunigrid --json [--solar] [--year] [--ephem] [--precise] [--sky]
// LAT LON T`.
EMSCRIPTEN_KEEPALIVE const char* lunisol_document(std::int64_t instant, double latitude_deg, double longitude_deg,
                                                  int solar, int year, int events, int precise, int sky) {
    return guarded([&]() -> const char* {
        const auto document = lunisol::documents::month_document(
            {latitude_deg, longitude_deg, instant, kind_of(solar), year != 0, events != 0, precise != 0, sky != 0});
        if (!document) return keep_error_of(document);
        return keep(*document);
    });
}

EMSCRIPTEN_KEEPALIVE const char* lunisol_first_placed_instant(double longitude_deg) {
    return guarded([&]() -> const char* {
        return keep_value(lunisol::first_placed_instant(longitude_deg), write_number);
    });
}

EMSCRIPTEN_KEEPALIVE const char* lunisol_date_at(std::int64_t instant, double longitude_deg, int solar) {
    return guarded([&]() -> const char* {
        return keep_value(lunisol::date_at(instant, longitude_deg, kind_of(solar)), write_record);
    });
}

// The records of the first instants of the months of the instant's year.
EMSCRIPTEN_KEEPALIVE const char* lunisol_months_of_year(std::int64_t instant, double longitude_deg, int solar) {
    return guarded([&]() -> const char* {
        const lunisol::Result<lunisol::CalendarDate> date = lunisol::date_at(instant, longitude_deg, kind_of(solar));
        if (!date) return keep_error_of(date);
        return keep_value(lunisol::months_of_year(*date), [](JsonWriter& json, const auto& months) {
            json.begin_array();
            for (const lunisol::CalendarDate& month : months) write_record(json, month);
            json.end_array();
        });
    });
}

// The first instant of a written date ("0127-03-00", optionally with a time
// of day, "0127-03-00 50:00").
EMSCRIPTEN_KEEPALIVE const char* lunisol_instant_of(const char* date_text, int size, double longitude_deg,
                                                    int solar) {
    return guarded([&]() -> const char* {
        return keep_value(lunisol::instant_of(typed(date_text, size), longitude_deg, kind_of(solar)), write_number);
    });
}

// The same for a date given by its fields; a negative time of day stands for
// none.
EMSCRIPTEN_KEEPALIVE const char* lunisol_instant_of_fields(std::int64_t year, int month, int day,
                                                           int ten_thousandths, double longitude_deg, int solar) {
    return guarded([&]() -> const char* {
        lunisol::DateName name{year, month, day, std::nullopt};
        if (ten_thousandths >= 0) name.ten_thousandths = ten_thousandths;
        return keep_value(lunisol::instant_of(name, longitude_deg, kind_of(solar)), write_number);
    });
}

// The format with the calendar's specifiers replaced.
EMSCRIPTEN_KEEPALIVE const char* lunisol_format(const char* format, int size, std::int64_t instant,
                                                double longitude_deg) {
    return guarded([&]() -> const char* {
        return keep_value(lunisol::format_date(typed(format, size), instant, longitude_deg), write_text);
    });
}

// The instant a typed text names for an observer at the longitude, as the
// programs read it (read_instant), as an instant to place or (range_end) an
// end of a range.
EMSCRIPTEN_KEEPALIVE const char* lunisol_read_instant(const char* text, int size, double longitude_deg,
                                                      int range_end) {
    return guarded([&]() -> const char* {
        const lunisol::InstantRole role =
            range_end != 0 ? lunisol::InstantRole::RangeEnd : lunisol::InstantRole::Placed;
        return keep_value(lunisol::read_instant(typed(text, size), longitude_deg, role), write_number);
    });
}

// A latitude or a longitude as typed, read with the programs' number syntax.
EMSCRIPTEN_KEEPALIVE const char* lunisol_read_latitude(const char* text, int size) {
    return guarded([&]() -> const char* {
        return keep_value(lunisol::read_latitude(typed(text, size)), write_number);
    });
}

EMSCRIPTEN_KEEPALIVE const char* lunisol_read_longitude(const char* text, int size) {
    return guarded([&]() -> const char* {
        return keep_value(lunisol::read_longitude(typed(text, size)), write_number);
    });
}

// The layout of days 0 to days - 1 in lunigrid's weekday columns:
// {"weekdays": ["So", ...], "rows": [{"first_day": 0, "days": 7}, ...]}
// (weekday_names, grid_rows). At most 128 days are laid out.
EMSCRIPTEN_KEEPALIVE const char* lunisol_grid(int solar, int days) {
    return guarded([&]() -> const char* {
        const lunisol::MonthKind kind = kind_of(solar);
        JsonWriter json;
        json.begin_object(JsonWriter::Layout::Inline);
        json.key("weekdays");
        json.begin_array(JsonWriter::Layout::Inline);
        for (const std::string_view name : lunisol::weekday_names(kind)) json.string(name);
        json.end_array();
        json.key("rows");
        json.begin_array(JsonWriter::Layout::Inline);
        for (const lunisol::GridRow& row : lunisol::grid_rows(std::clamp(days, 0, MOST_GRID_DAYS), kind)) {
            json.begin_object(JsonWriter::Layout::Inline);
            json.field("first_day", row.first_day);
            json.field("days", row.days);
            json.end_object();
        }
        json.end_array();
        json.end_object();
        return keep(json.finish());
    });
}

// The grid of the instant's month (month_grid) with the days it shows
// (month_days), each with its first instant and Gregorian date.
EMSCRIPTEN_KEEPALIVE const char* lunisol_month_grid(std::int64_t instant, double longitude_deg, int solar) {
    return guarded([&]() -> const char* {
        const lunisol::Result<lunisol::CalendarDate> date = lunisol::date_at(instant, longitude_deg, kind_of(solar));
        if (!date) return keep_error_of(date);
        const lunisol::Result<lunisol::MonthGrid> grid = lunisol::month_grid(*date);
        if (!grid) return keep_error_of(grid);
        const lunisol::Result<std::vector<lunisol::MonthDay>> days = lunisol::month_days(*date, grid->last_day + 1);
        if (!days) return keep_error_of(days);
        JsonWriter json;
        json.begin_object();
        json.key("date");
        write_record(json, *date);
        json.field("columns", grid->columns);
        json.key("weekdays");
        json.begin_array(JsonWriter::Layout::Inline);
        for (const std::string_view name : grid->weekdays) json.string(name);
        json.end_array();
        json.field("last_day", grid->last_day);
        json.key("rows");
        json.begin_array(JsonWriter::Layout::Inline);
        for (const lunisol::GridRow& row : grid->rows) {
            json.begin_object(JsonWriter::Layout::Inline);
            json.field("first_day", row.first_day);
            json.field("days", row.days);
            json.end_object();
        }
        json.end_array();
        json.key("days");
        json.begin_array();
        for (const lunisol::MonthDay& day : *days) {
            json.begin_object(JsonWriter::Layout::Inline);
            json.field("day", day.day);
            optional_instant(json, "first_instant", day.first_instant);
            gregorian_field(json, "gregorian", day.gregorian_date);
            json.end_object();
        }
        json.end_array();
        json.end_object();
        return keep(json.finish());
    });
}

// The months (or with years, the years) that begin in [from, to).
EMSCRIPTEN_KEEPALIVE const char* lunisol_month_starts(std::int64_t from, std::int64_t to, double longitude_deg,
                                                      int solar, int years) {
    return guarded([&]() -> const char* {
        const lunisol::MonthKind kind = kind_of(solar);
        return keep_list(years != 0 ? lunisol::year_starts_between(from, to, longitude_deg, kind)
                                    : lunisol::month_starts_between(from, to, longitude_deg, kind),
                         write_month_start);
    });
}

EMSCRIPTEN_KEEPALIVE const char* lunisol_phases_between(std::int64_t from, std::int64_t to) {
    return guarded([&]() -> const char* {
        return keep_list(lunisol::phases_between(from, to), [](JsonWriter& json, const lunisol::PhaseInstant& phase) {
            json.field("instant", phase.instant);
            json.field("phase", number_among(phase.kind, lunisol::EventKind::NewMoon));
            json.field("name", lunisol::event_kind_name(phase.kind));
            json.field("label", lunisol::event_kind_label(phase.kind));
            json.field("lunation", phase.lunation);
        });
    });
}

EMSCRIPTEN_KEEPALIVE const char* lunisol_seasons_between(std::int64_t from, std::int64_t to) {
    return guarded([&]() -> const char* {
        return keep_list(lunisol::seasons_between(from, to),
                         [](JsonWriter& json, const lunisol::SeasonInstant& season) {
                             json.field("instant", season.instant);
                             json.field("season", number_among(season.kind, lunisol::EventKind::MarchEquinox));
                             json.field("name", lunisol::event_kind_name(season.kind));
                             json.field("label", lunisol::event_kind_label(season.kind));
                         });
    });
}

EMSCRIPTEN_KEEPALIVE const char* lunisol_day_events(std::int64_t instant, double longitude_deg, double latitude_deg,
                                                    int precise) {
    return guarded([&]() -> const char* {
        const lunisol::RiseSet rise_set = precise != 0 ? lunisol::RiseSet::Precise : lunisol::RiseSet::OneStep;
        return keep_list(lunisol::day_events(instant, longitude_deg, latitude_deg, rise_set),
                         [](JsonWriter& json, const lunisol::DayEvent& event) {
                             json.field("instant", event.instant);
                             json.field("kind", lunisol::event_kind_name(event.kind));
                             json.field("label", lunisol::event_kind_label(event.kind));
                         });
    });
}

EMSCRIPTEN_KEEPALIVE const char* lunisol_solar_noon(std::int64_t instant, double longitude_deg) {
    return guarded([&]() -> const char* {
        return keep_value(lunisol::solar_noon(instant, longitude_deg), write_number);
    });
}

EMSCRIPTEN_KEEPALIVE const char* lunisol_sun_crossings(std::int64_t instant, double longitude_deg,
                                                       double latitude_deg, int altitude) {
    return guarded([&]() -> const char* {
        return keep_value(lunisol::sun_crossings(instant, longitude_deg, latitude_deg, altitude_of(altitude)),
                          [](JsonWriter& json, const lunisol::SunCrossings& crossings) {
                              json.begin_object(JsonWriter::Layout::Inline);
                              optional_instant(json, "morning", crossings.morning);
                              optional_instant(json, "evening", crossings.evening);
                              json.field("path", lunisol::sun_path_name(crossings.path));
                              json.end_object();
                          });
    });
}

EMSCRIPTEN_KEEPALIVE const char* lunisol_moon_illumination(std::int64_t instant) {
    return guarded([&]() -> const char* {
        const auto write = [](JsonWriter& json, const lunisol::MoonIllumination& face) {
            json.begin_object(JsonWriter::Layout::Inline);
            json.field("illuminated_fraction", face.illuminated_fraction);
            json.field("phase_angle_deg", face.phase_angle_deg);
            json.field("age_days", face.age_days);
            json.key("waxing");
            json.boolean(face.waxing);
            json.end_object();
        };
        return keep_value(lunisol::moon_illumination(instant), write);
    });
}

EMSCRIPTEN_KEEPALIVE const char* lunisol_sky_position(int moon, std::int64_t instant, double longitude_deg,
                                                      double latitude_deg) {
    return guarded([&]() -> const char* {
        const lunisol::Body body = moon != 0 ? lunisol::Body::Moon : lunisol::Body::Sun;
        return keep_value(lunisol::sky_position(instant, longitude_deg, latitude_deg, body),
                          [](JsonWriter& json, const lunisol::SkyPosition& position) {
                              json.begin_object(JsonWriter::Layout::Inline);
                              json.field("altitude_deg", position.altitude_deg);
                              json.field("refracted_altitude_deg", position.refracted_altitude_deg);
                              json.field("azimuth_deg", position.azimuth_deg);
                              json.end_object();
                          });
    });
}

}  // extern "C"
