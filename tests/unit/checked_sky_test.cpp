// The checked calls of the sky: the answers agreeing with one another and
// with the day's events (their failures are in checked_test.cpp).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <vector>

#include "lunisol/lunisol.hpp"
#include "support/civil.hpp"
#include "support/results.hpp"

namespace lunisol {
namespace {

using test_support::unix_time;

constexpr Timestamp FIRST_ANYWHERE = -10950422400;  // 1622-12-30T00:00:00Z

using test_support::value_of;

std::optional<Timestamp> instant_of_kind(const std::vector<DayEvent>& events, EventKind kind) {
    const auto found = std::find_if(events.begin(), events.end(), [&](const DayEvent& e) { return e.kind == kind; });
    return found == events.end() ? std::nullopt : std::optional<Timestamp>(found->instant);
}

// The ends of the ranges are in them.
TEST(CheckedSky, TheEndsOfTheRanges) {
    EXPECT_TRUE(moon_illumination(FIRST_ANYWHERE).ok());
    EXPECT_TRUE(sky_position(LAST_PLACED_INSTANT, 180, 90, Body::Moon).ok());
    EXPECT_TRUE(sun_crossings(LAST_PLACED_INSTANT, -180, -90, SunAltitude::AstronomicalTwilight).ok());
    EXPECT_TRUE(solar_noon(LAST_PLACED_INSTANT, 180).ok());
}

TEST(CheckedSky, PreciseDaysChangeOnlyTheRisesAndSets) {
    struct Case {
        Timestamp t;
        double longitude_deg, latitude_deg;
    };
    const Case cases[] = {
        {unix_time(2024, 4, 8, 12), 0, 51.4769},
        {unix_time(2024, 3, 20, 3), 13.4, 52.52},  // the equinox at 03:06
        {unix_time(2024, 1, 12, 12), 0, 65},        // a moonrise one step misses
        {unix_time(2024, 6, 20, 12), 18.9, 69.6},   // the midnight sun
        {unix_time(1700, 6, 1), 179.9, -33.87},
    };
    const auto rises_and_sets = [](EventKind kind) {
        return kind == EventKind::Sunrise || kind == EventKind::Sunset || kind == EventKind::Moonrise ||
               kind == EventKind::MoonriseFromNextDay || kind == EventKind::MoonriseFromPreviousDay ||
               kind == EventKind::Moonset;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        const std::vector<DayEvent> plain = value_of(day_events(c.t, c.longitude_deg, c.latitude_deg));
        EXPECT_EQ(plain, value_of(day_events(c.t, c.longitude_deg, c.latitude_deg, RiseSet::OneStep)));
        const std::vector<DayEvent> precise =
            value_of(day_events(c.t, c.longitude_deg, c.latitude_deg, RiseSet::Precise));
        std::vector<DayEvent> others_plain;
        std::vector<DayEvent> others_precise;
        std::copy_if(plain.begin(), plain.end(), std::back_inserter(others_plain),
                     [&](const DayEvent& e) { return !rises_and_sets(e.kind); });
        std::copy_if(precise.begin(), precise.end(), std::back_inserter(others_precise),
                     [&](const DayEvent& e) { return !rises_and_sets(e.kind); });
        EXPECT_EQ(others_plain, others_precise);
        // Sunrise and sunset are the Sun's crossings at SunriseSunset.
        const SunCrossings sun =
            value_of(sun_crossings(c.t, c.longitude_deg, c.latitude_deg, SunAltitude::SunriseSunset));
        EXPECT_EQ(instant_of_kind(precise, EventKind::Sunrise), sun.morning);
        EXPECT_EQ(instant_of_kind(precise, EventKind::Sunset), sun.evening);
    }
}

// On the Faroes on 5 July 2023 the Moon sets at 04:38 UT and rises again at
// 23:57 UT (astronomy-engine's SearchRiseSet: 23:57:00), both in the
// calendar day; the rise is the second of its UT date.
TEST(CheckedSky, PreciseListsEveryRiseOfTheDay) {
    const std::vector<DayEvent> events = value_of(day_events(1688568394, -7.0266, 62.0812, RiseSet::Precise));
    const std::optional<Timestamp> rise = instant_of_kind(events, EventKind::Moonrise);
    ASSERT_TRUE(rise);
    EXPECT_NEAR(static_cast<double>(*rise), static_cast<double>(unix_time(2023, 7, 5, 23, 57)), 60);
    const std::optional<Timestamp> set = instant_of_kind(events, EventKind::Moonset);
    ASSERT_TRUE(set);
    EXPECT_LT(*set, *rise);
}

TEST(CheckedSky, WhySunTimesAreMissing) {
    struct Case {
        Timestamp t;
        double latitude_deg;
        SunAltitude altitude;
        SunPath path;
        bool morning, evening;
        const char* what;
    };
    const Case cases[] = {
        {unix_time(2024, 6, 20, 12), 80, SunAltitude::SunriseSunset, SunPath::AboveAllDay, false, false,
         "the midnight sun"},
        {unix_time(2023, 12, 19, 12), 80, SunAltitude::SunriseSunset, SunPath::BelowAllDay, false, false,
         "the polar night"},
        {unix_time(2023, 12, 19, 12), 80, SunAltitude::AstronomicalTwilight, SunPath::Crosses, true, true,
         "at noon 13 degrees down: astronomical twilight"},
        {unix_time(2023, 12, 19, 12), 89, SunAltitude::AstronomicalTwilight, SunPath::BelowAllDay, false, false,
         "too dark even for astronomical twilight"},
        // At 60 north at the solstice the Sun sinks to -6.6 degrees: civil
        // twilight ends and begins, the night never gets darker.
        {unix_time(2024, 6, 20, 12), 60, SunAltitude::CivilTwilight, SunPath::Crosses, true, true, "civil dusk"},
        {unix_time(2024, 6, 20, 12), 60, SunAltitude::NauticalTwilight, SunPath::AboveAllDay, false, false,
         "a white night"},
        {unix_time(2024, 6, 1, 12), 67, SunAltitude::SunriseSunset, SunPath::Crosses, true, false,
         "the first day of the midnight sun rises and does not set"},
        // Any value beyond the twilights is sunrise and sunset.
        {unix_time(2024, 6, 20, 12), 80, static_cast<SunAltitude>(9), SunPath::AboveAllDay, false, false,
         "an unknown altitude"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SunCrossings sun = value_of(sun_crossings(c.t, 0, c.latitude_deg, c.altitude));
        EXPECT_EQ(sun.path, c.path);
        EXPECT_EQ(sun.morning.has_value(), c.morning);
        EXPECT_EQ(sun.evening.has_value(), c.evening);
    }
    EXPECT_EQ(sun_path_name(SunPath::AboveAllDay), "above_all_day");
    EXPECT_EQ(sun_path_name(static_cast<SunPath>(7)), "unknown");
}

// One text form for each event, whichever call lists it: the name the
// documents, the page and Python write, and the label the programs show.
// The day's equinox and solstice are named without their month.
TEST(CheckedSky, EveryEventKindHasOneNameAndOneLabel) {
    const struct {
        EventKind kind;
        const char* name;
        const char* label;
    } cases[] = {
        {EventKind::Current, "current", "Current"},
        {EventKind::Equinox, "equinox", "Equinox"},
        {EventKind::Solstice, "solstice", "Solstice"},
        {EventKind::NewMoon, "new_moon", "New Moon"},
        {EventKind::FirstQuarter, "first_quarter", "First Quarter"},
        {EventKind::FullMoon, "full_moon", "Full Moon"},
        {EventKind::LastQuarter, "last_quarter", "Last Quarter"},
        {EventKind::Moonrise, "moonrise", "Moonrise"},
        {EventKind::MoonriseFromNextDay, "moonrise_next_day", "Moonrise+1"},
        {EventKind::MoonriseFromPreviousDay, "moonrise_previous_day", "Moonrise-1"},
        {EventKind::Moonset, "moonset", "Moonset"},
        {EventKind::Sunrise, "sunrise", "Sunrise"},
        {EventKind::Sunset, "sunset", "Sunset"},
        {EventKind::MarchEquinox, "march_equinox", "March Equinox"},
        {EventKind::JuneSolstice, "june_solstice", "June Solstice"},
        {EventKind::SeptemberEquinox, "september_equinox", "September Equinox"},
        {EventKind::DecemberSolstice, "december_solstice", "December Solstice"},
        {EventKind::SolarNoon, "solar_noon", "Solar noon"},
        {EventKind::CivilDawn, "civil_dawn", "Civil dawn"},
        {EventKind::CivilDusk, "civil_dusk", "Civil dusk"},
        {EventKind::NauticalDawn, "nautical_dawn", "Nautical dawn"},
        {EventKind::NauticalDusk, "nautical_dusk", "Nautical dusk"},
        {EventKind::AstronomicalDawn, "astronomical_dawn", "Astro dawn"},
        {EventKind::AstronomicalDusk, "astronomical_dusk", "Astro dusk"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(event_kind_name(c.kind), c.name);
        EXPECT_EQ(event_kind_label(c.kind), c.label);
    }
    const auto outside = static_cast<EventKind>(std::size(cases));
    EXPECT_EQ(event_kind_name(outside), "unknown");
    EXPECT_EQ(event_kind_label(outside), "");
}

TEST(CheckedSky, EveryChoiceHasOneName) {
    EXPECT_EQ(month_kind_name(MonthKind::Lunar), "lunar");
    EXPECT_EQ(month_kind_name(MonthKind::Solar), "solar");
    EXPECT_EQ(month_kind_name(static_cast<MonthKind>(2)), "unknown");
    EXPECT_EQ(rise_set_name(RiseSet::OneStep), "one_step");
    EXPECT_EQ(rise_set_name(RiseSet::Precise), "precise");
    EXPECT_EQ(rise_set_name(static_cast<RiseSet>(2)), "unknown");
    EXPECT_EQ(sun_altitude_name(SunAltitude::SunriseSunset), "sunrise_sunset");
    EXPECT_EQ(sun_altitude_name(SunAltitude::CivilTwilight), "civil_twilight");
    EXPECT_EQ(sun_altitude_name(SunAltitude::NauticalTwilight), "nautical_twilight");
    EXPECT_EQ(sun_altitude_name(SunAltitude::AstronomicalTwilight), "astronomical_twilight");
    EXPECT_EQ(sun_altitude_name(static_cast<SunAltitude>(4)), "unknown");
    EXPECT_EQ(body_name(Body::Sun), "sun");
    EXPECT_EQ(body_name(Body::Moon), "moon");
    EXPECT_EQ(body_name(static_cast<Body>(2)), "unknown");
}

// The degrees of each altitude, which the sky's document writes and
// sun_crossings finds its passages at.
TEST(CheckedSky, EachAltitudeHasItsDegrees) {
    EXPECT_EQ(sun_altitude_deg(SunAltitude::SunriseSunset), -0.83);
    EXPECT_EQ(sun_altitude_deg(SunAltitude::CivilTwilight), -6);
    EXPECT_EQ(sun_altitude_deg(SunAltitude::NauticalTwilight), -12);
    EXPECT_EQ(sun_altitude_deg(SunAltitude::AstronomicalTwilight), -18);
}

TEST(CheckedSky, TheMoonsFaceThroughALunation) {
    const std::vector<PhaseInstant> phases = value_of(phases_between(unix_time(2024, 1, 1), unix_time(2024, 2, 1)));
    ASSERT_GE(phases.size(), 4u);
    struct Expected {
        double fraction, tolerance;
        bool waxing;
    };
    for (const PhaseInstant& phase : phases) {
        SCOPED_TRACE(phase.instant);
        const MoonIllumination moon = value_of(moon_illumination(phase.instant));
        const Expected expected = phase.kind == EventKind::NewMoon        ? Expected{0, 0.002, true}
                                  : phase.kind == EventKind::FirstQuarter ? Expected{0.5, 0.02, true}
                                  : phase.kind == EventKind::FullMoon     ? Expected{1, 0.002, false}
                                                                       : Expected{0.5, 0.02, false};
        EXPECT_NEAR(moon.illuminated_fraction, expected.fraction, expected.tolerance);
        EXPECT_NEAR(moon.illuminated_fraction, (1 + std::cos(moon.phase_angle_deg * 3.141592653589793 / 180)) / 2,
                    1e-12);
        EXPECT_EQ(moon.waxing, expected.waxing);
        if (phase.kind == EventKind::NewMoon) {
            EXPECT_EQ(moon.age_days, 0);
        }
        // Waxing from the second of the new moon to the second before the
        // full moon.
        const bool waxing_before = phase.kind == EventKind::FirstQuarter || phase.kind == EventKind::FullMoon;
        EXPECT_EQ(value_of(moon_illumination(phase.instant - 1)).waxing, waxing_before);
    }
}

TEST(CheckedSky, TheSunAndTheMoonWhereTheDayPutsThem) {
    const Timestamp t = unix_time(2024, 4, 8, 12);
    // At solar noon the Sun stands due south, at 90 degrees less the
    // latitude plus its declination (7.494 degrees, astronomy-engine).
    const Timestamp noon = value_of(solar_noon(t, 0));
    const SkyPosition sun = value_of(sky_position(noon, 0, 51.4769, Body::Sun));
    EXPECT_NEAR(sun.azimuth_deg, 180, 0.01);
    EXPECT_NEAR(sun.altitude_deg, 90 - 51.4769 + 7.494, 0.02);
    EXPECT_GT(sun.refracted_altitude_deg, sun.altitude_deg);
    // At sunrise its centre stands 0.83 degrees down, at moonrise the
    // Moon's upper limb on the horizon through the air: its centre a
    // semidiameter (0.26 degrees that day) below it.
    const std::vector<DayEvent> events = value_of(day_events(t, 0, 51.4769, RiseSet::Precise));
    const SkyPosition at_sunrise =
        value_of(sky_position(*instant_of_kind(events, EventKind::Sunrise), 0, 51.4769, Body::Sun));
    EXPECT_NEAR(at_sunrise.altitude_deg, -0.83, 0.005);
    EXPECT_LT(at_sunrise.azimuth_deg, 180);
    const SkyPosition at_moonrise =
        value_of(sky_position(*instant_of_kind(events, EventKind::Moonrise), 0, 51.4769, Body::Moon));
    EXPECT_NEAR(at_moonrise.refracted_altitude_deg, -0.26, 0.05);
    // Any value but Moon is the Sun.
    EXPECT_EQ(value_of(sky_position(noon, 0, 51.4769, static_cast<Body>(7))), sun);
}

}  // namespace
}  // namespace lunisol
