/*
 * Checks the calendar's time-scale arithmetic: delta T in seconds for a decimal year, its use in
 * turning terrestrial into universal time, and conversions among Unix seconds, Julian days,
 * centuries and decimal years. Expected values are literals or the polynomial evaluated again
 * here.
 */
#include "calendar/delta_time.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "support/fatal.hpp"

namespace lunisol::calendar {
namespace {

TEST(DeltaT, TableRowsAndQuadratic) {
    struct Case {
        double year;
        double expected;
        double tolerance;
        const char* why;
    };
    const Case cases[] = {
        {1619.5, 0, 0, "rounds to 1620: first row"},
        {1900.0, -3.04, 0.01, "negative around 1900"},
        {2012.999999, 67.14, 0.01, "table branch just below 2013"},
        {2013.0, 66.91, 0.01, "quadratic from 2013 on"},
        {2015.0, 67.62, 0.0, "quadratic at its origin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        if (c.year == 1619.5) {
            // The first row's polynomial at u = (1619.5 - 2000) / 100 + 3.67.
            const double u = (1619.5 - 2000) / 100 + 3.67;
            const double u2 = u * u;
            // EXPECT_EQ compares doubles exactly, so the grouping of the powers matters: another
            // order of multiplication may round differently in the last bit. Here u is -3.805 +
            // 3.67, about -0.135.
            EXPECT_EQ(delta_t(1619.5), 76.541 + -253.532 * u + 695.901 * u2 + -1256.982 * (u * u2) + 627.152 * (u2 * u2));
        } else {
            // A tolerance of 0.0, as for 2015, demands the exact value.
            EXPECT_NEAR(delta_t(c.year), c.expected, c.tolerance);
        }
    }
}

TEST(DeltaT, RowChosenByRoundedYear) {
    // 1672.5 rounds to 1673 and takes the second row, evaluated at the exact year.
    const double u = (1672.5 - 2000) / 100 + 3.12;
    const double u2 = u * u;
    EXPECT_EQ(delta_t(1672.5), 10.872 + -40.744 * u + 236.89 * u2 + -351.537 * (u * u2) + 36.612 * (u2 * u2));
}

TEST(DeltaT, BeforeTheTableIsFatal) {
    // The first value is the largest double below 1619.5, so it would round to 1619, a year before
    // the first row. NaN must end in the same error.
    for (const double year : {std::nextafter(1619.5, 0.0), std::numeric_limits<double>::quiet_NaN()}) {
        SCOPED_TRACE(year);
        EXPECT_EQ(test_support::fatal_message_of([&] { delta_t(year); }), "year too far back in time");
    }
}

TEST(TerrestrialToUniversal, FloorsDeltaT) {
    // Around 1900 delta T is about -3.04 s: floored to -4, so 4 s are added.
    const Timestamp t1900 = -2208988800;
    // Makes sure the value has a fraction below -3, where flooring and truncation part: truncation
    // would add only 3 s.
    EXPECT_LT(delta_t(decimal_year(t1900)), -3.0);
    EXPECT_EQ(terrestrial_to_universal(t1900), t1900 + 4);
    // 2000-01-06 18:14:46 TT: delta T 63.67 s floored to 63.
    EXPECT_EQ(terrestrial_to_universal(947182486), 947182423);
}

// 1/256 day is 337.5 s, and a power of two keeps the Julian day exact in a double. The negative
// half catches rounding by floor(x + 0.5), which would give -337.
TEST(JulianDayToUnix, RoundsHalvesAwayFromZeroAndSaturates) {
    struct Case {
        double jd;
        Timestamp expected;
    };
    const Case cases[] = {
        {2440587.5, 0},
        {2440587.5 + 1.0 / 256, 338},  // exactly 337.5 s
        {2440587.5 - 1.0 / 256, -338},
        {std::numeric_limits<double>::quiet_NaN(), 0},
        {1e300, std::numeric_limits<Timestamp>::max()},
        {-1e300, std::numeric_limits<Timestamp>::min()},
        {std::numeric_limits<double>::infinity(), std::numeric_limits<Timestamp>::max()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.jd);
        EXPECT_EQ(julian_day_to_unix(c.jd), c.expected);
    }
}

TEST(TimeScales, Conversions) {
    EXPECT_EQ(unix_to_julian_day(0), 2440587.5);
    // 946728000 / 86400 = 10957.5 days, added to 2440587.5.
    EXPECT_EQ(unix_to_julian_day(946728000), 2451545.0);
    EXPECT_EQ(julian_centuries(2451545.0 + 36525), 1.0);
    EXPECT_EQ(decimal_year(0), 1970.0);
    // 31557600 s is 365.25 days, the length of one year on this scale.
    EXPECT_EQ(decimal_year(31557600), 1971.0);
}

}  // namespace
}  // namespace lunisol::calendar
