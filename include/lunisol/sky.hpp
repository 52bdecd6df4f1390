// The sky: the events of a day (phases, seasons, rises and sets), the
// phases and seasons of a range, the Sun's noon and crossings, the Moon's
// face and where a body stands.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "lunisol/base.hpp"
#include "lunisol/result.hpp"

namespace lunisol {

// The names of one version of the interface: a program built against
// another major version does not link with this one.
inline namespace v0 {

// The kinds of the events: those of a day (day_events), the phases and
// seasons of a range (phases_between, seasons_between), and the Sun's
// moments of the sky (solar_noon, and sun_crossings at the twilights'
// altitudes; at the altitude of sunrise its passages are Sunrise and
// Sunset).
enum class EventKind : std::uint8_t {
    Current,                  // the instant asked for
    Equinox,                  // a day's March or September equinox, its month not named
    Solstice,                 // a day's June or December solstice, its month not named
    NewMoon,
    FirstQuarter,
    FullMoon,
    LastQuarter,
    Moonrise,                 // found for the day itself
    MoonriseFromNextDay,      // found from the instant one day later
    MoonriseFromPreviousDay,  // found from the instant one day earlier
    Moonset,                  // however found
    Sunrise,
    Sunset,
    // The seasons of a range, each named with its month; day_events gives
    // Equinox and Solstice instead.
    MarchEquinox,
    JuneSolstice,
    SeptemberEquinox,
    DecemberSolstice,
    // The Sun's moments of the sky.
    SolarNoon,
    CivilDawn,
    CivilDusk,
    NauticalDawn,
    NauticalDusk,
    AstronomicalDawn,
    AstronomicalDusk,
};

// A stable lower-case name of each kind, for data formats: "current",
// "equinox", "solstice", "new_moon", "first_quarter", "full_moon",
// "last_quarter", "moonrise", "moonrise_next_day", "moonrise_previous_day",
// "moonset", "sunrise", "sunset", "march_equinox", "june_solstice",
// "september_equinox", "december_solstice", "solar_noon", "civil_dawn",
// "civil_dusk", "nautical_dawn", "nautical_dusk", "astronomical_dawn",
// "astronomical_dusk"; "unknown" for a value outside the enum.
[[nodiscard]] LUNISOL_API std::string_view event_kind_name(EventKind kind);

// The label of each kind, the words every program and document shows for
// it: "Current", "Equinox", "Solstice", "New Moon", "First Quarter", "Full
// Moon", "Last Quarter", "Moonrise", "Moonrise+1" and "Moonrise-1" (the
// day's moonrise, found from the instant one day later or one day earlier),
// "Moonset", "Sunrise", "Sunset", "March Equinox", "June Solstice",
// "September Equinox", "December Solstice", "Solar noon", "Civil dawn",
// "Civil dusk", "Nautical dawn", "Nautical dusk", "Astro dawn", "Astro
// dusk" (the twilights' at most 13 characters, for a narrow line); "" for a
// value outside the enum.
[[nodiscard]] LUNISOL_API std::string_view event_kind_label(EventKind kind);

struct DayEvent {
    Timestamp instant = 0;
    EventKind kind = EventKind::Current;
};

// One of the Moon's four principal phases.
struct PhaseInstant {
    Timestamp instant = 0;
    EventKind kind = EventKind::NewMoon;  // NewMoon, FirstQuarter, FullMoon or LastQuarter
    // The lunation, counted from the new moon of 2000-01-06 (lunation 0);
    // the quarters and the full moon share the number of the new moon before
    // them.
    std::int64_t lunation = 0;
};

// One equinox or solstice.
struct SeasonInstant {
    Timestamp instant = 0;
    EventKind kind = EventKind::MarchEquinox;  // MarchEquinox, JuneSolstice, SeptemberEquinox or DecemberSolstice
};

// Equal records hold equal fields; doubles compare as doubles (a NaN
// longitude is equal to nothing).
[[nodiscard]] LUNISOL_API bool operator==(const DayEvent& a, const DayEvent& b);
[[nodiscard]] LUNISOL_API bool operator==(const PhaseInstant& a, const PhaseInstant& b);
[[nodiscard]] LUNISOL_API bool operator==(const SeasonInstant& a, const SeasonInstant& b);
[[nodiscard]] inline bool operator!=(const DayEvent& a, const DayEvent& b) { return !(a == b); }
[[nodiscard]] inline bool operator!=(const PhaseInstant& a, const PhaseInstant& b) { return !(a == b); }
[[nodiscard]] inline bool operator!=(const SeasonInstant& a, const SeasonInstant& b) { return !(a == b); }

// ---------------------------------------------------------------------------
// Events.

// How day_events finds the rising and setting of the Sun and the Moon:
//   - OneStep, the calendar's own, as lunigrid, lunical and the page list
//     them: Meeus' chapter 15 with the Sun evaluated once for the date and
//     one correction step for the Moon;
//   - Precise: every rise and set whose instant lies in the day, each to
//     the second with the Sun and the Moon where they stand at it.
// Any other value than Precise is OneStep.
enum class RiseSet : std::uint8_t { OneStep, Precise };

// A stable lower-case name of each method, for data formats: "one_step",
// "precise"; "unknown" for a value outside the enum.
[[nodiscard]] LUNISOL_API std::string_view rise_set_name(RiseSet method);

// The events of the instant's day at the place (longitude degrees east,
// latitude degrees north), in time order, each at its instant (Unix seconds,
// UT): the instant itself (Current), equinoxes and solstices, the four lunar
// phases, moonrise, moonset, sunrise and sunset. The day runs from the day
// start date_at gives for the instant to the next solar midnight. Season
// events and phases lie strictly inside the day, moonrise and moonset within
// its bounds; sunrise and sunset are those of the local date (with
// RiseSet::OneStep, see below). Two events on
// the same second are one entry, the later kind in that order winning. A
// polar day or night has no sunrise or sunset, a day without moonrise (about
// one a month) no moonrise, one without moonset no moonset. On the last day
// of the range an event may lie past LAST_PLACED_INSTANT.
//
// Sunrise and sunset are when the Sun's centre stands 0.83 degrees below
// the horizon, moonrise and moonset when the Moon's centre stands at its
// standard altitude (0.7275 times its parallax less 34'): both the upper
// limb appearing or vanishing through 34' of refraction, seen from sea
// level. The other events are those of Meeus' closed-form series and do not
// depend on the RiseSet.
//
// With RiseSet::Precise, sunrise and sunset are those around the day's
// solar_noon (sun_crossings at SunriseSunset), and the Moon's are every
// moonrise and moonset whose instant lies in the day, however the UT dates
// fall: a day can list two moonrises, each named for its UT date as the one
// step names it (Moonrise on the UT date of the day's local date,
// MoonriseFromNextDay and MoonriseFromPreviousDay on the dates after and
// before it). The Moon's altitude is sampled every hour from its place at
// 0h TT of the dates around the day, and a highest or lowest altitude near
// the horizon between two samples is found too, so a Moon that is up or
// down for only a few minutes is listed.
//
// How far from the sky, measured by tests/tools/sky_accuracy.sh against
// astronomy-engine 2.1.19 (run 2027-01-02; days sampled over the years at
// six longitudes and every 4 degrees of latitude; docs/accuracy.md), 99th
// percentile / largest, first against the definition above, then against
// the package's SearchRiseSet (the upper limb from the surface of an oblate
// Earth, what sky apps show):
//   - Precise, latitudes to 60: sunrise and sunset 2.5 s / 4.4 s and
//     4.2 s / 7.2 s over 2000 to 2030, 2.3 s / 4.3 s and 4.1 s / 7.1 s over
//     1700 to 2300; moonrise and moonset 0.9 s / 1.9 s and 2.4 s / 5.9 s,
//     1.7 s / 3.2 s and 3.0 s / 6.5 s;
//   - Precise, latitudes 60 to 72, the larger of the two ranges: sunrise
//     and sunset 4.9 s / 114 s and 21 s / 233 s, moonrise and moonset
//     3.6 s / 46 s and 16 s / 249 s (the largest where the body grazes the
//     horizon); no crossing left out,
//     except within 30 s of midnight (the neighbouring day lists it), and on
//     a few days in ten thousand a Moon or a Sun listed that is up, or down,
//     for less than 10 minutes where the reference sees none;
//   - OneStep, whose Sun has a fixed perihelion and obliquity and drifts
//     away from the present: sunrise and sunset at latitudes to 60 within
//     2.4 min / 3.8 min over 2000 to 2030 but 11 min / 17 min over 1700 to
//     2300 (a sunrise in Berlin on 2999-03-21 is 35 min late), at 60 to 72
//     11 min / 41 min and 40 min / 88 min; moonrise and moonset 6.6 min /
//     3.4 h at latitudes to 60, 65 min / 6 h at 60 to 72, where it leaves out
//     6 % of the Moon's crossings and lists 3 % that the sky does not have;
//   - the phases 3.4 s / 14 s / 20 s (median, 99th percentile, largest) in
//     TT from 1900 to 2100, and in UT 3.7 s / 14 s / 21 s up to 2023; later
//     delta T is a forecast, 75 s from the reference's by 2100; the
//     equinoxes and solstices 8.7 s / 28 s / 35 s in TT.
// Errors, checked in this order: InvalidLongitude, InvalidLatitude, then
// the instant as date_at checks it.
[[nodiscard]] LUNISOL_API Result<std::vector<DayEvent>> day_events(Timestamp instant, double longitude_deg,
                                                                   double latitude_deg,
                                                                   RiseSet rise_set = RiseSet::OneStep);

// The Moon's phases, and the equinoxes and solstices, at an instant s with
// from <= s < to (Unix seconds, UT), in time order; one instant may hold two
// of them only if the series put them on the same second. The ends lie in
// the range that some longitude places, from 1622-12-30T00:00:00Z
// (-10950422400) to END_OF_PLACED_RANGE, with from <= to; an empty range,
// at END_OF_PLACED_RANGE too, gives an empty list.
// Errors: InstantBeforeRange and InstantAfterRange for either end;
// ReversedRange when to < from.
[[nodiscard]] LUNISOL_API Result<std::vector<PhaseInstant>> phases_between(Timestamp from, Timestamp to);
[[nodiscard]] LUNISOL_API Result<std::vector<SeasonInstant>> seasons_between(Timestamp from, Timestamp to);

// ---------------------------------------------------------------------------
// The sky of a day and of an instant.
//
// The Sun's place comes from Meeus' chapter 25 (the method of lower
// accuracy) and the Moon's from chapter 47, both apparent (true equator and
// equinox of date), with delta T between UT and the dynamical time of the
// series as the calendar takes it; times are found from them as chapter 15
// does, the correction iterated until it moves less than a second. Every
// instant is in Unix seconds, UT; how far each answer is from the sky,
// measured by tests/tools/sky_accuracy.sh, stands with it.

// The Sun's transit on the instant's day at the longitude (degrees east):
// the instant at which its apparent hour angle there is zero, seen from the
// centre of the Earth, the Sun at its highest. The day is the calendar's,
// from the day start date_at gives for the instant: the transit nearest to
// half a day after that start, less than a minute from it (the calendar's
// own noon evaluates the equation of time once for the date). From the sky:
// 0.8 s median, 2.3 s at the 99th percentile, 2.7 s at most.
// Errors, checked in this order: InvalidLongitude, then the instant as
// date_at checks it.
[[nodiscard]] LUNISOL_API Result<Timestamp> solar_noon(Timestamp instant, double longitude_deg);

// The altitudes of the Sun's centre that name the times of a day, seen from
// the centre of the Earth without refraction: sunrise and sunset at -0.83
// degrees (the upper limb on the horizon through 34' of refraction), and the
// start (dawn) and end (dusk) of civil twilight at -6, nautical at -12 and
// astronomical at -18. Any other value than the three twilights is
// SunriseSunset.
enum class SunAltitude : std::uint8_t { SunriseSunset, CivilTwilight, NauticalTwilight, AstronomicalTwilight };

// A stable lower-case name of each altitude, for data formats:
// "sunrise_sunset", "civil_twilight", "nautical_twilight",
// "astronomical_twilight"; "unknown" for a value outside the enum.
[[nodiscard]] LUNISOL_API std::string_view sun_altitude_name(SunAltitude altitude);

// The altitude of the Sun's centre each names, in degrees, as sun_crossings
// takes it: -0.83 (refraction and the Sun's radius), -6, -12, -18; any
// other value than the twilights is sunrise's.
[[nodiscard]] LUNISOL_API double sun_altitude_deg(SunAltitude altitude);

// How the Sun passes an altitude on a day.
enum class SunPath : std::uint8_t {
    Crosses,      // going up, going down or both
    AboveAllDay,  // never below it: the midnight sun at SunriseSunset, a
                  // night that never gets that dark at a twilight's
    BelowAllDay,  // never above it: the polar night at SunriseSunset, a day
                  // that never gets that bright at a twilight's
};

// A stable lower-case name of each path, for data formats: "crosses",
// "above_all_day", "below_all_day"; "unknown" for a value outside the enum.
[[nodiscard]] LUNISOL_API std::string_view sun_path_name(SunPath path);

// The Sun passing an altitude on a day: when it goes up through it in the
// morning (sunrise, dawn) and down through it in the evening (sunset, dusk),
// either absent when it does not. On the days a polar day begins or ends it
// can rise and not set, or set and not rise: the path is then Crosses.
struct SunCrossings {
    std::optional<Timestamp> morning;
    std::optional<Timestamp> evening;
    SunPath path = SunPath::Crosses;
};

// The Sun's passages through the altitude on the instant's day at the place
// (longitude degrees east, latitude degrees north): the morning one between
// the lower transit half a day before solar_noon and solar_noon, the evening
// one between solar_noon and the lower transit half a day after it. At
// SunriseSunset they are day_events' sunrise and sunset with
// RiseSet::Precise. From the sky, median / 99th percentile / largest: at
// latitudes to 60 degrees 0.7 s / 2.9 s / 36 s, at 60 to 65 0.6 s / 5.5 s /
// 55 s, the largest where the Sun only grazes the altitude; there, on a few
// days in ten thousand, a passage is listed that the sky does not have, or
// missing (the Sun's place is good to half an arcminute).
// Errors, checked in this order: InvalidLongitude, InvalidLatitude, then
// the instant as date_at checks it.
[[nodiscard]] LUNISOL_API Result<SunCrossings> sun_crossings(Timestamp instant, double longitude_deg,
                                                             double latitude_deg, SunAltitude altitude);

// The Moon's face at an instant, seen from the centre of the Earth.
struct MoonIllumination {
    // The fraction of the disc lit by the Sun, 0 (new) to 1 (full).
    double illuminated_fraction = 0;
    // The angle Sun-Moon-Earth, degrees from 0 (full) to 180 (new).
    double phase_angle_deg = 0;
    // Days since the last new moon at or before the instant, as
    // phases_between lists it: 0 to under 29.9.
    double age_days = 0;
    // Between that new moon and the full moon after it.
    bool waxing = false;
};

// The Moon's illumination at the instant (Unix seconds, UT), from the
// elongation of the Moon from the Sun and their distances (Meeus chapter
// 48). From the sky, 1900 to 2100 (100,000 instants): the fraction within
// 0.00012 and the phase angle within 0.0135 degrees; the age within 19 s
// (13 s at the 99th percentile), the error of the series' new moon.
// Errors: InstantBeforeRange before 1622-12-30T00:00:00Z (-10950422400),
// InstantAfterRange after LAST_PLACED_INSTANT.
[[nodiscard]] LUNISOL_API Result<MoonIllumination> moon_illumination(Timestamp instant);

enum class Body : std::uint8_t { Sun, Moon };  // any other value than Moon is the Sun

// A stable lower-case name of each body, for data formats: "sun", "moon";
// "unknown" for a value outside the enum.
[[nodiscard]] LUNISOL_API std::string_view body_name(Body body);

// Where a body stands in the sky of a place at sea level: topocentric, its
// parallax included (up to a degree for the Moon, 9 arcseconds for the Sun),
// for the centre of the body.
struct SkyPosition {
    // Above the horizon, degrees in [-90, 90], without refraction: the
    // geometric direction.
    double altitude_deg = 0;
    // As the air lifts it, for 1010 hPa and 10 degrees C (Meeus 16.4): 29'
    // more at a true altitude of 0, 34' at -34' (where the refracted
    // altitude is 0), nothing at the zenith. Below -1 degree, where nothing
    // is seen, the lift tapers off to nothing at -5, and below that the
    // altitude is the true one.
    double refracted_altitude_deg = 0;
    // From north through east, degrees in [0, 360).
    double azimuth_deg = 0;
};

// The body's place in the sky at the instant (Unix seconds, UT) at the
// place (longitude degrees east, latitude degrees north). From the sky, 1900
// to 2100 (100,000 instants), median / 99th percentile / largest: the Sun
// 5" / 25" / 39" in altitude and in azimuth along the sky, the Moon 1.2" /
// 6" / 17". The refraction is that of a mean atmosphere: the air's own
// changes move the horizon by minutes of arc.
// Errors, checked in this order: InvalidLongitude, InvalidLatitude, then
// InstantBeforeRange before 1622-12-30T00:00:00Z (-10950422400) and
// InstantAfterRange after LAST_PLACED_INSTANT.
[[nodiscard]] LUNISOL_API Result<SkyPosition> sky_position(Timestamp instant, double longitude_deg,
                                                           double latitude_deg, Body body);

// Equal records hold equal fields, doubles compared as doubles.
[[nodiscard]] LUNISOL_API bool operator==(const SunCrossings& a, const SunCrossings& b);
[[nodiscard]] LUNISOL_API bool operator==(const MoonIllumination& a, const MoonIllumination& b);
[[nodiscard]] LUNISOL_API bool operator==(const SkyPosition& a, const SkyPosition& b);


}  // namespace v0

}  // namespace lunisol
