#include "calendar/moon_phase.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "support/civil.hpp"
#include "support/fatal.hpp"

namespace lunisol::calendar {
namespace {

TEST(MoonPhaseTime, ExactInstants) {
    struct Case {
        MoonPhase phase;
        double k;
        Timestamp expected;
        const char* when;
    };
    const Case cases[] = {
        {MoonPhase::NewMoon, -283, 225085015, "1977-02-18 03:36:55 UT, delta T 47.53 s"},
        {MoonPhase::NewMoon, 0, 947182423, "2000-01-06 18:13:43 UT, delta T 63.67 s"},
        {MoonPhase::FirstQuarterMoon, 0.25, 947856847, "2000-01-14 13:34:07 UT"},
        {MoonPhase::FullMoon, 0.5, 948429625, "2000-01-21 04:40:25 UT"},
        {MoonPhase::LastQuarterMoon, 0.75, 949046208, "2000-01-28 07:56:48 UT"},
        {MoonPhase::NewMoon, 300, 1712600451, "2024-04-08 18:20:51 UT, quadratic delta T"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        EXPECT_EQ(moon_phase_time(c.phase, c.k), c.expected);
    }
}

TEST(MoonPhaseJde, MeeusWorkedValues) {
    // Meeus, Example 49.a: 1977 February 18, 3h37m42s TD.
    EXPECT_NEAR(moon_phase_jde(MoonPhase::NewMoon, -283), 2443192.65118, 0.000005);
    // The first last quarter of 2044, 2044 January 21.
    EXPECT_NEAR(moon_phase_jde(MoonPhase::LastQuarterMoon, 544.75), 2467636.49186, 0.000005);
}

TEST(MoonPhaseJde, QuartersDifferByTwiceTheQuarterCorrection) {
    // The quarters share their periodic terms and differ only in the sign of
    // W, which stays within 0.00306 +- 0.00070 days: the first quarter is
    // always the later of the two.
    for (const double k : {-283.25, 0.25, 544.75, 1000.5}) {
        SCOPED_TRACE(k);
        const double difference =
            moon_phase_jde(MoonPhase::FirstQuarterMoon, k) - moon_phase_jde(MoonPhase::LastQuarterMoon, k);
        EXPECT_GE(difference, 2 * 0.00236);
        EXPECT_LE(difference, 2 * 0.00376);
    }
}

TEST(NextNewMoon, StrictlyAfter) {
    struct Case {
        Timestamp t;
        Timestamp expected;
        const char* why;
    };
    const Case cases[] = {
        {947182422, 947182423, "one second before the new moon of 2000-01-06"},
        {947182423, 949755800, "exactly at it: the next one, 2000-02-05 13:03:20 UT"},
        {0, 592527, "the Unix epoch: 1970-01-07 20:35:27 UT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(next_new_moon(c.t), c.expected);
    }
}

// The lunation number of a new moon instant, from the mean synodic month.
double lunation_of(Timestamp new_moon) {
    return std::round((unix_to_julian_day(new_moon) - 2451550.09766) / 29.530588861);
}

TEST(NextNewMoon, FirstNewMoonAfterAnyInstantFrom1623To3000) {
    const Timestamp start = test_support::unix_time(1623, 1, 3, 21, 20);
    const Timestamp end = test_support::unix_time(3000, 1, 1);
    // About 3.3 days, so the samples fall at every phase of the lunation.
    const Timestamp step = 287321;
    for (Timestamp t = start; t < end; t += step) {
        const Timestamp next = next_new_moon(t);
        const double k = lunation_of(next);
        ASSERT_GT(next, t) << "t = " << t;
        ASSERT_EQ(moon_phase_time(MoonPhase::NewMoon, k), next) << "t = " << t;
        ASSERT_LE(moon_phase_time(MoonPhase::NewMoon, k - 1), t) << "t = " << t << ": a new moon was skipped";
        ASSERT_EQ(next_new_moon(next - 1), next) << "t = " << t;
    }
}

TEST(NextNewMoon, ConsecutiveNewMoonsOneLunationApart) {
    Timestamp previous = next_new_moon(test_support::unix_time(1623, 1, 3, 21, 20));
    while (previous < test_support::unix_time(3000, 1, 1)) {
        const Timestamp next = next_new_moon(previous);
        const double days = static_cast<double>(next - previous) / 86400;
        ASSERT_GE(days, 29.2) << "after " << previous;
        ASSERT_LE(days, 29.9) << "after " << previous;
        previous = next;
    }
}

TEST(MoonPhaseTime, BeforeDeltaTIsFatal) {
    // k = -4800 is a new moon of 1612, before delta T's first year.
    EXPECT_EQ(test_support::fatal_message_of([] { moon_phase_time(MoonPhase::NewMoon, -4800); }),
              "year too far back in time");
}

}  // namespace
}  // namespace lunisol::calendar
