#include "calendar/nutation.hpp"

#include <gtest/gtest.h>

namespace lunisol::calendar {
namespace {

TEST(Nutation, PublishedValues) {
    struct Case {
        double t;  // Julian centuries since J2000.0, TT
        double longitude_arcsec;
        double obliquity_arcsec;
        double tolerance_arcsec;
        const char* what;
    };
    const Case cases[] = {
        // At J2000.0 the arguments are their constant terms; given to 0.01".
        {0.0, -13.91, -5.77, 0.005, "J2000.0"},
        // Meeus example 22.a, 1987 April 10 0h TD (JDE 2446895.5). Meeus sums
        // the full 63-term table; the eleven largest terms leave out terms of
        // up to about 0.01" each, so the sums agree to a few hundredths.
        // The negative T also exercises the reduction of negative arguments.
        {-0.127296372348, -3.788, 9.443, 0.05, "Meeus example 22.a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Nutation result = nutation(c.t);
        EXPECT_NEAR(result.longitude_deg * 3600, c.longitude_arcsec, c.tolerance_arcsec);
        EXPECT_NEAR(result.obliquity_deg * 3600, c.obliquity_arcsec, c.tolerance_arcsec);
    }
}

TEST(Nutation, DegreesAtJ2000) {
    // The same instant in the unit of the result, to the digits given.
    const Nutation result = nutation(0.0);
    EXPECT_NEAR(result.longitude_deg, -0.003865, 0.0000005);
    EXPECT_NEAR(result.obliquity_deg, -0.001603, 0.0000005);
}

}  // namespace
}  // namespace lunisol::calendar
