// lunigrid's views beyond today's box, run as processes: the instant
// syntaxes, the next month and year under the box (--next), and the year at
// a glance (--year).
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/expect_run.hpp"
#include "support/program_sweep.hpp"
#include "support/run_program.hpp"

namespace {

using test_support::expect_run;
using test_support::run_program;

const std::string FATAL = "\x1b[91mError:\x1b[m An exception occured\n";
const std::string RED = "\x1b[91m";
const std::string RESET = "\x1b[0m";
const std::string LUNAR_BORDER = "  +-------------------------+\n";

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

// Texts between the highlight's escapes, in order.
std::vector<std::string> highlighted(const std::string& text) {
    std::vector<std::string> found;
    for (std::size_t at = text.find(RED); at != std::string::npos; at = text.find(RED, at)) {
        at += RED.size();
        found.push_back(text.substr(at, text.find(RESET, at) - at));
    }
    return found;
}

TEST(LunigridPlanning, InstantsAsPeopleWriteThem) {
    const std::string box = run_program("lunigrid", {"52.5", "13.4", "1700000000"}).out;
    ASSERT_FALSE(box.empty());
    for (const std::string instant :
         {"@1700000000", "2023-11-14T22:13:20Z", "2023-11-14T23:13:20+01:00", "@1.7e9", "1.7e9"}) {
        expect_run("lunigrid", {"52.5", "13.4", instant}, box, "", 0);
    }
    // Any other text is no instant.
    for (const std::string bad : {"@", "2023-02-29", "2023-11-14T22", "now!"}) {
        test_support::expect_fatal_run(
            "lunigrid", {"52.5", "13.4", bad},
            "\"" + bad + "\" is not an instant such as 1700000000, @1700000000, 2027-01-07 or 2027-01-07T12:00Z");
    }
}

// The box as it is, then the next month and the next year, each a Gregorian
// date and the instant in the syntax the programs read.
TEST(LunigridPlanning, NextMonthAndYearUnderTheBox) {
    const std::string box = run_program("lunigrid", {"--color=never", "52.5", "13.4", "1700000000"}).out;
    const std::string next =
        "  | Next month   2023-12-13 | \n"
        "  |             @1702421998 | \n"
        "  | Next year    2024-01-11 | \n"
        "  |             @1704928447 | \n" +
        LUNAR_BORDER;
    expect_run("lunigrid", {"--next", "--color=never", "52.5", "13.4", "1700000000"}, box + next, "", 0);
    // Under the events, with them.
    const std::string listing = run_program("lunigrid", {"--ephem", "52.5", "13.4", "1700000000"}).out;
    expect_run("lunigrid", {"--ephem", "--next", "52.5", "13.4", "1700000000"}, listing + next, "", 0);
    // The instant shown is the first of day 00 of the next month, and of
    // month 00 of the next year, as lunisol --instant finds them.
    expect_run("lunisol", {"--instant", "13.4", "0123-12-00"}, "1702421998 2023-12-12T22:59:58Z\n", "", 0);
    expect_run("lunisol", {"--instant", "13.4", "0124-00-00"}, "1704928447 2024-01-10T23:14:07Z\n", "", 0);
    const std::string day_00 = run_program("lunigrid", {"--color=never", "52.5", "13.4", "@1702421998"}).out;
    EXPECT_NE(day_00.find("| Date         0123-12-00 |"), std::string::npos) << day_00;
    EXPECT_NE(day_00.find("| Time              00:00 |"), std::string::npos) << day_00;
}

const std::string YEAR_123 =
    "                                  Year 0123\n"
    "\n"
    "  Next month  0123-12-00   2023-12-13  1702421998   2023-12-12T22:59:58Z\n"
    "  Next year   0124-00-00   2024-01-11  1704928447   2024-01-10T23:14:07Z\n"
    "\n"
    "  Month 00     2022-12-23   Month 01     2023-01-21   Month 02     2023-02-20\n"
    "  So Me Ve Te Ma Ju Sa Lu   So Me Ve Te Ma Ju Sa Lu   So Me Ve Te Ma Ju Sa Lu\n"
    "  00 01 02 03 04 05 06      00 01 02 03 04 05 06      00 01 02 03 04 05 06\n"
    "  07 08 09 10 11 12 13 14   07 08 09 10 11 12 13 14   07 08 09 10 11 12 13 14\n"
    "  15 16 17 18 19 20 21      15 16 17 18 19 20 21      15 16 17 18 19 20 21\n"
    "  22 23 24 25 26 27 28      22 23 24 25 26 27 28 29   22 23 24 25 26 27 28\n"
    "\n"
    "  Month 03     2023-03-21   Month 04     2023-04-20   Month 05     2023-05-19\n"
    "  So Me Ve Te Ma Ju Sa Lu   So Me Ve Te Ma Ju Sa Lu   So Me Ve Te Ma Ju Sa Lu\n"
    "  00 01 02 03 04 05 06      00 01 02 03 04 05 06      00 01 02 03 04 05 06\n"
    "  07 08 09 10 11 12 13 14   07 08 09 10 11 12 13 14   07 08 09 10 11 12 13 14\n"
    "  15 16 17 18 19 20 21      15 16 17 18 19 20 21      15 16 17 18 19 20 21\n"
    "  22 23 24 25 26 27 28 29   22 23 24 25 26 27 28      22 23 24 25 26 27 28 29\n"
    "\n"
    "  Month 06     2023-06-18   Month 07     2023-07-17   Month 08     2023-08-16\n"
    "  So Me Ve Te Ma Ju Sa Lu   So Me Ve Te Ma Ju Sa Lu   So Me Ve Te Ma Ju Sa Lu\n"
    "  00 01 02 03 04 05 06      00 01 02 03 04 05 06      00 01 02 03 04 05 06\n"
    "  07 08 09 10 11 12 13 14   07 08 09 10 11 12 13 14   07 08 09 10 11 12 13 14\n"
    "  15 16 17 18 19 20 21      15 16 17 18 19 20 21      15 16 17 18 19 20 21\n"
    "  22 23 24 25 26 27 28      22 23 24 25 26 27 28 29   22 23 24 25 26 27 28 29\n"
    "\n"
    "  Month 09     2023-09-15   Month 10     2023-10-14   Month 11     2023-11-13\n"
    "  So Me Ve Te Ma Ju Sa Lu   So Me Ve Te Ma Ju Sa Lu   So Me Ve Te Ma Ju Sa Lu\n"
    "  00 01 02 03 04 05 06      00 01 02 03 04 05 06      00 01 02 03 04 05 06\n"
    "  07 08 09 10 11 12 13 14   07 08 09 10 11 12 13 14   07 08 09 10 11 12 13 14\n"
    "  15 16 17 18 19 20 21      15 16 17 18 19 20 21      15 16 17 18 19 20 21\n"
    "  22 23 24 25 26 27 28      22 23 24 25 26 27 28 29   22 23 24 25 26 27 28 29\n"
    "\n"
    "  Month 12     2023-12-13\n"
    "  So Me Ve Te Ma Ju Sa Lu\n"
    "  00 01 02 03 04 05 06\n"
    "  07 08 09 10 11 12 13 14\n"
    "  15 16 17 18 19 20 21\n"
    "  22 23 24 25 26 27 28\n"
    ;

TEST(LunigridPlanning, YearAtAGlance) {
    expect_run("lunigrid", {"--year", "--color=never", "52.5", "13.4", "1700000000"}, YEAR_123, "", 0);
    // --ephem and --next change nothing here; any other day of the year
    // shows the same months.
    expect_run("lunigrid", {"--year", "--ephem", "--next", "--color=never", "52.5", "13.4", "1700000000"}, YEAR_123,
               "", 0);
    const std::string months = YEAR_123.substr(YEAR_123.find("\n\n  Month 00"));
    const auto other_day = run_program("lunigrid", {"--year", "--color=never", "52.5", "13.4", "1672000000"});
    EXPECT_EQ(other_day.out.substr(other_day.out.find("\n\n  Month 00")), months);
    // In colour, today's cell alone, in its month's block.
    const auto lit = run_program("lunigrid", {"--year", "52.5", "13.4", "1700000000"});
    EXPECT_EQ(highlighted(lit.out), std::vector<std::string>{"01"});
    EXPECT_NE(lit.out.find("  00 " + RED + "01" + RESET + " 02 03 04 05 06\n"), std::string::npos);
    expect_run("lunigrid", {"--year", "--color=auto", "52.5", "13.4", "1700000000"}, YEAR_123, "", 0);
}

// Every view fits in 80 columns, and the months' headers give the
// Gregorian date of their day 00, as lunisol finds it.
TEST(LunigridPlanning, YearLinesFitAndHeadersAreMonthStarts) {
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--year", "--color=never", "52.5", "13.4", "1700000000"},
          std::vector<std::string>{"--year", "--solar", "--color=never", "52.5", "13.4", "1700000000"},
          std::vector<std::string>{"--year", "--color=never", "0", "-180", "-2208988800"}}) {
        SCOPED_TRACE(testing::PrintToString(arguments));
        const auto run = run_program("lunigrid", arguments);
        EXPECT_EQ(run.exit_code, 0);
        for (const std::string& line : lines_of(run.out)) {
            EXPECT_LE(line.size(), 80u) << line;
            EXPECT_TRUE(line.empty() || line.back() != ' ') << line;
        }
    }
    const auto solar = run_program("lunigrid", {"--year", "--solar", "--color=never", "52.5", "13.4", "1700000000"});
    EXPECT_NE(solar.out.find("  Month 00           2022-12-21   Month 01           2023-03-20\n"
                             "  So Me Ve Te Ma Ju Sa Ur Ne Lu   So Me Ve Te Ma Ju Sa Ur Ne Lu\n"),
              std::string::npos)
        << solar.out;
    EXPECT_NE(solar.out.find("  80 81 82 83 84 85 86 87 88      80 81 82 83 84 85 86 87 88 89\n"
                             "                                  90 91 92\n"),
              std::string::npos)
        << solar.out;
    EXPECT_EQ(run_program("lunisol", {"--solar", "13.4", "@" + std::to_string(1671600000 + 43200)}).out.substr(0, 10),
              "0123-00-00");
}

