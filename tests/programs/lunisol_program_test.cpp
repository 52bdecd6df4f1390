// The lunisol program, run as a process: bytes on both outputs and the exit code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/expect_run.hpp"
#include "support/program_sweep.hpp"
#include "support/run_program.hpp"

namespace {

using test_support::expect_run;
using test_support::run_program;

const std::string FATAL = "\x1b[91mError:\x1b[m An exception occured\n";
const std::string USAGE = "Usage: lunisol [OPTION]... <longitude> [<timestamp>]\n";
const std::string HELP = USAGE +
                         "  or:  lunisol --instant [OPTION]... <longitude> <date> [<time>]\n"
                         "Prints the lunisol date and time of day of an instant, a Unix timestamp or\n"
                         "now, for an observer at the longitude (degrees east, -180 to 180); with\n"
                         "--instant, the first instant of a date written as lunisol writes it.\n"
                         "An instant is Unix seconds, @SECONDS, now, or ISO 8601 such as 2027-01-07,\n"
                         "2027-01-07T12:00Z or 2027-01-07T13:00+01:00.\n"
                         "\n"
                         "Examples:\n"
                         "  lunisol 13.4 now                      the date and time in Berlin\n"
                         "  lunisol 13.4 2027-01-07T12:00+01:00   the date of an instant in ISO 8601\n"
                         "  lunisol --instant 13.4 0127-00-00     when year 127 begins in Berlin\n"
                         "  lunisol --solar 13.4 now              the date in solar months\n"
                         "  lunisol --format=%d.%m.%h%y 13.4 now  the date through a format\n"
                         "  lunisol --json 13.4 now               the date as a JSON document\n"
                         "\n"
                         "  --instant        print the first instant of a date (and time): seconds and UTC\n"
                         "  --solar          count solar months, bounded by equinoxes and solstices\n"
                         "  --format=FORMAT  write the date through FORMAT (%h %y %u %m %s %d %c %b %x)\n"
                         "  --json           print one JSON document instead of the line\n"
                         "  --help           print this help and exit\n"
                         "  --version        print the version and exit\n";
const std::string VERSION = "lunisol " LUNISOL_VERSION "\n";

TEST(LunisolProgram, PrintsTheDateOfAnInstant) {
    struct Case {
        std::vector<std::string> arguments;
        std::string out;
    };
    const Case cases[] = {
        {{"13.4", "1700000000"}, "0123-11-01 97:39\n"},
        {{"0", "-2208988800"}, "-0001-11-28 99:74\n"},
        {{"13.4", "-10000000000"}, "-0247-01-12 28:61\n"},
        {{"0", "0"}, "0069-11-22 99:75\n"},
        {{"-74", "1766358000"}, "0125-12-02 75:40\n"},  // the thirteenth month of 125
        {{"180", "1700000000"}, "0123-11-02 43:66\n"},   // the ends of the longitudes
        {{"-180", "1700000000"}, "0123-11-02 43:67\n"},
        {{"--x", "13.4", "--", "1700000000"}, "0123-11-01 97:39\n"},  // options anywhere, unknown ones ignored
    };
    for (const Case& c : cases) {
        expect_run("lunisol", c.arguments, c.out, "", 0);
    }
}

// A line without a longitude fails: `d=$(lunisol $LON)` with LON empty must
// not pass for a date.
TEST(LunisolProgram, UsageOnStandardErrorWithoutALongitude) {
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{}, std::vector<std::string>{"--ephem"}, std::vector<std::string>{"--", "--13.4"}}) {
        expect_run("lunisol", arguments, "", USAGE, 130);
    }
}

// --help and --version answer wherever they stand and whatever else the line
// holds; the first of them on the line is the one answered.
TEST(LunisolProgram, HelpAndVersion) {
    struct Case {
        std::vector<std::string> arguments;
        const std::string& out;
    };
    const Case cases[] = {
        {{"--help"}, HELP},
        {{"--version"}, VERSION},
        {{"13.4", "1700000000", "--help"}, HELP},
        {{"abc", "--version"}, VERSION},  // before the longitude is read
        {{"--version", "--help"}, VERSION},
        {{"--help", "--version"}, HELP},
    };
    for (const Case& c : cases) {
        expect_run("lunisol", c.arguments, c.out, "", 0);
    }
}

