/*
 * Checks the moon's position for a Julian day at two depths: the intermediate terms of one worked
 * example, then the final right ascension, declination and distance. The example's date is shared
 * by both, so a failure in the final values can be traced to the first term that is off. Two more
 * tests cover what single dates cannot: the range of right ascension over a long run, and NaN
 * input.
 */
#include "calendar/moon_position.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace lunisol::calendar {
namespace {

// Meeus, Example 47.a: 1992 April 12, 0h TD.
constexpr JulianDay EXAMPLE_47A = 2448724.5;

// The later rows build on the earlier ones: lambda is L' plus sum l in millionths of a degree,
// 134.290182 - 1.127527 = 133.162655, and beta is sum b on the same scale. When several rows fail,
// start with the topmost.
TEST(MoonTerms, Example47aIntermediateValues) {
    const detail::MoonTerms terms = detail::moon_terms(EXAMPLE_47A);
    struct Case {
        const char* name;
        double actual;
        double expected;
        double tolerance;  // half a unit of the last digit given
    };
    const Case cases[] = {
        {"T", terms.t, -0.077221081451, 0.5e-12},
        {"L'", terms.mean_longitude_deg, 134.290182, 0.5e-6},
        {"D", terms.elongation_deg, 113.842304, 0.5e-6},
        {"M", terms.sun_anomaly_deg, 97.643514, 0.5e-6},
        {"M'", terms.moon_anomaly_deg, 5.150833, 0.5e-6},
        {"F", terms.latitude_argument_deg, 219.889721, 0.5e-6},
        {"E", terms.eccentricity, 1.000194, 0.5e-6},
        {"sum l", terms.sum_l, -1127527, 0.5},
        {"sum b", terms.sum_b, -3229126, 0.5},
        {"sum r", terms.sum_r, -16590875, 0.5},
        {"lambda", terms.longitude_deg, 133.162655, 0.5e-6},
        {"beta", terms.latitude_deg, -3.229126, 0.5e-6},
        {"Delta", terms.distance_km, 368409.68, 0.005},
        {"delta psi", terms.nutation_longitude_deg, 0.0046107, 0.5e-7},
        {"epsilon", terms.obliquity_deg, 23.4406350, 0.5e-7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.actual, c.expected, c.tolerance);
    }
}

TEST(MoonPosition, PublishedPositions) {
    struct Case {
        JulianDay jd;
        double right_ascension_deg, declination_deg, distance_km;
        // Half a unit of the last decimal given: six decimals for the worked example, four for the
        // other dates.
        double angle_tolerance;
        const char* why;
    };
    const Case cases[] = {
        {EXAMPLE_47A, 134.688470, 13.768366, 368409.68, 0.5e-6, "Meeus Example 47.a"},
        // 222.4437 degrees in [0, 360): reported on the negative side.
        {2451545.0, -137.5563, -10.8975, 402444.81, 0.5e-4, "J2000.0, T = 0"},
        {2448738.5, -40.7812, -11.9827, 403977.16, 0.5e-4, "two weeks after Example 47.a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const MoonPosition position = moon_position(c.jd);
        EXPECT_NEAR(position.right_ascension_deg, c.right_ascension_deg, c.angle_tolerance);
        EXPECT_NEAR(position.declination_deg, c.declination_deg, c.angle_tolerance);
        EXPECT_NEAR(position.distance_km, c.distance_km, 0.005);
    }
}

TEST(MoonPosition, RightAscensionStaysInItsRange) {
    // Hourly over two months: every right ascension in [-180, 180), and
    // consecutive values differ by little except across the seam.
    double previous = moon_position(2460400.5).right_ascension_deg;
    int seam_crossings = 0;
    // 60 days are about 2.2 turns of the moon, so the number of crossings depends on the starting
    // day as well as on the length of the run.
    for (int hour = 1; hour <= 24 * 60; ++hour) {
        const double alpha = moon_position(2460400.5 + hour / 24.0).right_ascension_deg;
        ASSERT_GE(alpha, -180.0);
        ASSERT_LT(alpha, 180.0);
        // Right ascension grows by well under a degree an hour, so it can fall only at the seam,
        // where the drop is 360 less that hour's motion.
        if (alpha < previous) {
            ++seam_crossings;
            EXPECT_GT(previous - alpha, 359.0) << "at hour " << hour;
        }
        previous = alpha;
    }
    // About two sidereal months.
    EXPECT_EQ(seam_crossings, 2);
}

// NaN equals nothing, itself included, so the fields need isnan rather than an equality check.
TEST(MoonPosition, NanInGivesNanInEveryField) {
    const MoonPosition position = moon_position(std::numeric_limits<double>::quiet_NaN());
    EXPECT_TRUE(std::isnan(position.right_ascension_deg));
    EXPECT_TRUE(std::isnan(position.declination_deg));
    EXPECT_TRUE(std::isnan(position.distance_km));
}

}  // namespace
}  // namespace lunisol::calendar