// Months that are not ordinary ones: the first lunar month of the 1699
// count at the date line has 31 days, and goes on in a fifth row; in solar
// months the older count's month 00 of year 70 is cut short after 17 days by
// the count of 1970, which begins month 00 again.
TEST(LunigridPlanning, MonthsLongerAndShorterThanUsual) {
    const auto long_month =
        run_program("lunigrid", {"--year", "--color=never", "0", "-179.3524282742556", "-8551063653"});
    EXPECT_NE(long_month.out.find("  22 23 24 25 26 27 28 29   22 23 24 25 26 27 28 29   22 23 24 25 26 27 28\n"
                                  "  30\n\n"),
              std::string::npos)
        << long_month.out;
    const auto cut = run_program("lunigrid", {"--year", "--solar", "--color=never", "0", "0", "0"});
    EXPECT_NE(cut.out.find("  Month 00           1969-12-22   Month 00           1970-01-07\n"
                           "  So Me Ve Te Ma Ju Sa Ur Ne Lu   So Me Ve Te Ma Ju Sa Ur Ne Lu\n"
                           "  00 01 02 03 04 05 06 07 08 09   00 01 02 03 04 05 06 07 08 09\n"
                           "  10 11 12 13 14 15 16            10 11 12 13 14 15 16 17 18 19\n"
                           "                                  20 21 22 23 24 25 26 27 28 29\n"),
              std::string::npos)
        << cut.out;
}

}  // namespace
