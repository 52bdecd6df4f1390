// Places and time zones on the programs' command lines, run as processes:
// a city for the coordinates, --tz, the clock times beside lunigrid's box,
// on lunisol's line and in the JSON instants, clock times read in the zone,
// and the failures when a name or the database is missing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/run_program.hpp"

namespace {

using test_support::ProgramRun;
using test_support::run_program;

const std::string FATAL = "\x1b[91mError:\x1b[m An exception occured\n";

void expect_output(const std::string& program, const std::vector<std::string>& arguments, const std::string& out,
                   const std::vector<std::string>& variables = {}) {
    SCOPED_TRACE(program + " " + testing::PrintToString(arguments));
    const ProgramRun run = run_program(program, arguments, variables);
    EXPECT_EQ(run.out, out);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.exit_code, 0);
}

void expect_fatal(const std::string& program, const std::vector<std::string>& arguments, const std::string& reason,
                  const std::vector<std::string>& variables = {}) {
    SCOPED_TRACE(program + " " + testing::PrintToString(arguments));
    const ProgramRun run = run_program(program, arguments, variables);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, FATAL + program + ": " + reason + "\n");
    EXPECT_EQ(run.exit_code, 130);
}

// Berlin from the table (+5230+01322), a date and a time on its clock, every
// time of the box beside it in CET.
TEST(PlacesAndZones, LunigridAtAPlaceOnItsClock) {
    const std::string box =
        "\n"
        "  +-------------------------+\n"
        "  | Date         0127-00-00 | \n"
        "  +-------------------------+\n"
        "  | So Me Ve Te Ma Ju Sa Lu |\n"
        "  | 00 01 02 03 04 05 06    |\n"
        "  | 07 08 09 10 11 12 13 14 |\n"
        "  | 15 16 17 18 19 20 21    |\n"
        "  | 22 23 24 25 26 27 28 29 |\n"
        "  +-------------------------+\n"
        "  | Time              53:28 | 2027-01-07 13:00 CET\n"
        "  +-------------------------+\n"
        "  | Sunrise           33:55 | 08:15 CET\n"
        "  | Moonrise          34:51 | 08:29 CET\n"
        "  | Moonset           63:52 | 15:27 CET\n"
        "  | Sunset            66:44 | 16:09 CET\n"
        "  | New Moon          88:31 | 21:24 CET\n"
        "  +-------------------------+\n"
        "  | Astro dawn        24:80 | 06:09 CET\n"
        "  | Nautical dawn     27:67 | 06:51 CET\n"
        "  | Civil dawn        30:70 | 07:34 CET\n"
        "  | Solar noon        50:00 | 12:12 CET\n"
        "  | Civil dusk        69:31 | 16:50 CET\n"
        "  | Nautical dusk     72:34 | 17:34 CET\n"
        "  | Astro dusk        75:21 | 18:15 CET\n"
        "  +-------------------------+\n"
        "  | Sun altitude       14.5 | \n"
        "  | Sun azimuth       191.3 | \n"
        "  | Moon altitude       9.6 | \n"
        "  | Moon azimuth      194.2 | \n"
        "  | Moon lit    0.2% waning | \n"
        "  | Moon age      29.5 days | \n"
        "  | Phase angle       175.0 | \n"
        "  +-------------------------+\n"
        "  | Next month   2027-02-06 | \n"
        "  |             @1801869634 | 2027-02-06 00:20 CET\n"
        "  | Next year    2027-12-27 | \n"
        "  |             @1829862447 | 2027-12-27 00:07 CET\n"
        "  +-------------------------+\n";
    expect_output("lunigrid", {"--color=never", "--ephem", "--sky", "--next", "Berlin", "2027-01-07", "13:00"}, box);
    // The same place by --place, in both forms, and by the zone's name; the
    // place's clock and --tz of its zone are one.
    expect_output("lunigrid", {"--color=never", "--ephem", "--sky", "--next", "--place=Berlin", "2027-01-07", "13:00"}, box);
    expect_output("lunigrid", {"--color=never", "--ephem", "--sky", "--next", "--place", "europe/berlin", "2027-01-07 13:00"}, box);
    expect_output("lunigrid", {"--color=never", "--ephem", "--sky", "--next", "--tz", "Europe/Berlin", "Berlin",
                                "2027-01-07T12:00Z"}, box);
}

