// The lunigrid program, run as a process: bytes on both outputs and the exit
// code.
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "support/run_program.hpp"

namespace {

using test_support::run_program;

const std::string FATAL = "\x1b[91mError:\x1b[m An exception occured\n";
const std::string USAGE = "Usage: lunigrid <latitude> <longitude> [<timestamp>]\n";
const std::string RED = "\x1b[91m";
const std::string RESET = "\x1b[0m";

const std::string LUNAR_BORDER = "  +-------------------------+\n";
const std::string LUNAR_HEADER = "  | So Me Ve Te Ma Ju Sa Lu |\n";
const std::string SOLAR_BORDER = "  +-------------------------------+\n";

std::string lit(const std::string& text) { return RED + text + RESET; }

// The box at latitude 52.5, longitude 13.4 for 1700000000 (2023-11-14), as an
// independent computation lays it out.
const std::string BOX_1700000000 =
    "\n" + LUNAR_BORDER +
    "  | Date         " + lit("0123-11-01") + " | \n" + LUNAR_BORDER + LUNAR_HEADER +
    "  | 00 " + lit("01") + " 02 03 04 05 06    |\n"
    "  | 07 08 09 10 11 12 13 14 |\n"
    "  | 15 16 17 18 19 20 21    |\n"
    "  | 22 23 24 25 26 27 28 29 |\n" + LUNAR_BORDER +
    "  | Time              " + lit("97:39") + " | \n" + LUNAR_BORDER;

void expect_output(const std::vector<std::string>& arguments, const std::string& out) {
    SCOPED_TRACE(testing::PrintToString(arguments));
    const auto run = run_program("lunigrid", arguments);
    EXPECT_EQ(run.out, out);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.exit_code, 0);
}

TEST(LunigridProgram, LunarMonthBoxes) {
    struct Case {
        std::string timestamp;
        std::string date, rows, time;
        const char* why;
    };
    const Case cases[] = {
        {"1699913600", "  | Date         " + lit("0123-11-00") + " | \n",
         "  | " + lit("00") + " 01 02 03 04 05 06    |\n"
         "  | 07 08 09 10 11 12 13 14 |\n"
         "  | 15 16 17 18 19 20 21    |\n"
         "  | 22 23 24 25 26 27 28 29 |\n",
         "  | Time              " + lit("97:40") + " | \n", "today on day 00"},
        {"-86400", "  | Date         " + lit("0069-11-22") + " | \n",
         "  | 00 01 02 03 04 05 06    |\n"
         "  | 07 08 09 10 11 12 13 14 |\n"
         "  | 15 16 17 18 19 20 21    |\n"
         "  | " + lit("22") + " 23 24 25 26 27 28    |\n",
         "  | Time              " + lit("03:51") + " | \n", "29 days, a day before 1970"},
        {"432000", "  | Date         " + lit("0069-11-28") + " | \n",
         "  | 00 01 02 03 04 05 06    |\n"
         "  | 07 08 09 10 11 12 13 14 |\n"
         "  | 15 16 17 18 19 20 21    |\n"
         "  | 22 23 24 25 26 27 " + lit("28") + "    |\n",
         "  | Time              " + lit("03:31") + " | \n", "today on the last day"},
        {"-10000000000", "  | Date        " + lit("-0247-01-12") + " | \n",
         "  | 00 01 02 03 04 05 06    |\n"
         "  | 07 08 09 10 11 " + lit("12") + " 13 14 |\n"
         "  | 15 16 17 18 19 20 21    |\n"
         "  | 22 23 24 25 26 27 28    |\n",
         "  | Time              " + lit("28:61") + " | \n", "a negative year, 1653"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        expect_output({"52.5", "13.4", c.timestamp},
                      "\n" + LUNAR_BORDER + c.date + LUNAR_BORDER + LUNAR_HEADER + c.rows + LUNAR_BORDER + c.time +
                          LUNAR_BORDER);
    }
    expect_output({"52.5", "13.4", "1700000000"}, BOX_1700000000);  // 30 days
}

// Solar months found with the program itself, one for each way the last row
// ends.
TEST(LunigridProgram, SolarMonthLastRows) {
    struct Case {
        std::string timestamp;
        std::string date;
        std::string end;  // from the row of day 80 to the border under it
    };
    const Case cases[] = {
        {"949684800", "0100-00-44", "  | 80 81 82 83 84 85 86 87 88    |\n"},
        {"973353000", "0100-03-43", "  | 80 81 82 83 84 85 86 87 88 89 |\n"},
        {"1052247000", "0103-01-46",
         "  | 80 81 82 83 84 85 86 87 88 89 |\n"
         "  | 90 91                         |\n"},
        {"1028578800", "0102-02-45",
         "  | 80 81 82 83 84 85 86 87 88 89 |\n"
         "  | 90 91 92 93                   |\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timestamp);
        const auto run = run_program("lunigrid", {"--solar", "52.5", "13.4", c.timestamp});
        EXPECT_EQ(run.exit_code, 0);
        EXPECT_EQ(run.out.substr(0, 1 + SOLAR_BORDER.size()), "\n" + SOLAR_BORDER);
        EXPECT_NE(run.out.find("  | Date               " + lit(c.date) + " | \n" + SOLAR_BORDER +
                               "  | So Me Ve Te Ma Ju Sa Ur Ne Lu |\n  | 00 01 02 03 04 05 06 07 08 09 |\n"),
                  std::string::npos);
        EXPECT_NE(run.out.find("\n" + c.end + SOLAR_BORDER + "  | Time                    "), std::string::npos);
    }
}

TEST(LunigridProgram, OptionsStandAnywhere) {
    const std::string solar = run_program("lunigrid", {"--solar", "52.5", "13.4", "1700000000"}).out;
    EXPECT_NE(solar.find(SOLAR_BORDER), std::string::npos);
    const std::vector<std::vector<std::string>> same_as_solar = {
        {"52.5", "--solar", "13.4", "1700000000"},
        {"52.5", "13.4", "1700000000", "--solar"},
        {"--solar", "52.5", "--solar", "13.4", "1700000000"},  // twice changes nothing
        {"--x", "52.5", "--", "13.4", "--solar", "1700000000"},  // other "--" arguments dropped
    };
    for (const auto& arguments : same_as_solar) {
        expect_output(arguments, solar);
    }
    expect_output({"--lunar", "52.5", "13.4", "1700000000"}, BOX_1700000000);
    expect_output({"52.5", "13.4", "+1700000000"}, BOX_1700000000);
    expect_output({"-52.5", "13.4", "1700000000"}, BOX_1700000000);  // the grid does not use the latitude
}

TEST(LunigridProgram, UsageWithTwoOrFewerPositionalArguments) {
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"52.5"},
        {"--ephem", "52.5"},
        {"52.5", "--solar"},
        {"--", "52.5", "--13.4"},
    };
    for (const auto& arguments : cases) {
        expect_output(arguments, USAGE);
    }
}

