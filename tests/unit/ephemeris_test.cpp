#include "calendar/ephemeris.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "calendar/lunisol.hpp"
#include "calendar/moon_transit.hpp"
#include "calendar/sun_transit.hpp"
#include "support/fatal.hpp"

namespace lunisol::calendar {
namespace {

std::map<Timestamp, std::string> events_of(Timestamp t, double longitude, double latitude) {
    std::map<Timestamp, std::string> plain;
    for (const auto& [instant, kind] : day_events(t, longitude, latitude)) {
        plain[instant] = std::string(event_kind_name(kind));
    }
    return plain;
}

int count_label(const std::map<Timestamp, std::string>& events, const std::string& label) {
    int count = 0;
    for (const auto& [instant, text] : events) count += text == label;
    return count;
}

TEST(DayEvents, SydneyOnTheDayOfAnEclipse) {
    // 2024-04-08T00:00Z at Sydney: the local day began 2024-04-07T13:xx UT,
    // so the moonrise of the UT day lies after it and the one found from the
    // day before is listed.
    const std::map<Timestamp, std::string> expected = {
        {1712517038, "moonrise_previous_day"}, {1712520760, "sunrise"}, {1712534400, "current"},
        {1712560796, "moonset"},    {1712562065, "sunset"},
    };
    EXPECT_EQ(events_of(1712534400, 151.21, -33.87), expected);
}

TEST(DayEvents, SeasonEventsAndPhasesStrictlyInsideTheDay) {
    // The day of the March equinox (2024-03-20T03:06:33Z) at Greenwich holds
    // one equinox; the other three season events found from its start lie
    // after its end.
    const auto equinox_day = events_of(1710936000, 0.0, 51.48);
    EXPECT_EQ(count_label(equinox_day, "equinox"), 1);
    EXPECT_EQ(equinox_day.at(1710903993), "equinox");
    EXPECT_EQ(count_label(equinox_day, "solstice"), 0);

    // The new moon of 2024-04-08T18:20:51Z, in the Greenwich day that holds it.
    const auto new_moon_day = events_of(1712577600, 0.0, 51.48);
    EXPECT_EQ(new_moon_day.at(1712600451), "new_moon");
}

TEST(DayEvents, MoonriseFromTheNextDaysComputation) {
    // West of Greenwich the UT day of the moonrise starts before the local
    // solar day: the rise found for t lies before the day, the one found for
    // t + 1 day inside it.
    const Timestamp t = 1704067200;  // 2024-01-01T00:00Z
    const auto events = events_of(t, -150.0, 20.0);
    EXPECT_EQ(events.at(1704095564), "moonrise_next_day");
    EXPECT_EQ(lunar_event_time(LunarEvent::Moonrise, t + 86400, -150.0, 20.0), 1704095564);
    EXPECT_EQ(count_label(events, "moonrise"), 0);
}

TEST(DayEvents, DaysWithoutSomeEvents) {
    // About once a month the Moon rises on no local day at all.
    const auto no_moonrise = events_of(1704326400, -150.0, 20.0);  // 2024-01-04
    EXPECT_EQ(count_label(no_moonrise, "moonrise") + count_label(no_moonrise, "moonrise_next_day") +
                  count_label(no_moonrise, "moonrise_previous_day"),
              0);
    EXPECT_EQ(count_label(no_moonrise, "current"), 1);

    // Midsummer at latitude 80: the Sun neither rises nor sets.
    const auto midsummer = events_of(1718884800, 15.0, 80.0);  // 2024-06-20T12:00Z
    EXPECT_EQ(count_label(midsummer, "sunrise"), 0);
    EXPECT_EQ(count_label(midsummer, "sunset"), 0);
    EXPECT_EQ(count_label(midsummer, "current"), 1);
}

TEST(DayEvents, ALaterEventOnTheSameSecondReplacesCurrent) {
    const Timestamp sunrise = *solar_event_time(SolarEvent::Sunrise, 1712534400, 151.21, -33.87);
    const auto events = events_of(sunrise, 151.21, -33.87);
    EXPECT_EQ(events.at(sunrise), "sunrise");
    EXPECT_EQ(count_label(events, "current"), 0);
}

// Within minutes of a solar midnight an instant can lie on another local mean
// date than the calendar's day that holds it; its events are still those of
// that day, the same as for any other instant of the day.
TEST(DayEvents, AnInstantNearMidnightListsTheDayOfItsDate) {
    struct Case {
        Timestamp t;
        double longitude;
        const char* why;
    };
    const Case cases[] = {
        {1707696300, 0.0, "2024-02-12T00:05Z: the day's midnight comes at 00:14, after it"},
        {1730418600, 0.0, "2024-10-31T23:50Z: the day began at 23:43, its mean date is still the 31st"},
        {1730418600 - 400, 0.0, "the last seconds of the day before"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const Timestamp start = day_start(c.t, c.longitude);
        auto near_midnight = events_of(c.t, c.longitude, 51.48);
        auto at_noon = events_of(start + 43200, c.longitude, 51.48);
        near_midnight.erase(c.t);
        at_noon.erase(start + 43200);
        EXPECT_EQ(near_midnight, at_noon);
        EXPECT_FALSE(near_midnight.empty());
    }
}

TEST(DayEvents, BeforeDeltaTIsKnown) {
    EXPECT_EQ(test_support::fatal_message_of([] { day_events(-11100000000, 0.0, 51.48); }),
              "year too far back in time");
}

}  // namespace
}  // namespace lunisol::calendar
