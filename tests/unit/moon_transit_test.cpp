#include "calendar/moon_transit.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <limits>
#include <optional>
#include <vector>

#include "calendar/moon_position.hpp"
#include "support/civil.hpp"
#include "support/fatal.hpp"

namespace lunisol::calendar {
namespace {

constexpr Timestamp APRIL_8_2024 = test_support::unix_time(2024, 4, 8);
constexpr Timestamp APRIL_15_2024 = test_support::unix_time(2024, 4, 15);  // declination near +27.7

TEST(LunarEventTime, RisingAndSettingInstants) {
    struct Case {
        LunarEvent event;
        Timestamp t;
        double longitude_deg, latitude_deg;
        Timestamp expected;
        const char* why;
    };
    const Case cases[] = {
        // The UT day starting at D0 = 2460408.5, not the local day: the
        // setting comes before the rising.
        {LunarEvent::Moonset, APRIL_8_2024, 151.21, -33.87, 1712560796, "Sydney, 07:19:56 UT"},
        {LunarEvent::Moonrise, APRIL_8_2024, 151.21, -33.87, 1712607745, "Sydney, 20:22:25 UT"},
        {LunarEvent::Moonrise, APRIL_8_2024, 0, 51.4769, 1712553286, "Greenwich, 05:14:46 UT"},
        {LunarEvent::Moonset, APRIL_8_2024, 0, 51.4769, 1712601468, "Greenwich, 18:37:48 UT"},
        // The correction step carries the result into the next day.
        {LunarEvent::Moonset, APRIL_8_2024, 0, 85, 1712622342, "latitude 85, 2024-04-09 00:25:42 UT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(lunar_event_time(c.event, c.t, c.longitude_deg, c.latitude_deg), std::optional<Timestamp>(c.expected));
    }
}

TEST(LunarEventTime, AbsentWhenTheMoonDoesNotCrossTheHorizon) {
    struct Case {
        double latitude_deg;
        bool present;
        const char* why;
    };
    const Case cases[] = {
        {70, false, "the Moon never sets"},
        {-70, false, "the Moon never rises"},
        {60, true, "both events happen"},
        {90, false, "cos(latitude) near zero"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        for (const LunarEvent event : {LunarEvent::Moonrise, LunarEvent::Moonset}) {
            EXPECT_EQ(lunar_event_time(event, APRIL_15_2024, 0, c.latitude_deg).has_value(), c.present);
        }
    }
}

TEST(LunarEventTime, IteratedToTheSky) {
    // The one-step instants above against astronomy-engine 2.1.19 (the
    // upper limb through 34' of refraction), one step being 5 s to 4 min off.
    struct Case {
        LunarEvent event;
        double longitude_deg, latitude_deg;
        double sky;
    };
    const Case cases[] = {
        {LunarEvent::Moonset, 151.21, -33.87, 1712560801.0},   // one step 1712560796
        {LunarEvent::Moonrise, 151.21, -33.87, 1712607866.9},  // one step 1712607745
        {LunarEvent::Moonrise, 0, 51.4769, 1712553279.7},      // one step 1712553286
        {LunarEvent::Moonset, 0, 51.4769, 1712601686.7},       // one step 1712601468
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sky);
        const std::optional<Timestamp> iterated =
            lunar_event_time(c.event, APRIL_8_2024, c.longitude_deg, c.latitude_deg, RiseSet::Precise);
        ASSERT_TRUE(iterated);
        EXPECT_NEAR(static_cast<double>(*iterated), c.sky, 5);
    }
}

TEST(LunarEventTime, IteratedFindsCrossingsTheEstimateMisses) {
    // At 65 north on 2024-01-12 the Moon's declination at 0h keeps it below
    // its altitude all day, but it rises at 11:52:47 and sets at 14:49:48
    // (astronomy-engine 2.1.19, the upper limb through 34').
    struct Case {
        LunarEvent event;
        Timestamp sky;
    };
    const Case cases[] = {{LunarEvent::Moonrise, 1705060367}, {LunarEvent::Moonset, 1705070988}};
    const Timestamp t = test_support::unix_time(2024, 1, 12, 12);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sky);
        EXPECT_FALSE(lunar_event_time(c.event, t, 0, 65));
        const std::optional<Timestamp> iterated = lunar_event_time(c.event, t, 0, 65, RiseSet::Precise);
        ASSERT_TRUE(iterated);
        EXPECT_NEAR(static_cast<double>(*iterated), static_cast<double>(c.sky), 10);
    }
}

TEST(LunarEventTime, IteratedAbsentWithoutACrossing) {
    struct Case {
        double latitude_deg;
        const char* why;
    };
    const Case cases[] = {
        {70, "the Moon never sets"},
        {-70, "the Moon never rises"},
        {90, "the pole"},
        {std::numeric_limits<double>::quiet_NaN(), "no latitude"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        for (const LunarEvent event : {LunarEvent::Moonrise, LunarEvent::Moonset}) {
            EXPECT_FALSE(lunar_event_time(event, APRIL_15_2024, 0, c.latitude_deg, RiseSet::Precise));
        }
    }
}

TEST(LunarEventTime, AnyNonZeroSelectorIsTheSetting) {
    EXPECT_EQ(lunar_event_time(static_cast<LunarEvent>(7), APRIL_8_2024, 0, 51.4769),
              std::optional<Timestamp>(1712601468));
}

TEST(LunarEventTime, NonFiniteInputs) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // A NaN latitude fails the absence test and carries through to 0.
    for (const LunarEvent event : {LunarEvent::Moonrise, LunarEvent::Moonset}) {
        EXPECT_EQ(lunar_event_time(event, APRIL_8_2024, 0, nan), std::optional<Timestamp>(0));
    }
    // A NaN longitude carries through the same way. An infinite one makes the
    // day NaN or infinite and every position NaN; the seam loops must still
    // end.
    for (const double longitude : {nan, inf, -inf}) {
        SCOPED_TRACE(longitude);
        EXPECT_EQ(lunar_event_time(LunarEvent::Moonrise, APRIL_8_2024, longitude, 51.4769),
                  std::optional<Timestamp>(0));
    }
}

TEST(LunarEventTime, SmoothAcrossTheRightAscensionSeam) {
    // On the equator the Moon rises every 24 h plus 35 to 65 minutes. A day
    // whose three right ascensions straddle +-180 degrees interpolates
    // nonsense unless they are unwrapped, putting the rising hours off.
    constexpr Timestamp first_day = test_support::unix_time(2024, 4, 1);
    constexpr int days = 60;
    int seam_days = 0;
    std::optional<Timestamp> previous;
    for (int k = 0; k < days; ++k) {
        const Timestamp t = first_day + Timestamp{k} * 86400;
        const JulianDay d0 = unix_to_julian_day(t);
        const double alpha1 = moon_position(d0 - 1).right_ascension_deg;
        const double alpha2 = moon_position(d0).right_ascension_deg;
        const double alpha3 = moon_position(d0 + 1).right_ascension_deg;
        if (alpha2 < alpha1 || alpha3 < alpha2) {
            ++seam_days;
        }
        const std::optional<Timestamp> rise = lunar_event_time(LunarEvent::Moonrise, t, 0, 0);
        ASSERT_TRUE(rise.has_value());
        if (previous) {
            const Timestamp step = *rise - *previous;
            // A correction past midnight finds the same rising again from the
            // next day, within a minute; otherwise the rising is one day and
            // its delay later, or only the delay when it crossed midnight.
            if (step > 120) {
                const Timestamp delay = step % 86400;
                EXPECT_GE(delay, 30 * 60) << "day " << k;
                EXPECT_LE(delay, 70 * 60) << "day " << k;
            }
        }
        previous = rise;
    }
    // Two seam crossings, each seen by two days.
    EXPECT_EQ(seam_days, 4);
}

// Every crossing of a calendar day, against the crossings of the same
// altitude that tests/tools/sky_accuracy.js finds with astronomy-engine 2.1.19
// (the Moon's centre from the centre of the Earth, the library's delta T);
// where the Moon only grazes the horizon its altitude changes slowly, and
// the series' arcseconds are seconds of time.
TEST(LunarCrossings, EveryCrossingOfTheDay) {
    struct Seen {
        LunarEvent event;
        double instant;
    };
    struct Case {
        Timestamp from, to;
        double longitude_deg, latitude_deg;
        std::vector<Seen> seen;
        double within_s;
        const char* why;
    };
    const Case cases[] = {
        {1673397356, 1673483779, -7.0266, -72,
         {{LunarEvent::Moonrise, 1673398960.5}, {LunarEvent::Moonset, 1673419890.4},
          {LunarEvent::Moonrise, 1673482735.6}},
         3, "two moonrises in one calendar day"},
        // Up from 18:33:31 to 18:39:50 UT, between two hourly samples: only
        // the highest altitude found between them shows it.
        {1754093177, 1754179572, 0, 66.5,
         {{LunarEvent::Moonrise, 1754159211.0}, {LunarEvent::Moonset, 1754159589.8}},
         6, "up for six minutes"},
        {1677752050, 1677838438, -150.5, -64,
         {{LunarEvent::Moonrise, 1677826999.4}, {LunarEvent::Moonset, 1677828851.5}},
         3, "up for half an hour"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const LunarCrossings found = lunar_crossings(c.from, c.to, c.longitude_deg, c.latitude_deg);
        ASSERT_EQ(found.count, static_cast<int>(c.seen.size()));
        for (std::size_t i = 0; i < c.seen.size(); ++i) {
            EXPECT_EQ(found.crossing[i].event, c.seen[i].event) << i;
            EXPECT_NEAR(static_cast<double>(found.crossing[i].instant), c.seen[i].instant, c.within_s) << i;
        }
    }
}

TEST(LunarCrossings, NoneForAWindowThatIsNoDay) {
    struct Case {
        Timestamp from, to;
        double longitude_deg, latitude_deg;
        const char* why;
    };
    constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {APRIL_8_2024, APRIL_8_2024 - 1, 0, 51.4769, "reversed"},
        {APRIL_8_2024, APRIL_8_2024 + 4 * 86400, 0, 51.4769, "longer than three days"},
        {APRIL_8_2024, APRIL_8_2024 + 86400, NaN, 51.4769, "no longitude"},
        {APRIL_8_2024, APRIL_8_2024 + 86400, 0, NaN, "no latitude"},
        {std::numeric_limits<Timestamp>::min(), std::numeric_limits<Timestamp>::max(), 0, 0, "the whole range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(lunar_crossings(c.from, c.to, c.longitude_deg, c.latitude_deg).count, 0);
    }
    // The same day, well formed, has its rise and set.
    EXPECT_EQ(lunar_crossings(APRIL_8_2024, APRIL_8_2024 + 86400, 0, 51.4769).count, 2);
}

TEST(LunarEventTime, NoCrossingIsAbsentEvenBeforeDeltaTTable) {
    // Absence is decided before delta T is asked for the year.
    EXPECT_EQ(lunar_event_time(LunarEvent::Moonrise, -11100000000, 0, 90), std::nullopt);
}

TEST(LunarEventTime, BeforeDeltaTTableIsFatal) {
    // About 1618.3: on the equator the Moon crosses the horizon every day, so
    // delta T is reached and refuses the year.
    EXPECT_EQ(test_support::fatal_message_of([] { lunar_event_time(LunarEvent::Moonrise, -11100000000, 0, 0); }),
              "year too far back in time");
}

}  // namespace
}  // namespace lunisol::calendar