// With three, or five and more, positional arguments the clock tells the time.
TEST(LunigridProgram, ReadsTheClockOtherwise) {
    const std::vector<std::vector<std::string>> cases = {
        {"52.5", "13.4"},
        {"52.5", "--x", "13.4"},
        {"52.5", "13.4", "1700000000", "extra"},
        {"52.5", "13.4", "not a number", "extra"},
    };
    for (const auto& arguments : cases) {
        SCOPED_TRACE(testing::PrintToString(arguments));
        // The time of day moves on every 8.64 s: try again on a change.
        bool matched = false;
        for (int attempt = 0; attempt < 3 && !matched; ++attempt) {
            const std::string now = std::to_string(time(nullptr));
            const auto run = run_program("lunigrid", arguments);
            const auto expected = run_program("lunigrid", {"52.5", "13.4", now});
            EXPECT_EQ(run.exit_code, 0);
            EXPECT_EQ(run.err, "");
            matched = run.out == expected.out;
        }
        EXPECT_TRUE(matched);
    }
}

TEST(LunigridProgram, BadNumbersAreFatalWithNothingWritten) {
    const std::vector<std::vector<std::string>> cases = {
        {"", "13.4", "1700000000"},        // latitude empty
        {"+", "13.4", "1700000000"},       // a sign alone
        {"abc", "13.4", "1700000000"},
        {"52.5 ", "13.4", "1700000000"},   // a trailing blank
        {"abc", "13.4"},                   // the latitude is read also without a timestamp
        {"52.5", "", "1700000000"},        // longitude
        {"52.5", "+", "1700000000"},
        {"52.5", "abc", "1700000000"},
        {"52.5", "13.4", ""},              // timestamp
        {"52.5", "13.4", "+"},
        {"52.5", "13.4", "-"},
        {"52.5", "13.4", "1.5"},           // a fraction: the timestamp is an integer
        {"52.5", "13.4", "1e9"},
        {"52.5", "13.4", "abc"},
        {"52.5", "13.4", " 1700000000"},
        {"52.5", "13.4", "9223372036854775808"},  // beyond 64 bits
        {"52.5", "13.4", "-20000000000"},  // before the calendar's oldest epoch
        {"52.5", "13.4", "32535216000"},   // after its last instant
    };
    for (const auto& arguments : cases) {
        SCOPED_TRACE(testing::PrintToString(arguments));
        const auto run = run_program("lunigrid", arguments);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, FATAL);
        EXPECT_EQ(run.exit_code, 130);
    }
}

// The month probe searches up to the calendar's last instant; the months cut
// by it end at the last day the probe can find.
TEST(LunigridProgram, LastInstantOfTheCalendar) {
    const auto lunar = run_program("lunigrid", {"0", "0", "32535215999"});
    EXPECT_EQ(lunar.exit_code, 0);
    EXPECT_NE(lunar.out.find(lit("1100-12-14")), std::string::npos);
    const auto solar = run_program("lunigrid", {"--solar", "0", "0", "32535215999"});
    EXPECT_EQ(solar.exit_code, 0);
    EXPECT_NE(solar.out.find("  | 80 81 82 83 84 85 86 87       |\n"), std::string::npos);
}

TEST(LunigridProgram, FullOutputIsAFatalError) {
    const auto run = test_support::run_program_to("lunigrid", {"52.5", "13.4", "1700000000"}, "/dev/full");
    EXPECT_EQ(run.err, FATAL);
    EXPECT_EQ(run.exit_code, 130);
}

}  // namespace
