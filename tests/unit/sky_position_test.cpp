// The sky at an instant: sidereal time, the Sun's place, the horizon and
// its refraction, the Moon's illumination, against Meeus' worked examples.
#include <gtest/gtest.h>

#include <cmath>

#include "calendar/horizontal.hpp"
#include "calendar/moon_illumination.hpp"
#include "calendar/moon_phase.hpp"
#include "calendar/moon_position.hpp"
#include "calendar/sidereal_time.hpp"
#include "calendar/sun_position.hpp"

namespace lunisol::calendar {
namespace {

// Degrees of a time of day in hours, minutes and seconds.
constexpr double hms_deg(double h, double m, double s) { return (h + m / 60 + s / 3600) * 15; }

TEST(SiderealTime, MeeusExamples) {
    struct Case {
        JulianDay jd_ut;
        double expected_deg;
        const char* what;
    };
    const Case cases[] = {
        // Example 12.a: 1987 April 10, 0h UT; the book's nutation has all its
        // terms, ours the eleven largest: 0.1 ms of time apart.
        {2446895.5, hms_deg(13, 10, 46.1351), "Example 12.a, 13h10m46.1351s"},
        // Example 13.b (and 12.b): 19h21m UT the same day.
        {2446896.30625, hms_deg(8, 34, 56.853), "Example 13.b, 8h34m56.853s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(apparent_sidereal_time_deg(c.jd_ut), c.expected_deg, 0.000005);
    }
}

TEST(SunPosition, MeeusExample25a) {
    // 1992 October 13.0 TD.
    const SunPosition sun = sun_position(2448908.5);
    EXPECT_NEAR(sun.right_ascension_deg, 198.38083, 0.000005);
    EXPECT_NEAR(sun.declination_deg, -7.78507, 0.000005);
    EXPECT_NEAR(sun.distance_au, 0.99766, 0.000005);
}

TEST(TopocentricHorizontal, MeeusExample13b) {
    // Venus from the US Naval Observatory at the hour angle the book finds,
    // 64.352133 degrees; a distance too great for any parallax. Meeus counts
    // the azimuth from the south.
    const double latitude = 38 + 55.0 / 60 + 17.0 / 3600;
    const Horizontal venus = topocentric_horizontal(347.3193375, -6.719892, 1e15, 347.3193375 + 64.352133, latitude);
    EXPECT_NEAR(venus.altitude_deg, 15.1249, 0.00005);
    EXPECT_NEAR(venus.azimuth_deg, 68.0337 + 180, 0.00005);
}

TEST(TopocentricHorizontal, TheMoonOnTheHorizonStandsItsParallaxLower) {
    const MoonPosition moon = moon_position(2448724.5);
    const double parallax_deg = std::asin(6378.14 / moon.distance_km) * 180 / 3.141592653589793;
    // Rising on the equator: the hour angle -90 degrees.
    const double sidereal = moon.right_ascension_deg + 90;
    const Horizontal far = topocentric_horizontal(moon.right_ascension_deg, moon.declination_deg, 1e15, sidereal, 0);
    const Horizontal seen =
        topocentric_horizontal(moon.right_ascension_deg, moon.declination_deg, moon.distance_km, sidereal, 0);
    EXPECT_NEAR(far.altitude_deg, 0, 1e-9);
    EXPECT_NEAR(far.altitude_deg - seen.altitude_deg, parallax_deg, 0.001);
}

TEST(Refraction, LiftsMostOnTheHorizonAndNothingAtZenithOrNadir) {
    struct Case {
        double altitude_deg;
        double expected_arcmin;
        double tolerance_arcmin;
        const char* what;
    };
    const Case cases[] = {
        {90, 0, 1e-6, "nothing at the zenith"},
        {45, 1.0146, 0.0001, "an arcminute at 45 degrees"},
        {0, 28.98, 0.01, "29' for a true altitude of 0"},
        // The centre at -34' true, as the standard altitudes take it, is
        // lifted to about the horizon.
        {-34.0 / 60, 34.36, 0.01, "34' at the rise-and-set altitude"},
        {-1, 38.80, 0.01, "the last altitude the formula holds for"},
        {-3, 38.80 / 2, 0.01, "tapered: half at -3"},
        {-5, 0, 0, "nothing from -5 down, where a body is given at its true altitude"},
        {-45.5, 0, 0, "nothing well below the horizon"},
        {-90, 0, 0, "nothing at the nadir"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(refraction_deg(c.altitude_deg) * 60, c.expected_arcmin, c.tolerance_arcmin);
    }
    // Continuous where the taper begins.
    EXPECT_NEAR(refraction_deg(-1 - 1e-9), refraction_deg(-1), 1e-9);
}

TEST(MoonIllumination, MeeusExample48a) {
    // 1992 April 12, 0h TD. The book takes the Sun from VSOP87, the library
    // from the series of lower accuracy.
    const Illumination moon = moon_illumination(2448724.5);
    EXPECT_NEAR(moon.phase_angle_deg, 69.0756, 0.001);
    EXPECT_NEAR(moon.illuminated_fraction, 0.6786, 0.0001);
}

TEST(LunationOf, TheNewMoonAtOrBeforeAndItsFullMoon) {
    const Timestamp new_moon = moon_phase_time(MoonPhase::NewMoon, 0);    // 2000-01-06T18:13:43Z
    const Timestamp full_moon = moon_phase_time(MoonPhase::FullMoon, 0.5);
    const Timestamp previous = moon_phase_time(MoonPhase::NewMoon, -1);
    struct Case {
        Timestamp t;
        Timestamp new_moon, full_moon;
        const char* what;
    };
    const Case cases[] = {
        {new_moon, new_moon, full_moon, "at the new moon itself"},
        {new_moon - 1, previous, moon_phase_time(MoonPhase::FullMoon, -0.5), "the second before"},
        {full_moon + 86400, new_moon, full_moon, "after the full moon: the same lunation"},
        {moon_phase_time(MoonPhase::NewMoon, 1) - 1, new_moon, full_moon, "the last second of the lunation"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Lunation lunation = lunation_of(c.t);
        EXPECT_EQ(lunation.new_moon, c.new_moon);
        EXPECT_EQ(lunation.full_moon, c.full_moon);
    }
}

}  // namespace
}  // namespace lunisol::calendar
