/*
 * Tests the instants of equinoxes and solstices, first as Unix time and once directly as a Julian
 * day in dynamical time. The instant passed in only selects a year, counted in Julian years from
 * J2000.0, and the event asked for is then found within that year. The tests therefore probe the
 * edges of such years as well as the values themselves. The last two share one instant in the
 * middle of 1619, where the earlier events of the year fail and the later ones succeed.
 */
#include "calendar/seasons.hpp"

#include <gtest/gtest.h>

#include "support/civil.hpp"
#include "support/fatal.hpp"

namespace lunisol::calendar {
namespace {

TEST(SeasonEventTime, Events2024FromAnyInstantOfTheYear) {
    struct Case {
        SeasonEvent event;
        Timestamp expected;
        const char* when;
    };
    const Case cases[] = {
        {SeasonEvent::MarchEquinox, 1710903993, "2024-03-20T03:06:33Z"},
        {SeasonEvent::JuneSolstice, 1718916653, "2024-06-20T20:50:53Z"},
        {SeasonEvent::SeptemberEquinox, 1727009021, "2024-09-22T12:43:41Z"},
        {SeasonEvent::DecemberSolstice, 1734772824, "2024-12-21T09:20:24Z"},
    };
    // The first second, the middle and the last second of 2024 as counted in
    // Julian years from J2000.0.
    const Timestamp instants[] = {
        test_support::unix_time(2024, 1, 1, 12),
        test_support::unix_time(2024, 7, 1),
        test_support::unix_time(2024, 12, 31, 17, 59, 59),
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        const Timestamp first = season_event_time(c.event, instants[0]);
        // One second of slack covers rounding to whole seconds; both values are small enough for a
        // double to hold exactly.
        EXPECT_NEAR(static_cast<double>(first), static_cast<double>(c.expected), 1);
        for (const Timestamp t : instants) {
            SCOPED_TRACE(t);
            // Exact equality, because t may only choose the year and must not leak into the
            // result.
            EXPECT_EQ(season_event_time(c.event, t), first);
        }
    }
}

// The tolerance is half a unit of the example's fifth decimal, about 0.43 s.
TEST(SeasonEventJde, MeeusWorkedExample) {
    // Meeus, Example 27.a: the June solstice of 1962, 1962 June 21 21h25m TD.
    EXPECT_NEAR(season_event_jde(SeasonEvent::JuneSolstice, 1962), 2437837.39245, 0.000005);
}

// A Julian year lasts 365.25 days, so the one opening at 2024-01-01T12:00 ends at
// 2024-12-31T18:00. An instant in the last six hours of December 2024 thus already yields the
// equinox of March 2025.
TEST(SeasonEventTime, YearChangesAtJulianYearBoundaries) {
    struct Case {
        Timestamp t;
        Timestamp expected_march_equinox;
        const char* why;
    };
    const Case cases[] = {
        {test_support::unix_time(2024, 1, 1, 11, 59, 59), 1679347484, "still 2023: 2023-03-20T21:24:44Z"},
        {test_support::unix_time(2024, 1, 1, 12), 1710903993, "opens 2024: 2024-03-20T03:06:33Z"},
        {test_support::unix_time(2024, 12, 31, 18), 1742461295, "opens 2025: 2025-03-20T09:01:35Z"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_NEAR(static_cast<double>(season_event_time(SeasonEvent::MarchEquinox, c.t)), static_cast<double>(c.expected_march_equinox), 1);
    }
}

// The Julian year 1619 runs from 1618-12-29T06:00:00Z to 1619-12-29T11:59:59Z.
constexpr Timestamp MID_1619 = test_support::unix_time(1619, 6, 29, 21);

TEST(SeasonEventTime, EventsBeforeMid1619AreFatal) {
    struct Case {
        SeasonEvent event;
        Timestamp t;
    };
    // Their decimal years lie below 1619.5, before delta T's first row.
    const Case cases[] = {
        {SeasonEvent::MarchEquinox, MID_1619},
        {SeasonEvent::JuneSolstice, MID_1619},
        // The last second of 1618: even its December solstice is too early.
        {SeasonEvent::DecemberSolstice, test_support::unix_time(1618, 12, 29, 5, 59, 59)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_EQ(test_support::fatal_message_of([&] { season_event_time(c.event, c.t); }),
                  "year too far back in time");
    }
}

TEST(SeasonEventTime, LateEventsOf1619Succeed) {
    // The same t is fatal for March and June, so the event's own date decides, not the instant
    // passed in.
    const Timestamp september = season_event_time(SeasonEvent::SeptemberEquinox, MID_1619);
    EXPECT_GE(september, test_support::unix_time(1619, 9, 22));
    EXPECT_LT(september, test_support::unix_time(1619, 9, 25));
    const Timestamp december = season_event_time(SeasonEvent::DecemberSolstice, MID_1619);
    EXPECT_GE(december, test_support::unix_time(1619, 12, 21));
    EXPECT_LT(december, test_support::unix_time(1619, 12, 23));
}

}  // namespace
}  // namespace lunisol::calendar
