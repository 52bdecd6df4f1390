// The lunisol program, run as a process: bytes on both outputs and the exit code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/expect_run.hpp"
#include "support/run_program.hpp"

namespace {

using test_support::expect_run;
using test_support::run_program;

const std::string FATAL = "\x1b[91mError:\x1b[m An exception occured\n";
const std::string USAGE = "Usage: lunisol [OPTION]... <longitude> [<timestamp>]\n";
const std::string HELP = USAGE +
                         "Prints the lunisol date and time of day of an instant, a Unix timestamp or\n"
                         "now, for an observer at the longitude (degrees east, -180 to 180).\n"
                         "\n"
                         "  --help     print this help and exit\n"
                         "  --version  print the version and exit\n";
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

TEST(LunisolProgram, BadArgumentsAndInstantsOutOfRange) {
    const std::vector<std::vector<std::string>> cases = {
        {"abc"},               // longitude not a number
        {"abc", "0"},
        {" "},                 // a blank
        {""},                  // empty
        {"0", "abc"},          // timestamp not a number
        {"0", " "},
        {"0", ""},
        {"0", "-20000000000"}, // 1336, before the oldest epoch
        {"0", "-inf"},
        {"0", "inf"},          // beyond the year 3000
        {"0", "1e300"},
        {"0", "32535216000"},  // 3001-01-01T00:00:00Z
        {"abc", "abc"},        // the longitude fails first
        // Longitudes that are no place on Earth.
        {"nan", "1700000000"},
        {"inf", "1700000000"},
        {"-inf", "1700000000"},
        {"540", "1700000000"},
        {"180.000001", "0"},
        {"-180.5", "0"},
        {"1e3"},               // also when the clock tells the time
    };
    for (const auto& arguments : cases) {
        expect_run("lunisol", arguments, "", FATAL, 130);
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
         {std::vector<std::string>{"10"}, std::vector<std::string>{"10", "100", "x"}}) {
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
}

}  // namespace
