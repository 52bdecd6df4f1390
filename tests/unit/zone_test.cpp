// Time zones of the system's database through the host's zone call: the
// offsets and abbreviations on both sides of daylight-saving changes in both
// hemispheres and of zones that changed their offset for good, local clock
// times read back to instants across a gap and an overlap, and the texts the
// programs show.
#include <gtest/gtest.h>

#include <string>

#include "calendar/civil.hpp"
#include "cli/zone.hpp"
#include "support/fatal.hpp"
#include "support/recording_host.hpp"

namespace lunisol::cli {
namespace {

using test_support::fatal_message_of;

Zone open_or_fail(const char* name) {
    std::optional<Zone> zone = Zone::open(name);
    if (!zone) ADD_FAILURE() << "no zone " << name;
    return zone ? std::move(*zone) : Zone();
}

// Instants of the changes, in UTC as the zones' rules give them.
constexpr Timestamp BERLIN_SPRING_2027 = 1806195600;  // 2027-03-28T01:00:00Z, 02:00 CET to 03:00 CEST
constexpr Timestamp BERLIN_AUTUMN_2027 = 1824944400;  // 2027-10-31T01:00:00Z, 03:00 CEST to 02:00 CET
constexpr Timestamp SYDNEY_AUTUMN_2027 = 1806768000;  // 2027-04-03T16:00:00Z, 03:00 AEDT to 02:00 AEST
constexpr Timestamp SYDNEY_SPRING_2027 = 1822492800;  // 2027-10-02T16:00:00Z, 02:00 AEST to 03:00 AEDT
constexpr Timestamp NEW_YORK_SPRING_2027 = 1805007600;  // 2027-03-14T07:00:00Z
constexpr Timestamp SAMOA_DATE_LINE = 1325239200;     // 2011-12-30T10:00:00Z: Samoa skips 30 December
constexpr Timestamp MOSCOW_2014 = 1414274400;         // 2014-10-25T22:00:00Z: MSK from +4 back to +3

TEST(ZoneClock, OffsetsOnBothSidesOfEachChange) {
    struct Case {
        const char* zone;
        Timestamp instant;
        std::int32_t offset;
        const char* abbreviation;
        bool daylight;
    };
    const Case cases[] = {
        {"Europe/Berlin", BERLIN_SPRING_2027 - 1, 3600, "CET", false},
        {"Europe/Berlin", BERLIN_SPRING_2027, 7200, "CEST", true},
        {"Europe/Berlin", BERLIN_AUTUMN_2027 - 1, 7200, "CEST", true},
        {"Europe/Berlin", BERLIN_AUTUMN_2027, 3600, "CET", false},
        // The southern hemisphere keeps summer time over the year's turn.
        {"Australia/Sydney", SYDNEY_AUTUMN_2027 - 1, 39600, "AEDT", true},
        {"Australia/Sydney", SYDNEY_AUTUMN_2027, 36000, "AEST", false},
        {"Australia/Sydney", SYDNEY_SPRING_2027 - 1, 36000, "AEST", false},
        {"Australia/Sydney", SYDNEY_SPRING_2027, 39600, "AEDT", true},
        {"America/New_York", NEW_YORK_SPRING_2027 - 1, -18000, "EST", false},
        {"America/New_York", NEW_YORK_SPRING_2027, -14400, "EDT", true},
        // Offsets changed for good: Samoa crossed the date line, Moscow went
        // back from +4 all year to +3, Sao Paulo dropped summer time in 2019.
        {"Pacific/Apia", SAMOA_DATE_LINE - 1, -36000, "-10", true},
        {"Pacific/Apia", SAMOA_DATE_LINE, 50400, "+14", true},
        {"Europe/Moscow", MOSCOW_2014 - 1, 14400, "MSK", false},
        {"Europe/Moscow", MOSCOW_2014, 10800, "MSK", false},
        {"America/Sao_Paulo", 1516017600, -7200, "-02", true},   // 2018-01-15T12:00Z
        {"America/Sao_Paulo", 1579089600, -10800, "-03", false},  // 2020-01-15T12:00Z
        // Before standard time: the local mean time of the city.
        {"Europe/Berlin", -2840140800, 3208, "LMT", false},  // 1880-01-01T00:00Z
        {"Asia/Kathmandu", 1799323200, 20700, "+0545", false},
        {"UTC", 1799323200, 0, "UTC", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " at " + std::to_string(c.instant));
        const ClockReading reading = open_or_fail(c.zone).at(c.instant);
        EXPECT_EQ(reading.offset_seconds, c.offset);
        EXPECT_EQ(std::string_view(reading.abbreviation), c.abbreviation);
        EXPECT_EQ(reading.daylight, c.daylight);
    }
}

TEST(ZoneClock, NamesOutsideTheDatabaseAreNoZone) {
    const char* refused[] = {
        "Europe/Berln",          // not in the database
        "europe/berlin",         // the database's names keep their case
        "../../../etc/passwd",   // out of its directory
        "Europe/../Europe/Berlin",
        "/usr/share/zoneinfo/Europe/Berlin",
        "Europe//Berlin",
        "Europe/Berlin/",
        "zone1970.tab",          // a file of the database that is no zone
        "Europe",                // a directory
        "Europe/Berlin\n",
    };
    for (const char* name : refused) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(Zone::open(name));
    }
}

TEST(ZoneClock, ClockTimesReadBackToTheirInstants) {
    struct Case {
        const char* zone;
        const char* clock;  // the face of the clock, read as UTC
        std::optional<Timestamp> instant;
        Timestamp jump;
    };
    const Case cases[] = {
        {"Europe/Berlin", "2027-01-07T12:00Z", 1799319600, 0},
        {"Europe/Berlin", "2027-07-01T02:00Z", 1814400000, 0},
        // Clocks set forward: 02:30 never shows; the jump is at 01:00Z.
        {"Europe/Berlin", "2027-03-28T02:30Z", std::nullopt, BERLIN_SPRING_2027},
        {"Europe/Berlin", "2027-03-28T01:59:59Z", BERLIN_SPRING_2027 - 1, 0},
        {"Europe/Berlin", "2027-03-28T03:00Z", BERLIN_SPRING_2027, 0},
        // Clocks set back: 02:30 shows twice; the first time, in CEST.
        {"Europe/Berlin", "2027-10-31T02:30Z", 1824942600, 0},
        {"Australia/Sydney", "2027-10-03T02:30Z", std::nullopt, SYDNEY_SPRING_2027},
        {"Australia/Sydney", "2027-04-04T02:30Z", SYDNEY_AUTUMN_2027 - 1800, 0},
        // A whole day that Samoa's clocks skipped.
        {"Pacific/Apia", "2011-12-30T12:00Z", std::nullopt, SAMOA_DATE_LINE},
        {"Pacific/Apia", "2011-12-31T00:00Z", SAMOA_DATE_LINE, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + c.clock);
        const Zone zone = open_or_fail(c.zone);
        const ClockInstant found = instant_on_clock(zone, *calendar::read_iso8601(c.clock));
        EXPECT_EQ(found.instant, c.instant);
        if (!c.instant) {
            EXPECT_EQ(found.jump, c.jump);
        }
    }
}

TEST(ZoneClock, TextsOfAClock) {
    struct Case {
        const char* zone;
        Timestamp instant;
        const char* iso;
        const char* shown;
    };
    const Case cases[] = {
        {"Europe/Berlin", 1799323200, "2027-01-07T13:00:00+01:00", "2027-01-07 13:00:00 CET"},
        {"America/New_York", 1799323200, "2027-01-07T07:00:00-05:00", "2027-01-07 07:00:00 EST"},
        {"America/St_Johns", 1799323200, "2027-01-07T08:30:00-03:30", "2027-01-07 08:30:00 NST"},
        {"Asia/Kathmandu", 1799323200, "2027-01-07T17:45:00+05:45", "2027-01-07 17:45:00 +0545"},
        {"Pacific/Kiritimati", 1799323200, "2027-01-08T02:00:00+14:00", "2027-01-08 02:00:00 +14"},
        {"Europe/Berlin", -2840140800, "1880-01-01T00:53:28+00:53:28", "1880-01-01 00:53:28 LMT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.iso);
        const ClockReading reading = open_or_fail(c.zone).at(c.instant);
        EXPECT_EQ(std::string_view(local_iso_text(reading)), c.iso);
        EXPECT_EQ(std::string_view(clock_text(reading, ClockParts::DateAndSeconds)), c.shown);
    }
    const ClockReading berlin = open_or_fail("Europe/Berlin").at(1799323200);
    EXPECT_EQ(std::string_view(clock_text(berlin, ClockParts::DateAndMinutes)), "2027-01-07 13:00 CET");
    EXPECT_EQ(std::string_view(clock_text(berlin, ClockParts::Minutes)), "13:00 CET");
    // 23:30 CET is the same local date; 00:30 CET the next.
    const Zone zone = open_or_fail("Europe/Berlin");
    EXPECT_EQ(local_days_between(berlin, zone.at(1799361000)), 0);   // 2027-01-07T22:30Z
    EXPECT_EQ(local_days_between(berlin, zone.at(1799364600)), 1);   // 2027-01-07T23:30Z
    EXPECT_EQ(local_days_between(berlin, zone.at(1799276400)), 0);   // 2027-01-06T23:00Z, midnight CET
    EXPECT_EQ(local_days_between(berlin, zone.at(1799276399)), -1);  // a second before
}

TEST(ZoneClock, InstantsWithoutAnOffsetAreReadOnTheClock) {
    test_support::reset_host_record();
    const Zone berlin = open_or_fail("Europe/Berlin");
    struct Case {
        const char* text;
        Timestamp instant;
    };
    const Case cases[] = {
        {"2027-01-07 12:00", 1799319600},        // on the zone's clock: 11:00Z
        {"2027-01-07T12:00:30", 1799319630},
        {"2027-01-07T12:00Z", 1799323200},       // in UTC as written
        {"2027-01-07T12:00+03:00", 1799312400},  // at its own offset
        {"1799323200", 1799323200},              // seconds are no clock time
        {"@1799323200", 1799323200},
        // A date alone stays the observer's local mean noon.
        {"2027-01-07", *read_instant("2027-01-07", 13.4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(read_zoned_instant_or_fatal(c.text, 13.4, {}, berlin), c.instant);
    }
    EXPECT_EQ(fatal_message_of([&] {
                  read_zoned_instant_or_fatal("2027-03-28 02:30", 13.4, {}, berlin);
              }),
              "\"2027-03-28 02:30\" is not a time on the clocks of Europe/Berlin, which went from 2027-03-28 "
              "02:00 CET to 2027-03-28 03:00 CEST");
    const Zone apia = open_or_fail("Pacific/Apia");
    EXPECT_EQ(fatal_message_of([&] {
                  read_zoned_instant_or_fatal("2011-12-30T12:00", 13.4, {}, apia);
              }),
              "\"2011-12-30T12:00\" is not a time on the clocks of Pacific/Apia, which went from 2011-12-30 "
              "00:00 -10 to 2011-12-31 00:00 +14");
}

TEST(ZoneOrFatal, NamesPlacesAndUnknownNames) {
    EXPECT_EQ(zone_or_fatal("Europe/Berlin").name(), "Europe/Berlin");
    EXPECT_EQ(zone_or_fatal("America/Indiana/Indianapolis").name(), "America/Indiana/Indianapolis");
    EXPECT_EQ(zone_or_fatal("Etc/GMT+5").name(), "Etc/GMT+5");  // in the database, in no table
    EXPECT_EQ(zone_or_fatal("new york").name(), "America/New_York");  // a place stands for its zone
    EXPECT_EQ(fatal_message_of([] { zone_or_fatal("Europe/Berln"); })
                  .rfind("no time zone \"Europe/Berln\" in /usr/share/zoneinfo; nearest: Europe/Berlin, ", 0),
              0u);
}

}  // namespace
}  // namespace lunisol::cli
