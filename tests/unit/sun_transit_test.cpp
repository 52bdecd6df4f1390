#include "calendar/sun_transit.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <optional>

#include "support/civil.hpp"

namespace lunisol::calendar {
namespace {

using test_support::unix_time;

constexpr Timestamp MARCH_20_2024_NOON = unix_time(2024, 3, 20, 12);
constexpr Timestamp JUNE_20_2024_NOON = unix_time(2024, 6, 20, 12);
constexpr Timestamp DECEMBER_19_2023_NOON = unix_time(2023, 12, 19, 12);

// Approximate instants worked out for this module, each given to the second:
// a result within one second of them is correct.
TEST(SolarEventTime, WorkedInstants) {
    struct Case {
        SolarEvent event;
        Timestamp t;
        double longitude_deg;
        double latitude_deg;
        Timestamp expected;
        const char* what;
    };
    const Case cases[] = {
        // Greenwich at the March equinox.
        {SolarEvent::Noon, MARCH_20_2024_NOON, 0, 51.48, 1710936439, "noon 2024-03-20T12:07:19Z"},
        {SolarEvent::Sunrise, MARCH_20_2024_NOON, 0, 51.48, 1710914524, "sunrise 2024-03-20T06:02:04Z"},
        {SolarEvent::Sunset, MARCH_20_2024_NOON, 0, 51.48, 1710958354, "sunset 2024-03-20T18:12:34Z"},
        {SolarEvent::Midnight, MARCH_20_2024_NOON, 0, 51.48, 1710893239, "midnight 2024-03-20T00:07:19Z"},
        // Longitude is positive east: 74 degrees west transits about 4h56m later.
        {SolarEvent::Noon, MARCH_20_2024_NOON, -74, 51.48, 1710954199, "noon 2024-03-20T17:03:19Z"},
        // At 179 east the local date of 00:12 UT is already 1 January, whose
        // transit falls just after the start of the UT date.
        {SolarEvent::Noon, unix_time(2024, 1, 1, 0, 12), 179, 0, 1704067640, "noon 2024-01-01T00:07:20Z"},
        {SolarEvent::Midnight, unix_time(2024, 1, 1, 0, 12), 179, 0, 1704024440, "midnight 2023-12-31T12:07:20Z"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<Timestamp> result = solar_event_time(c.event, c.t, c.longitude_deg, c.latitude_deg);
        ASSERT_TRUE(result.has_value());
        EXPECT_LE(std::llabs(*result - c.expected), 1) << "got " << *result;
    }
}

// The midnight of the local mean date of t, which near local midnight is not
// the latest solar midnight at or before t: the equation of time decides.
TEST(SolarMidnight, OpensTheLocalMeanDate) {
    struct Case {
        Timestamp t;
        double longitude_deg;
        Timestamp expected;
        const char* what;
    };
    const Case cases[] = {
        // The Sun is about 14 minutes slow, so the midnight of 12 February
        // lies after t.
        {unix_time(2024, 2, 12, 0, 5), 0, 1707696852, "2024-02-12T00:14:12Z, after t"},
        // The Sun is about 16 minutes fast; the next midnight has passed but
        // the mean date is still 31 October.
        {unix_time(2024, 10, 31, 23, 50), 0, 1730331816, "2024-10-30T23:43:36Z, more than a day before t"},
        // The first instant of the next mean date.
        {unix_time(2024, 11, 1), 0, 1730418214, "2024-10-31T23:43:34Z"},
        // E + longitude beyond +-180: frac moves the transit to the other end
        // of the UT date, so a local date can be skipped or repeated.
        {unix_time(2024, 11, 3, 12), 179.9, 1730634238, "2024-11-03T11:43:58Z"},
        // That midnight plus 96400 s: two days on, 4 November is skipped.
        {1730634238 + 96400, 179.9, 1730807040, "2024-11-05T11:44:00Z"},
        {unix_time(2024, 2, 12), -179.9, 1707567228, "2024-02-10T12:13:48Z"},
        // That midnight plus 96400 s gives the same midnight again.
        {1707567228 + 96400, -179.9, 1707567228, "2024-02-10T12:13:48Z repeated"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Timestamp result = solar_midnight(c.t, c.longitude_deg);
        EXPECT_LE(std::llabs(result - c.expected), 1) << "got " << result;
        EXPECT_EQ(solar_event_time(SolarEvent::Midnight, c.t, c.longitude_deg, 0.0), result);
    }
}

// Every quantity is evaluated for the local mean date, not for t itself.
TEST(SolarEventTime, SameResultThroughoutTheLocalMeanDate) {
    const SolarEvent events[] = {SolarEvent::Midnight, SolarEvent::Sunrise, SolarEvent::Noon, SolarEvent::Sunset};
    struct Case {
        Timestamp first, last;  // first and last second of one local mean date
        double longitude_deg;
        const char* what;
    };
    const Case cases[] = {
        {unix_time(2024, 3, 20), unix_time(2024, 3, 20, 23, 59, 59), 0, "20 March at Greenwich"},
        // 74 degrees west: the mean date starts 74/360 of a day (4h56m) later.
        {unix_time(2024, 3, 20, 4, 56), unix_time(2024, 3, 21, 4, 55, 59), -74, "20 March at 74 degrees west"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const SolarEvent event : events) {
            SCOPED_TRACE(static_cast<int>(event));
            const std::optional<Timestamp> at_first = solar_event_time(event, c.first, c.longitude_deg, 51.48);
            ASSERT_TRUE(at_first.has_value());
            EXPECT_EQ(solar_event_time(event, c.last, c.longitude_deg, 51.48), at_first);
            // One second earlier is the previous date: a day earlier, give or
            // take the drift of the equation of time and day length.
            const std::optional<Timestamp> before = solar_event_time(event, c.first - 1, c.longitude_deg, 51.48);
            ASSERT_TRUE(before.has_value());
            EXPECT_NEAR(static_cast<double>(*at_first - *before), 86400, 300);
        }
    }
}

TEST(SolarEventTime, RiseAndSetAbsentWhenTheSunNeverCrossesTheHorizon) {
    struct Case {
        Timestamp t;
        double latitude_deg;
        const char* what;
    };
    const Case cases[] = {
        {JUNE_20_2024_NOON, 80, "polar day"},
        {DECEMBER_19_2023_NOON, 80, "polar night"},
        {JUNE_20_2024_NOON, -80, "polar night in the south"},
        {MARCH_20_2024_NOON, std::numeric_limits<double>::quiet_NaN(), "NaN latitude"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(solar_event_time(SolarEvent::Sunrise, c.t, 0, c.latitude_deg), std::nullopt);
        EXPECT_EQ(solar_event_time(SolarEvent::Sunset, c.t, 0, c.latitude_deg), std::nullopt);
        EXPECT_TRUE(solar_event_time(SolarEvent::Noon, c.t, 0, c.latitude_deg).has_value());
        EXPECT_TRUE(solar_event_time(SolarEvent::Midnight, c.t, 0, c.latitude_deg).has_value());
    }
}

TEST(SolarEventTime, LatitudeChangesNeitherMidnightNorNoon) {
    const double latitudes[] = {-89.9, -51.48, 23.44, 51.48, 80, 90, std::numeric_limits<double>::quiet_NaN()};
    const Timestamp instants[] = {
        MARCH_20_2024_NOON,
        JUNE_20_2024_NOON,
        DECEMBER_19_2023_NOON,
    };
    for (const Timestamp t : instants) {
        for (const SolarEvent event : {SolarEvent::Midnight, SolarEvent::Noon}) {
            const std::optional<Timestamp> at_equator = solar_event_time(event, t, 13.4, 0.0);
            ASSERT_TRUE(at_equator.has_value());
            for (const double latitude : latitudes) {
                SCOPED_TRACE(testing::Message() << t << " event " << static_cast<int>(event) << " lat " << latitude);
                EXPECT_EQ(solar_event_time(event, t, 13.4, latitude), at_equator);
            }
        }
    }
}

}  // namespace
}  // namespace lunisol::calendar
