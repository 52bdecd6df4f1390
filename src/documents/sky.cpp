/*
 * Gathers the sky in one step and writes it in another. sky_of fills a Sky from the calendar's
 * calls and returns the first error it meets; write_sky then turns a filled Sky into one object
 * and has no error to report. The two share the order of SUN_ALTITUDES: crossings[i] belongs to
 * row i of that table, which also supplies the words and event kinds written with it.
 */
#include "documents/sky.hpp"

#include <utility>

#include "documents/calendar_values.hpp"

namespace lunisol::documents {

namespace {

// A passage or solar noon: what it is, when, and its time of day. A passage
// the Sun does not make keeps its kind and label, so that a reader can say
// which is missing.
void write_moment(JsonWriter& json, EventKind kind, const std::optional<Timestamp>& instant, double longitude_deg) {
    json.begin_object();
    json.field("kind", event_kind_name(kind));
    json.field("label", event_kind_label(kind));
    json.key("instant");
    if (instant) {
        write_instant(json, *instant);
    } else {
        json.null();
    }
    json.key("time");
    // The time is null in two cases: there is no passage, or the calendar does not place its
    // instant. In the second the instant above is still written.
    const std::optional<CalendarDate> at = instant ? placed_date(*instant, longitude_deg) : std::nullopt;
    if (at) {
        write_time_of_day(json, at->ten_thousandths);
    } else {
        json.null();
    }
    json.end_object();
}

// Adds its fields to an object the caller has opened and will close, which lets the Moon's object
// carry more fields after these.
void write_position(JsonWriter& json, const SkyPosition& position) {
    json.field("altitude_deg", position.altitude_deg);
    json.field("refracted_altitude_deg", position.refracted_altitude_deg);
    json.field("azimuth_deg", position.azimuth_deg);
}

}  // namespace

std::optional<std::string_view> path_words(const SunAltitudeWords& words, SunPath path) {
    switch (path) {
        case SunPath::AboveAllDay: return words.above_all_day;
        case SunPath::BelowAllDay: return words.below_all_day;
        // A crossing has real passages to show, so no words stand in for them.
        case SunPath::Crosses: break;
    }
    return std::nullopt;
}

Result<Sky> sky_of(Timestamp instant, double longitude_deg, double latitude_deg) {
    Sky sky;
    // sun_crossings checks the longitude, the latitude and the instant in
    // the order promised, so it goes first.
    for (std::size_t i = 0; i < SUN_ALTITUDES.size(); ++i) {
        // One call for each row of the table. The morning and evening passages stay optional in
        // the result, so a day without them is no error.
        Result<SunCrossings> crossings = sun_crossings(instant, longitude_deg, latitude_deg, SUN_ALTITUDES[i].altitude);
        if (!crossings) return crossings.error();
        sky.crossings[i] = std::move(crossings).value();
    }
    const Result<Timestamp> noon = solar_noon(instant, longitude_deg);
    if (!noon) return noon.error();
    sky.solar_noon = *noon;
    const Result<SkyPosition> sun = sky_position(instant, longitude_deg, latitude_deg, Body::Sun);
    if (!sun) return sun.error();
    sky.sun = *sun;
    const Result<SkyPosition> moon = sky_position(instant, longitude_deg, latitude_deg, Body::Moon);
    if (!moon) return moon.error();
    sky.moon = *moon;
    // The lit part is asked for by the instant alone; unlike the positions, it takes no place.
    const Result<MoonIllumination> face = moon_illumination(instant);
    if (!face) return face.error();
    sky.moon_face = *face;
    return sky;
}

void write_sky(JsonWriter& json, const Sky& sky, double longitude_deg) {
    json.begin_object();
    json.key("solar_noon");
    // Solar noon is a plain instant in Sky, so as an optional it is always filled: its instant is
    // never null here, though its time can be.
    write_moment(json, EventKind::SolarNoon, sky.solar_noon, longitude_deg);
    json.key("sun_altitudes");
    json.begin_array();
    for (std::size_t i = 0; i < SUN_ALTITUDES.size(); ++i) {
        const SunAltitudeWords& words = SUN_ALTITUDES[i];
        const SunCrossings& crossings = sky.crossings[i];
        json.begin_object();
        json.field("kind", sun_altitude_name(words.altitude));
        json.field("altitude_deg", sun_altitude_deg(words.altitude));
        json.field("path", sun_path_name(crossings.path));
        json.key("note");
        // The note is filled exactly when the path is not a crossing, so a reader can tell why the
        // passages below are null.
        if (const std::optional<std::string_view> note = path_words(words, crossings.path)) {
            json.string(*note);
        } else {
            json.null();
        }
        json.key("morning");
        // Written even when the Sun makes no passage, so each altitude has the same keys on every
        // day.
        write_moment(json, words.morning, crossings.morning, longitude_deg);
        json.key("evening");
        write_moment(json, words.evening, crossings.evening, longitude_deg);
        json.end_object();
    }
    json.end_array();
    // The Sun and the Moon are keyed by the names body_name gives them.
    json.key(body_name(Body::Sun));
    json.begin_object();
    write_position(json, sky.sun);
    json.end_object();
    json.key(body_name(Body::Moon));
    json.begin_object();
    write_position(json, sky.moon);
    json.field("illuminated_fraction", sky.moon_face.illuminated_fraction);
    json.field("phase_angle_deg", sky.moon_face.phase_angle_deg);
    json.field("age_days", sky.moon_face.age_days);
    json.key("waxing");
    // Written by key and boolean, because field would pass a bool to number and the document would
    // show 1 or 0 in place of true or false.
    json.boolean(sky.moon_face.waxing);
    json.end_object();
    json.end_object();
}

}  // namespace lunisol::documents