// The day Sydney's clocks go back: the time line before the change in AEDT,
// the events after it in AEST.
TEST(PlacesAndZones, LunigridAcrossTheSouthernChange) {
    expect_output("lunigrid", {"--color=never", "--tz", "Australia/Sydney", "--ephem", "-33.87", "151.21", "2027-04-03T15:00Z"},
                  "\n"
                  "  +-------------------------+\n"
                  "  | Date         0127-02-27 | \n"
                  "  +-------------------------+\n"
                  "  | So Me Ve Te Ma Ju Sa Lu |\n"
                  "  | 00 01 02 03 04 05 06    |\n"
                  "  | 07 08 09 10 11 12 13 14 |\n"
                  "  | 15 16 17 18 19 20 21    |\n"
                  "  | 22 23 24 25 26 27 28 29 |\n"
                  "  +-------------------------+\n"
                  "  | Time              04:29 | 2027-04-04 02:00 AEDT\n"
                  "  +-------------------------+\n"
                  "  | Moonrise-1        13:33 | 03:10 AEST\n"
                  "  | Sunrise           25:75 | 06:09 AEST\n"
                  "  | Moonset           67:42 | 16:09 AEST\n"
                  "  | Sunset            74:24 | 17:47 AEST\n"
                  "  +-------------------------+\n");
}

// Madrid keeps a clock two hours ahead of its solar time in summer, so its
// solar day runs past the clock's midnight: a time on the next local date
// than the time line's is marked +1.
TEST(PlacesAndZones, EventsOnTheNextLocalDate) {
    struct Case {
        const char* date;
        std::string line;
    };
    const Case cases[] = {
        {"2027-07-11", "  | Moonset           98:08 | 01:52 CEST +1\n"},
        {"2027-07-13", "  | Moonset           00:25 | 02:24 CEST\n"},  // the same date as the time line
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        const ProgramRun run = run_program("lunigrid", {"--color=never", "--ephem", "Madrid", c.date, "23:30"});
        EXPECT_EQ(run.exit_code, 0);
        EXPECT_NE(run.out.find("  | Time              88:1"), std::string::npos);
        EXPECT_NE(run.out.find(c.line), std::string::npos) << run.out;
    }
}

TEST(PlacesAndZones, LunisolLinesOnAZonesClock) {
    struct Case {
        std::vector<std::string> arguments;
        std::string out;
        std::vector<std::string> variables;
    };
    const Case cases[] = {
        {{"Tokyo", "2027-01-07T12:00Z"}, "0126-11-29 88:38 2027-01-07 21:00:00 JST\n", {}},
        {{"--place", "Tokyo", "2027-01-07T12:00Z"}, "0126-11-29 88:38 2027-01-07 21:00:00 JST\n", {}},
        // A date and a time without an offset are on the zone's clock: 11:00Z.
        {{"--tz", "Europe/Berlin", "13.4", "2027-01-07", "12:00"}, "0127-00-00 49:12 2027-01-07 12:00:00 CET\n", {}},
        {{"13.4", "2027-01-07T11:00Z"}, "0127-00-00 49:12\n", {}},
        // Clocks set back: 02:30 is the first of the two, still in CEST.
        {{"--tz=Europe/Berlin", "13.4", "2026-10-25 02:30"}, "0126-09-15 06:91 2026-10-25 02:30:00 CEST\n", {}},
        {{"--tz", "America/New_York", "--instant", "13.4", "0127-00-00"},
         "1799277154 2027-01-06T23:12:34Z 2027-01-06 18:12:34 EST\n", {}},
        // A format of one's own is the whole line.
        {{"--tz", "Asia/Tokyo", "--format=%d", "13.4", "2027-01-07T12:00Z"}, "00\n", {}},
        // local: TZ, with or without its colon.
        {{"--tz", "local", "82.5", "@0"}, "0069-11-23 22:67 1970-01-01 05:30:00 IST\n", {"TZ=Asia/Kolkata"}},
        {{"--tz", "local", "82.5", "@0"}, "0069-11-23 22:67 1970-01-01 05:30:00 IST\n", {"TZ=:Asia/Kolkata"}},
        {{"--tz", "local", "13.4", "1780000000"}, "0126-04-12 89:09 2026-05-28 16:26:40 EDT\n", {"TZ=EST5EDT"}},
    };
    for (const Case& c : cases) expect_output("lunisol", c.arguments, c.out, c.variables);
}

