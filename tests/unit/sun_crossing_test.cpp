#include "calendar/sun_crossing.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "calendar/lunisol.hpp"
#include "calendar/sun_transit.hpp"
#include "support/civil.hpp"

namespace lunisol::calendar {
namespace {

using test_support::unix_time;

SolarPassages passages_of_day(Timestamp t, double longitude_deg, double latitude_deg, double altitude_deg) {
    return solar_passages(solar_transit_of_day(day_start(t, longitude_deg), longitude_deg), longitude_deg,
                          latitude_deg, altitude_deg);
}

TEST(SolarTransit, NearTheCalendarsNoonOfTheDay) {
    // The calendar's noon takes the equation of time at 0h of the date, the
    // transit the Sun at the transit itself: seconds apart, more at the date
    // line, where the date and the day are half a day apart.
    struct Case {
        Timestamp t;
        double longitude_deg;
        const char* what;
    };
    const Case cases[] = {
        {unix_time(2024, 3, 20, 12), 0, "Greenwich at the equinox"},
        {unix_time(2024, 11, 3, 12), 179.9, "the date line"},
        {unix_time(1700, 6, 1), -74, "1700"},
        {unix_time(2999, 12, 1), 13.4, "2999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Timestamp start = day_start(c.t, c.longitude_deg);
        const Timestamp transit = julian_day_to_unix(solar_transit_of_day(start, c.longitude_deg));
        EXPECT_LE(std::abs(transit - (start + 43200)), 40);
    }
}

TEST(SolarPassages, SunriseAndTwilightsAroundTheTransit) {
    const Timestamp t = unix_time(2024, 3, 20, 12);
    const JulianDay transit = solar_transit_of_day(day_start(t, 0), 0);
    std::optional<Timestamp> rising_before;
    std::optional<Timestamp> setting_before;
    // From sunrise down to astronomical twilight, each earlier in the
    // morning and later in the evening.
    for (const double altitude : {SUNRISE_ALTITUDE_DEG, -6.0, -12.0, -18.0}) {
        SCOPED_TRACE(altitude);
        const SolarPassages sun = solar_passages(transit, 0, 51.48, altitude);
        ASSERT_TRUE(sun.rising && sun.setting);
        EXPECT_TRUE(sun.above_at_transit);
        EXPECT_LT(unix_to_julian_day(*sun.rising), transit);
        EXPECT_GT(unix_to_julian_day(*sun.setting), transit);
        if (rising_before) {
            EXPECT_LT(*sun.rising, *rising_before);
            EXPECT_GT(*sun.setting, *setting_before);
        }
        rising_before = sun.rising;
        setting_before = sun.setting;
    }
    // Sunrise 06:01:48 and sunset 18:13:50 by astronomy-engine 2.1.19, the
    // upper limb through 34' (the calendar's one step: 06:02:04, 18:12:34).
    const SolarPassages sun = passages_of_day(t, 0, 51.48, SUNRISE_ALTITUDE_DEG);
    EXPECT_NEAR(static_cast<double>(*sun.rising), 1710914507.9, 5);
    EXPECT_NEAR(static_cast<double>(*sun.setting), 1710958429.6, 5);
}

TEST(SolarPassages, PolarDaysAndNights) {
    struct Case {
        Timestamp t;
        double latitude_deg;
        bool rising, setting, above;
        const char* what;
    };
    const Case cases[] = {
        {unix_time(2024, 6, 20, 12), 80, false, false, true, "the midnight sun"},
        {unix_time(2023, 12, 19, 12), 80, false, false, false, "the polar night"},
        {unix_time(2024, 6, 20, 12), 90, false, false, true, "the north pole in June"},
        {unix_time(2024, 6, 20, 12), -90, false, false, false, "the south pole in June"},
        // The first day of the midnight sun rises and does not set; the last
        // sets and has not risen.
        {unix_time(2024, 6, 1, 12), 67, true, false, true, "2024-06-01 at 67 north"},
        {unix_time(2024, 7, 10, 12), 67, false, true, true, "2024-07-10 at 67 north"},
        {unix_time(2024, 12, 3, 12), -67, true, false, true, "2024-12-03 at 67 south"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SolarPassages sun = passages_of_day(c.t, 0, c.latitude_deg, SUNRISE_ALTITUDE_DEG);
        EXPECT_EQ(sun.rising.has_value(), c.rising);
        EXPECT_EQ(sun.setting.has_value(), c.setting);
        EXPECT_EQ(sun.above_at_transit, c.above);
    }
}

TEST(SolarPassages, EndsOnEveryLatitude) {
    // Near the poles the Sun's altitude changes by its declination alone;
    // halving still ends the search with an instant in the half day.
    const Timestamp t = unix_time(2024, 3, 20, 12);
    const JulianDay transit = solar_transit_of_day(day_start(t, 0), 0);
    for (const double latitude : {-90.0, -89.999, -45.0, 0.0, 45.0, 89.999, 90.0}) {
        SCOPED_TRACE(latitude);
        const SolarPassages sun = solar_passages(transit, 0, latitude, SUNRISE_ALTITUDE_DEG);
        for (const std::optional<Timestamp>& passage : {sun.rising, sun.setting}) {
            if (passage) {
                EXPECT_LE(std::fabs(unix_to_julian_day(*passage) - transit), 0.5);
            }
        }
    }
}

}  // namespace
}  // namespace lunisol::calendar
