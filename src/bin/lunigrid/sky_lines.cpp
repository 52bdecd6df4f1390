/*
 * Adds the twilights, solar noon and the state of the Sun and the Moon to the box. view_sky
 * computes one record, from which append_sky takes its lines and no_sun_words the phrase for the
 * events listing. SUN_ALTITUDES and the record's crossings are read with the same index, so their
 * order must agree: entry 0 belongs to sunrise and sunset, and the entries from 1 on are the
 * twilights. Decimals are rounded to whole tenths first and then written with integer arithmetic.
 */
#include "sky_lines.hpp"

#include <charconv>
#include <cstdint>

#include "api/number.hpp"
#include "clock.hpp"
#include "cli/command_line.hpp"
#include "documents/calendar_values.hpp"
#include "grid.hpp"

namespace lunisol::lunigrid {

namespace {

using documents::SUN_ALTITUDES;
using documents::SunAltitudeWords;

// A count of tenths as a decimal with one digit after the point: -123 is
// "-12.3", 5 is "0.5".
api::Text tenths_text(std::int64_t tenths) {
    api::Text text;
    // The sign is written apart because the whole part may be zero: -5 has to give "-0.5", and -5
    // / 10 would lose the minus.
    if (tenths < 0) text.push_back('-');
    // Negating as unsigned keeps the lowest 64-bit value defined, where a signed negation would
    // overflow.
    const std::uint64_t magnitude = tenths < 0 ? 0 - static_cast<std::uint64_t>(tenths) : static_cast<std::uint64_t>(tenths);
    char digits[24];
    const auto written = std::to_chars(digits, digits + sizeof digits, magnitude / 10);
    text.append(digits, written.ptr);
    text.push_back('.');
    text.push_back(static_cast<char>('0' + magnitude % 10));
    return text;
}

// A passage of the Sun: its time of day, or the words for its absence.
void append_passage(api::Text& out, const View& view, const SunAltitudeWords& words,
                    const SunCrossings& crossings, bool morning) {
    const std::int32_t width = box_width(view.kind);
    const std::string_view label = event_kind_label(morning ? words.morning : words.evening);
    const std::optional<Timestamp>& passage = morning ? crossings.morning : crossings.evening;
    // An absent passage still gets its line, with the words for the Sun's path or "none". A
    // passage that exists but that the calendar cannot place gets no line at all.
    if (!passage) {
        append_value_line(out, width, label, documents::path_words(words, crossings.path).value_or("none"));
        return;
    }
    if (const std::optional<CalendarDate> at = documents::placed_date(*passage, view.longitude_deg)) {
        append_value_line(out, width, label, format_date("%c:%b", *at));
        append_event_clock(out, view, *passage);
    }
}

}  // namespace

api::Text degrees_text(double degrees) { return tenths_text(api::round_to_int64(degrees * 10)); }

api::Text azimuth_text(double degrees) {
    const std::int64_t tenths = api::round_to_int64(degrees * 10);
    // Rounding can reach a full circle: 359.97 becomes 3600 tenths, which is shown as "0.0" and
    // not "360.0".
    return tenths_text(tenths >= 3600 ? tenths - 3600 : tenths);
}

documents::Sky view_sky(const View& view) {
    return cli::value_or_fatal(documents::sky_of(view.instant, view.longitude_deg, view.latitude_deg));
}

std::optional<std::string_view> no_sun_words(const documents::Sky& sky) {
    return documents::path_words(SUN_ALTITUDES[0], sky.crossings[0].path);
}

void append_sky(api::Text& out, const View& view, const documents::Sky& sky) {
    const std::int32_t width = box_width(view.kind);
    // The twilights, from the darkest dawn to the darkest dusk.
    for (std::size_t i = SUN_ALTITUDES.size() - 1; i >= 1; --i) {
        append_passage(out, view, SUN_ALTITUDES[i], sky.crossings[i], true);
    }
    if (const std::optional<CalendarDate> noon = documents::placed_date(sky.solar_noon, view.longitude_deg)) {
        append_value_line(out, width, event_kind_label(EventKind::SolarNoon), format_date("%c:%b", *noon));
        append_event_clock(out, view, sky.solar_noon);
    }
    // The same entries in the opposite order, now for the evening, so that the lines continue in
    // the order of the day.
    for (std::size_t i = 1; i < SUN_ALTITUDES.size(); ++i) {
        append_passage(out, view, SUN_ALTITUDES[i], sky.crossings[i], false);
    }
    append_border(out, width);

    append_value_line(out, width, "Sun altitude", degrees_text(sky.sun.refracted_altitude_deg));
    append_value_line(out, width, "Sun azimuth", azimuth_text(sky.sun.azimuth_deg));
    append_value_line(out, width, "Moon altitude", degrees_text(sky.moon.refracted_altitude_deg));
    append_value_line(out, width, "Moon azimuth", azimuth_text(sky.moon.azimuth_deg));
    // A fraction times 1000 is tenths of a percent: 0.437 gives 437 and reads "43.7%".
    api::Text lit = tenths_text(api::round_to_int64(sky.moon_face.illuminated_fraction * 1000));
    lit.append(sky.moon_face.waxing ? "% waxing" : "% waning");
    append_value_line(out, width, "Moon lit", lit);
    api::Text age = tenths_text(api::round_to_int64(sky.moon_face.age_days * 10));
    age.append(" days");
    append_value_line(out, width, "Moon age", age);
    append_value_line(out, width, "Phase angle", degrees_text(sky.moon_face.phase_angle_deg));
    append_border(out, width);
}

}  // namespace lunisol::lunigrid
