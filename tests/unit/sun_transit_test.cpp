#include "calendar/sun_transit.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <optional>

namespace lunisol::calendar {
namespace {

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
        // Greenwich at the March equinox, t = 2024-03-20T12:00:00Z.
        {SolarEvent::Noon, 1710936000, 0, 51.48, 1710936439, "noon 2024-03-20T12:07:19Z"},
        {SolarEvent::Sunrise, 1710936000, 0, 51.48, 1710914524, "sunrise 2024-03-20T06:02:04Z"},
        {SolarEvent::Sunset, 1710936000, 0, 51.48, 1710958354, "sunset 2024-03-20T18:12:34Z"},
        {SolarEvent::Midnight, 1710936000, 0, 51.48, 1710893239, "midnight 2024-03-20T00:07:19Z"},
        // Longitude is positive east: 74 degrees west transits about 4h56m later.
        {SolarEvent::Noon, 1710936000, -74, 51.48, 1710954199, "noon 2024-03-20T17:03:19Z"},
        // At 179 east the local date of 2024-01-01T00:12:00Z is already 1 January,
        // whose transit falls just after the start of the UT date.
        {SolarEvent::Noon, 1704067920, 179, 0, 1704067640, "noon 2024-01-01T00:07:20Z"},
        {SolarEvent::Midnight, 1704067920, 179, 0, 1704024440, "midnight 2023-12-31T12:07:20Z"},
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
        // t = 2024-02-12T00:05:00Z: the Sun is about 14 minutes slow, so the
        // midnight of 12 February lies after t.
        {1707696300, 0, 1707696852, "2024-02-12T00:14:12Z, after t"},
        // t = 2024-10-31T23:50:00Z: the Sun is about 16 minutes fast; the next
        // midnight has passed but the mean date is still 31 October.
        {1730418600, 0, 1730331816, "2024-10-30T23:43:36Z, more than a day before t"},
        // t = 2024-11-01T00:00:00Z: the first instant of the next mean date.
        {1730419200, 0, 1730418214, "2024-10-31T23:43:34Z"},
        // E + longitude beyond +-180: frac moves the transit to the other end
        // of the UT date, so a local date can be skipped or repeated.
        // t = 2024-11-03T12:00:00Z at 179.9 east.
        {1730635200, 179.9, 1730634238, "2024-11-03T11:43:58Z"},
        // That midnight plus 96400 s: two days on, 4 November is skipped.
        {1730634238 + 96400, 179.9, 1730807040, "2024-11-05T11:44:00Z"},
        // t = 2024-02-12T00:00:00Z at 179.9 west.
        {1707696000, -179.9, 1707567228, "2024-02-10T12:13:48Z"},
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
        {1710892800, 1710979199, 0, "2024-03-20T00:00:00Z to 23:59:59Z"},
        // 74 degrees west: the mean date starts 74/360 of a day (4h56m) later.
        {1710910560, 1710996959, -74, "2024-03-20T04:56:00Z to 2024-03-21T04:55:59Z"},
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
        {1718884800, 80, "polar day, 2024-06-20T12:00:00Z"},
        {1702987200, 80, "polar night, 2023-12-19T12:00:00Z"},
        {1718884800, -80, "polar night in the south, 2024-06-20T12:00:00Z"},
        {1710936000, std::numeric_limits<double>::quiet_NaN(), "NaN latitude, 2024-03-20T12:00:00Z"},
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
        1710936000,  // 2024-03-20T12:00:00Z
        1718884800,  // 2024-06-20T12:00:00Z
        1702987200,  // 2023-12-19T12:00:00Z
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