// Texts that read as the same timestamp print the same line.
TEST(LunisolProgram, TimestampTextsAreTruncatedDoubles) {
    struct Case {
        std::vector<std::string> given;
        std::vector<std::string> same_as;
    };
    const Case cases[] = {
        {{"0", "-1.9"}, {"0", "-1"}},
        {{"0", "1.5e9"}, {"0", "1500000000"}},
        {{"0", "nan"}, {"0", "0"}},
        {{"+12.5", "1e3"}, {"12.5", "1000"}},
        {{"0", "1700000000.999"}, {"0", "1700000000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given[0] + " " + c.given[1]);
        const auto given = run_program("lunisol", c.given);
        const auto expected = run_program("lunisol", c.same_as);
        EXPECT_EQ(given.exit_code, 0);
        EXPECT_EQ(given.out, expected.out);
        EXPECT_EQ(given.out.size(), 17u);
    }
}

// Every way of writing an instant names the same second; plain seconds stay
// decimal numbers.
TEST(LunisolProgram, InstantsAsPeopleWriteThem) {
    const std::vector<std::string> same_as_1700000000 = {
        "@1700000000", "@1.7e9", "2023-11-14T22:13:20Z", "2023-11-14T23:13:20+01:00", "2023-11-14 17:13:20-0500",
        "2023-11-14t22:13:20.75z",
    };
    for (const std::string& instant : same_as_1700000000) {
        expect_run("lunisol", {"13.4", instant}, "0123-11-01 97:39\n", "", 0);
    }
    // A date alone is its midnight UTC.
    expect_run("lunisol", {"13.4", "2027-01-07"}, run_program("lunisol", {"13.4", "1799280000"}).out, "", 0);
    for (const std::string bad : {"@", "@2027-01-07", "2023-02-29", "1622-12-31", "3001-01-01", "Now", "yesterday",
                                  "2027-01-07T24:00", "2027-01-07Z"}) {
        test_support::expect_fatal_run("lunisol", {"13.4", bad}, "Could not parse timestamp");
    }
}

// --solar writes the solar month; --format any template, in solar months
// when it holds %s or --solar is given, so that %m and %s then agree.
TEST(LunisolProgram, SolarMonthsAndFormats) {
    struct Case {
        std::vector<std::string> arguments;
        std::string out;
    };
    const Case cases[] = {
        {{"--solar", "13.4", "1700000000"}, "0123-03-52 97:39\n"},
        {{"--format=%h%y-%s-%d %c:%b", "13.4", "1700000000"}, "0123-03-52 97:39\n"},
        {{"--format=%d.%m.%h%y", "13.4", "1700000000"}, "01.11.0123\n"},
        {{"--format=%m %s", "13.4", "1700000000"}, "03 03\n"},
        {{"--solar", "--format=%m", "13.4", "1700000000"}, "03\n"},
        {{"--format=%h%u %x", "13.4", "1700000000"}, "0053 1700000000\n"},
        {{"--format=%h%u", "--solar", "13.4", "1700000000"}, "0053\n"},
        {{"--format=%%y %q", "13.4", "1700000000"}, "%23 %q\n"},
        {{"--format=", "13.4", "1700000000"}, "\n"},
        {{"--format=-%y", "0", "-2208988800"}, "--01\n"},  // one sign for the whole text
        {{"--format=%m", "--format=%d", "13.4", "1700000000"}, "01\n"},  // the last one counts
    };
    for (const Case& c : cases) {
        expect_run("lunisol", c.arguments, c.out, "", 0);
    }
}

// From a date to its first instant, and to the first instant of a time of
// day on it; the time in the date's argument or in one of its own.
TEST(LunisolProgram, InstantOfADate) {
    struct Case {
        std::vector<std::string> arguments;
        std::string out;
    };
    const Case cases[] = {
        {{"--instant", "13.4", "0127-00-00"}, "1799277154 2027-01-06T23:12:34Z\n"},
        {{"13.4", "--instant", "0127-03-00 50:00"}, "1807096116 2027-04-07T11:08:36Z\n"},
        {{"13.4", "0127-03-00", "50:00", "--instant"}, "1807096116 2027-04-07T11:08:36Z\n"},
        {{"--instant", "0", "-0001-11-28"}, "-2209075008 1899-12-31T00:03:12Z\n"},
        {{"--instant", "--solar", "13.4", "0123-03-52"}, "1699915838 2023-11-13T22:50:38Z\n"},
        {{"--instant", "0", "-0277-00-00"}, "-10950249334 1623-01-01T00:04:26Z\n"},  // the first day placed
    };
    for (const Case& c : cases) {
        expect_run("lunisol", c.arguments, c.out, "", 0);
    }
    // The instant printed reads back as the date at 00:00, or at that time.
    expect_run("lunisol", {"13.4", "1807096116"}, "0127-03-00 50:00\n", "", 0);
}

TEST(LunisolProgram, InstantOfADateThatIsNotWritten) {
    const auto unreadable = [](const std::string& text) {
        return "\"" + text + "\" is not a date such as 0127-03-00 or 0127-03-00 50:00";
    };
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    const Case cases[] = {
        // day 30 of a month of 30 days
        {{"--instant", "13.4", "0123-11-30"}, "the calendar never writes 0123-11-30 at longitude 13.4"},
        // a month the year does not have
        {{"--instant", "13.4", "0124-13-00"}, "the calendar never writes 0124-13-00 at longitude 13.4"},
        // solar years have four months
        {{"--instant", "13.4", "0123-12-00", "--solar"},
         "the calendar never writes 0123-12-00 in solar months at longitude 13.4"},
        {{"--instant", "0", "-0278-11-00"}, "the calendar never writes -0278-11-00 at longitude 0"},  // before 1623
        {{"--instant", "0", "1100-12-20"}, "the calendar never writes 1100-12-20 at longitude 0"},    // after 3000
        {{"--instant", "13.4", "0127-03-00 50:00:00"}, unreadable("0127-03-00 50:00:00")},
        {{"--instant", "13.4", "127-03-00"}, unreadable("127-03-00")},  // four digits for the year at least
        {{"--instant", "13.4", "0127-3-00"}, unreadable("0127-3-00")},
        {{"--instant", "13.4", "-0000-03-00"}, unreadable("-0000-03-00")},  // year 0 has no sign
        {{"--instant", "13.4", "0127-03-00T50:00"}, unreadable("0127-03-00T50:00")},
        {{"--instant", "13.4", "0127-03-00  50:00"}, unreadable("0127-03-00  50:00")},
        {{"--instant", "13.4", "0127-03-00", "5000"}, unreadable("0127-03-00 5000")},
        {{"--instant", "13.4", "0127-03-00", "50:00", "x"}, "more arguments than a date and a time"},
        // an instant is no lunisol date
        {{"--instant", "13.4", "2027-01-07T00:00Z"}, unreadable("2027-01-07T00:00Z")},
        {{"--instant", "540", "0127-03-00"}, "longitude outside [-180, 180]"},
    };
    for (const Case& c : cases) {
        test_support::expect_fatal_run("lunisol", c.arguments, c.message);
    }
    // Without a date, the usage.
    expect_run("lunisol", {"--instant", "13.4"}, "", USAGE, 130);
}

TEST(LunisolProgram, BadArgumentsAndInstantsOutOfRange) {
    const std::string longitude = "Could not parse longitude";
    const std::string timestamp = "Could not parse timestamp";
    const std::string no_place = "longitude outside [-180, 180]";
    const auto too_early = [](const char* instant) {
        return "instant " + std::string(instant) + " lies before the first one placed at this longitude, -10950249334";
    };
    const auto too_late = [](const char* instant) {
        return "instant " + std::string(instant) + " lies after the last one placed, 32535215999 (3000-12-31T23:59:59Z)";
    };
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    const Case cases[] = {
        {{"abc"}, longitude},               // not a number
        {{"abc", "0"}, longitude},
        {{" "}, longitude},                 // a blank
        {{""}, longitude},                  // empty
        {{"0", "abc"}, timestamp},          // not a number
        {{"0", " "}, timestamp},
        {{"0", ""}, timestamp},
        {{"0", "-20000000000"}, too_early("-20000000000")},  // 1336, before the oldest epoch
        {{"0", "-inf"}, too_early("-9223372036854775808")},
        {{"0", "inf"}, too_late("9223372036854775807")},     // beyond the year 3000
        {{"0", "1e300"}, too_late("9223372036854775807")},
        {{"0", "32535216000"}, too_late("32535216000")},     // 3001-01-01T00:00:00Z
        {{"abc", "abc"}, longitude},        // the longitude fails first
        // Longitudes that are no place on Earth.
        {{"nan", "1700000000"}, no_place},
        {{"inf", "1700000000"}, no_place},
        {{"-inf", "1700000000"}, no_place},
        {{"540", "1700000000"}, no_place},
        {{"180.000001", "0"}, no_place},
        {{"-180.5", "0"}, no_place},
        {{"1e3"}, no_place},                // also when the clock tells the time
    };
    for (const Case& c : cases) {
        test_support::expect_fatal_run("lunisol", c.arguments, c.message);
    }
}

TEST(LunisolProgram, LastInstantOfTheRange) {
    const auto run = run_program("lunisol", {"0", "32535215999"});
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.out.substr(0, 8), "1100-12-");
}

// Without a timestamp, or with more than one argument after the longitude,
// the clock tells the time: the line is today's.
TEST(LunisolProgram, ReadsTheClockOtherwise) {
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"10"}, std::vector<std::string>{"10", "100", "x"},
          std::vector<std::string>{"10", "now"}}) {
        SCOPED_TRACE(testing::PrintToString(arguments));
        // The time of day moves on every 8.64 s: try again on a change.
        bool matched = false;
        for (int attempt = 0; attempt < 3 && !matched; ++attempt) {
            const std::string now = std::to_string(time(nullptr));
            const auto run = run_program("lunisol", arguments);
            const auto expected = run_program("lunisol", {"10", now});
            EXPECT_EQ(run.exit_code, 0);
            matched = run.out == expected.out;
        }
        EXPECT_TRUE(matched);
    }
}

TEST(LunisolProgram, FullOutputIsAFatalError) {
    // /dev/full refuses every write: the date is lost, so the run must fail.
    const auto run = test_support::run_program_to("lunisol", {"0", "0"}, "/dev/full");
    EXPECT_EQ(run.err, FATAL);
    EXPECT_EQ(run.exit_code, 130);
    test_support::reset_host_record();
    test_support::host_record().fail_writes = true;
    EXPECT_EQ(test_support::run_main({"lunisol", "0", "0"}).message, "could not write to standard output");
}

}  // namespace