TEST(PlacesAndZones, EveryJsonInstantGainsItsLocalTime) {
    expect_output("lunisol", {"--json", "--tz", "Europe/Berlin", "13.4", "2027-01-07T12:00Z"},
                  "{\n"
                  "  \"longitude\": 13.4,\n"
                  "  \"month_kind\": \"lunar\",\n"
                  "  \"instant\": {\"unix\": 1799323200, \"utc\": \"2027-01-07T12:00:00Z\", \"local\": \"2027-01-07T13:00:00+01:00\", \"zone\": \"Europe/Berlin\", \"abbreviation\": \"CET\"},\n"
                  "  \"date\": {\n"
                  "    \"year\": 127,\n"
                  "    \"year_since_1970\": 57,\n"
                  "    \"month\": 0,\n"
                  "    \"day\": 0,\n"
                  "    \"text\": \"0127-00-00\"\n"
                  "  },\n"
                  "  \"time\": {\"ten_thousandths\": 5329, \"text\": \"53:29\"},\n"
                  "  \"text\": \"0127-00-00 53:29\",\n"
                  "  \"gregorian_date\": \"2027-01-07\",\n"
                  "  \"day_start\": {\"unix\": 1799277154, \"utc\": \"2027-01-06T23:12:34Z\", \"local\": \"2027-01-07T00:12:34+01:00\", \"zone\": \"Europe/Berlin\", \"abbreviation\": \"CET\"},\n"
                  "  \"next_day_start\": {\"unix\": 1799363580, \"utc\": \"2027-01-07T23:13:00Z\", \"local\": \"2027-01-08T00:13:00+01:00\", \"zone\": \"Europe/Berlin\", \"abbreviation\": \"CET\"},\n"
                  "  \"month_start\": {\"unix\": 1799277154, \"utc\": \"2027-01-06T23:12:34Z\", \"local\": \"2027-01-07T00:12:34+01:00\", \"zone\": \"Europe/Berlin\", \"abbreviation\": \"CET\"},\n"
                  "  \"days_in_month\": 30,\n"
                  "  \"year_start\": {\"unix\": 1799277154, \"utc\": \"2027-01-06T23:12:34Z\", \"local\": \"2027-01-07T00:12:34+01:00\", \"zone\": \"Europe/Berlin\", \"abbreviation\": \"CET\"}\n"
                  "}\n");
}

// lunical at a place is lunical at the place's longitude (Reykjavik,
// -2151 in zone.tab, is -21.85 degrees).
TEST(PlacesAndZones, LunicalAtAPlace) {
    const auto without_stamp = [](std::string text) {
        for (std::size_t from; (from = text.find("DTSTAMP:")) != std::string::npos;) {
            text.erase(from, text.find("\r\n", from) + 2 - from);
        }
        return text;
    };
    const ProgramRun place = run_program("lunical", {"--place", "Reykjavik", "2027-01-01", "2027-03-01"});
    const ProgramRun numbers = run_program("lunical", {"-21.85", "2027-01-01", "2027-03-01"});
    EXPECT_EQ(place.exit_code, 0);
    EXPECT_NE(place.out.find("BEGIN:VEVENT"), std::string::npos);
    EXPECT_EQ(without_stamp(place.out), without_stamp(numbers.out));
}

TEST(PlacesAndZones, FailuresSayWhatIsMissing) {
    const std::filesystem::path scratch = std::filesystem::temp_directory_path() / "places_zones_program_test";
    std::filesystem::create_directories(scratch);
    const std::string tzdir = "TZDIR=" + scratch.string();
    expect_fatal("lunigrid", {"Berlin"}, "place \"Berlin\": cannot read " + scratch.string() +
                 "/zone1970.tab (TZDIR names the database's directory)", {tzdir});
    expect_fatal("lunisol", {"--place=Berlin", "0"}, "place \"Berlin\": no time-zone database at " + scratch.string() +
                 "/none (TZDIR names the database's directory)", {tzdir + "/none"});
    expect_fatal("lunisol", {"--tz", "Europe/Berlin", "13.4", "0"}, "no time zone \"Europe/Berlin\" in " + scratch.string(),
                 {tzdir});
    std::filesystem::remove_all(scratch);
    // A TZ that names nothing the C library reads would be UTC without a word.
    expect_fatal("lunisol", {"--tz", "local", "13.4", "0"},
                 "TZ \"Foo/Bar\" is neither a time zone in /usr/share/zoneinfo nor a rule such as EST5EDT",
                 {"TZ=Foo/Bar"});
    expect_fatal("lunisol", {"--tz", "Europe/Berlin", "13.4", "2027-03-28T02:30"},
                 "\"2027-03-28T02:30\" is not a time on the clocks of Europe/Berlin, which went from 2027-03-28 02:00 "
                 "CET to 2027-03-28 03:00 CEST");
    // An unknown name lists the nearest; the table decides which.
    const ProgramRun unknown = run_program("lunigrid", {"Berln", "2027-01-07"});
    EXPECT_EQ(unknown.out, "");
    EXPECT_EQ(unknown.exit_code, 130);
    EXPECT_EQ(unknown.err.rfind(FATAL + "lunigrid: place \"Berln\" is not in /usr/share/zoneinfo/zone1970.tab; nearest: "
                                "Europe/Berlin, ", 0), 0u);
}

}  // namespace
