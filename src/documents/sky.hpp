// The sky of a day and of an instant as lunigrid --sky shows it, in its box
// and in its document: the day's solar noon and the Sun's passages through
// the altitudes of sunrise and of the three twilights, and at the instant
// where the Sun and the Moon stand and how much of the Moon is lit.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "documents/json_writer.hpp"
#include "lunisol/lunisol.hpp"

namespace lunisol::documents {

// One altitude of the Sun as the sky shows it: the kinds of its morning
// and evening passage, and what is shown in place of a passage on a day the
// Sun stays above it or below it. Their names and labels are the kinds'
// (event_kind_name, event_kind_label), the altitude's name and degrees
// sun_altitude_name's and sun_altitude_deg's.
struct SunAltitudeWords {
    SunAltitude altitude;
    EventKind morning;
    EventKind evening;
    std::string_view above_all_day;
    std::string_view below_all_day;
};

// Sunrise and sunset, then the twilights from the brightest to the darkest.
// A label has at most 13 characters and a word at most 12 ("midnight sun"),
// the twilights' at most 8, so that each fits the box's narrower lines
// beside the other.
inline constexpr std::array<SunAltitudeWords, 4> SUN_ALTITUDES = {{
    {SunAltitude::SunriseSunset, EventKind::Sunrise, EventKind::Sunset, "midnight sun", "polar night"},
    {SunAltitude::CivilTwilight, EventKind::CivilDawn, EventKind::CivilDusk, "no night", "no day"},
    {SunAltitude::NauticalTwilight, EventKind::NauticalDawn, EventKind::NauticalDusk, "no night", "no day"},
    {SunAltitude::AstronomicalTwilight, EventKind::AstronomicalDawn, EventKind::AstronomicalDusk, "no night", "no day"},
}};

// What stands for the passages of a day the Sun does not cross the
// altitude: "polar night", "no night", ...; absent for a day it crosses it.
std::optional<std::string_view> path_words(const SunAltitudeWords& words, SunPath path);

// The sky of the instant's day and of the instant itself at the place.
struct Sky {
    Timestamp solar_noon = 0;
    // In the order of SUN_ALTITUDES.
    std::array<SunCrossings, SUN_ALTITUDES.size()> crossings;
    SkyPosition sun;
    SkyPosition moon;
    MoonIllumination moon_face;
};

// Errors, in this order: InvalidLongitude, InvalidLatitude, then those of
// date_at for the instant.
[[nodiscard]] Result<Sky> sky_of(Timestamp instant, double longitude_deg, double latitude_deg);

// The "sky" object of lunigrid's document:
//   {"solar_noon": {"kind", "label", "instant", "time"},
//    "sun_altitudes": [{"kind", "altitude_deg", "path", "note", "morning", "evening"}, ...],
//    "sun": {"altitude_deg", "refracted_altitude_deg", "azimuth_deg"},
//    "moon": {the same, "illuminated_fraction", "phase_angle_deg", "age_days", "waxing"}}
// A passage is {"kind", "label", "instant", "time"}, its instant and time
// null when the Sun does not make it; the time of day is also null for an
// instant outside the range the calendar places (on its last day, the
// evening can lie past it). A path other than "crosses" has a note, the
// words the box shows for its passages ("no night"), else the note is null.
void write_sky(JsonWriter& json, const Sky& sky, double longitude_deg);

}  // namespace lunisol::documents
