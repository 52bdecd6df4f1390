// The calendar's own units on the three programs' command lines, run as
// processes: a lunisol date, month or named day reads as the instant that
// lunisol --instant gives it; the lines on standard error on how a bare
// number was read and on --precise without --ephem leave standard output and
// the exit code as they were; lunigrid's months side by side.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/expect_run.hpp"
#include "support/run_program.hpp"

namespace {

using test_support::expect_run;
using test_support::run_program;

const std::string FATAL = "\x1b[91mError:\x1b[m An exception occured\n";
const std::string LUNIGRID_USAGE = "Usage: lunigrid [OPTION]... <latitude> <longitude> [<timestamp>]\n";

// "@" and the seconds lunisol --instant prints for the date.
std::string instant_of(const std::vector<std::string>& date, bool solar = false) {
    std::vector<std::string> arguments = {"--instant"};
    if (solar) arguments.push_back("--solar");
    arguments.push_back("13.4");
    arguments.insert(arguments.end(), date.begin(), date.end());
    const auto run = run_program("lunisol", arguments);
    EXPECT_EQ(run.exit_code, 0) << run.err;
    return "@" + run.out.substr(0, run.out.find(' '));
}

// Each line prints what the same line prints with the instant as seconds.
TEST(CalendarUnitsProgram, ALunisolDateIsTheInstantOfItsDate) {
    struct Case {
        std::string program;
        std::vector<std::string> before;  // up to the instant
        std::vector<std::string> form;    // the instant's arguments
        std::vector<std::string> date;    // what --instant reads for it
        bool solar;
        std::vector<std::string> after;
    };
    const Case cases[] = {
        {"lunisol", {"13.4"}, {"0127-03-05"}, {"0127-03-05"}, false, {}},
        {"lunisol", {"13.4"}, {"0127-03-05 50:00"}, {"0127-03-05", "50:00"}, false, {}},
        {"lunisol", {"13.4"}, {"0127-03-05", "50:00"}, {"0127-03-05 50:00"}, false, {}},  // two arguments, one instant
        {"lunisol", {"13.4"}, {"-0001-11-28", "50:00"}, {"-0001-11-28 50:00"}, false, {}},
        {"lunisol", {"--json", "13.4"}, {"0127-03"}, {"0127-03-00"}, false, {}},
        {"lunisol", {"--solar", "13.4"}, {"0127-02-50"}, {"0127-02-50"}, true, {}},
        {"lunigrid", {"--color=never", "--ephem", "52.5", "13.4"}, {"0127-03"}, {"0127-03-00"}, false, {}},
        {"lunigrid", {"--solar", "--json", "52.5", "13.4"}, {"0127-01-90", "99:00"}, {"0127-01-90 99:00"}, true, {}},
        {"lunical", {"--phases", "13.4"}, {"0127-03"}, {"0127-03-00"}, false, {"0127-04-00"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> with_form = c.before;
        with_form.insert(with_form.end(), c.form.begin(), c.form.end());
        with_form.insert(with_form.end(), c.after.begin(), c.after.end());
        SCOPED_TRACE(c.program + " " + testing::PrintToString(with_form));
        std::vector<std::string> with_seconds = c.before;
        with_seconds.push_back(instant_of(c.date, c.solar));
        for (const std::string& end : c.after) with_seconds.push_back(instant_of({end}, c.solar));
        const auto expected = run_program(c.program, with_seconds);
        ASSERT_EQ(expected.exit_code, 0) << expected.err;
        expect_run(c.program, with_form, expected.out, "", 0);
    }
    // The date comes back as written, at its first instant.
    expect_run("lunisol", {"13.4", "0127-03-05"}, "0127-03-05 00:00\n", "", 0);
    expect_run("lunisol", {"13.4", "0127-03-05", "50:00"}, "0127-03-05 50:00\n", "", 0);
}

// lunical's <to> as steps alone counts from <from>: a year from the first
// instant of year 127 is the first instant of year 128.
TEST(CalendarUnitsProgram, LunicalStepsFromTheRangeStart) {
    const auto expected = run_program("lunical", {"13.4", instant_of({"0127-00-00"}), instant_of({"0128-00-00"})});
    ASSERT_EQ(expected.exit_code, 0);
    const auto stepped = run_program("lunical", {"13.4", "0127-00", "+1y"});
    EXPECT_EQ(stepped.exit_code, 0);
    // DTSTAMP, the moment of the export, differs from run to run.
    const auto without_stamps = [](std::string text) {
        for (std::size_t at = text.find("DTSTAMP:"); at != std::string::npos; at = text.find("DTSTAMP:", at + 1)) {
            text.erase(at, text.find("\r\n", at) - at);
        }
        return text;
    };
    EXPECT_EQ(without_stamps(stepped.out), without_stamps(expected.out));
}

// today, tomorrow and yesterday are first instants of lunisol days: today's
// holds the present, tomorrow begins where today ends.
TEST(CalendarUnitsProgram, TodayAndItsNeighbours) {
    bool matched = false;
    for (int attempt = 0; attempt < 3 && !matched; ++attempt) {
        // The day may change between the runs: try again then.
        const auto now = run_program("lunisol", {"--format=%h%y-%m-%d", "13.4", "now"});
        const auto json = run_program("lunisol", {"--json", "13.4", "now"});
        const auto today = run_program("lunisol", {"--instant", "13.4", "today"});
        const auto tomorrow = run_program("lunisol", {"--instant", "13.4", "tomorrow"});
        const auto yesterday = run_program("lunisol", {"--format=%h%y-%m-%d", "13.4", "yesterday"});
        const auto day_before = run_program("lunisol", {"--format=%h%y-%m-%d", "13.4", "today-1d"});
        const auto later = run_program("lunisol", {"--format=%h%y-%m-%d", "13.4", "now"});
        if (now.out != later.out) continue;
        matched = true;
        const std::string date = now.out.substr(0, now.out.size() - 1);
        EXPECT_EQ(today.out, run_program("lunisol", {"--instant", "13.4", date}).out);
        const std::string next_day_start = "\"next_day_start\": {\"unix\": ";
        const std::size_t at = json.out.find(next_day_start) + next_day_start.size();
        EXPECT_EQ(tomorrow.out.substr(0, tomorrow.out.find(' ')), json.out.substr(at, json.out.find(',', at) - at));
        EXPECT_EQ(yesterday.out, day_before.out);
        EXPECT_NE(yesterday.out, now.out);
    }
    EXPECT_TRUE(matched);
}

// A bare number near 1970 that looks like something else is read as
// seconds all the same, with one line on standard error; "@" says seconds
// are meant.
TEST(CalendarUnitsProgram, ABareNumberNear1970SaysHowItWasRead) {
    struct Case {
        std::string program;
        std::vector<std::string> arguments;
        std::vector<std::string> meant;  // the same line with "@"
        std::string line;
    };
    const Case cases[] = {
        {"lunisol", {"52.5", "13.4"}, {"52.5", "@13.4"},
         "lunisol: 13.4 is read as 13 seconds after 1970 (1970-01-01T00:00:13Z); lunisol takes the longitude alone, "
         "before the instant; @13.4 means these seconds\n"},
        {"lunisol", {"13.4", "20270107"}, {"13.4", "@20270107"},
         "lunisol: 20270107 is read as 20270107 seconds after 1970 (1970-08-23T14:35:07Z); write 2027-01-07 for "
         "that date; @20270107 means these seconds\n"},
        {"lunigrid", {"--year", "--color=never", "52.5", "13.4", "127"}, {"--year", "--color=never", "52.5", "13.4", "@127"},
         "lunigrid: 127 is read as 127 seconds after 1970 (1970-01-01T00:02:07Z); write 0127-00-00 for year 127; "
         "lunigrid takes the latitude and the longitude, before the instant; @127 means these seconds\n"},
        {"lunigrid", {"--json", "52.5", "13.4", "-3"}, {"--json", "52.5", "13.4", "@-3"},
         "lunigrid: -3 is read as 3 seconds before 1970 (1969-12-31T23:59:57Z); lunigrid takes the latitude and "
         "the longitude, before the instant; --3 shows the month before and after; @-3 means these seconds\n"},
        {"lunical", {"0", "1.5", "8640000"}, {"0", "@1.5", "8640000"},
         "lunical: 1.5 is read as 1 second after 1970 (1970-01-01T00:00:01Z); lunical takes the longitude alone, "
         "before the two instants; @1.5 means these seconds\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program + " " + testing::PrintToString(c.arguments));
        const auto meant = run_program(c.program, c.meant);
        ASSERT_EQ(meant.exit_code, 0);
        EXPECT_EQ(meant.err, "");
        const auto run = run_program(c.program, c.arguments);
        EXPECT_EQ(run.err, c.line);
        EXPECT_EQ(run.exit_code, 0);
        if (c.program != "lunical") {
            EXPECT_EQ(run.out, meant.out);
        } else {
            EXPECT_EQ(run.out.size(), meant.out.size());  // DTSTAMP differs, not its length
        }
    }
    // After the lines on unknown options, before a failure that follows.
    expect_run("lunical", {"--x", "0", "13.4", "-1"}, "",
               "lunical: unknown option --x ignored\n"
               "lunical: 13.4 is read as 13 seconds after 1970 (1970-01-01T00:00:13Z); lunical takes the longitude "
               "alone, before the two instants; @13.4 means these seconds\n"
               "lunical: -1 is read as 1 second before 1970 (1969-12-31T23:59:59Z); lunical takes the longitude "
               "alone, before the two instants; @-1 means these seconds\n" +
                   FATAL + "lunical: the range ends before it begins\n",
               130);
}

TEST(CalendarUnitsProgram, OptionsThatSayWhatTheyDo) {
    // --instant with a Gregorian date says what it is.
    expect_run("lunisol", {"--instant", "13.4", "2027-01-07"}, "",
               FATAL + "lunisol: the calendar never writes 2027-01-07 at longitude 13.4: it is a Gregorian date, and "
                       "the calendar's years end at 1100; lunisol 13.4 2027-01-07 prints the lunisol date of that "
                       "day\n",
               130);
    expect_run("lunisol", {"--instant", "+13.40", "2027-01-07", "12:00"}, "",
               FATAL + "lunisol: the calendar never writes 2027-01-07 12:00 at longitude 13.4: it is a Gregorian "
                       "date, and the calendar's years end at 1100; lunisol +13.40 2027-01-07 prints the lunisol "
                       "date of that day\n",
               130);
    // A lunisol month stands for its day 00, in the line and the document.
    expect_run("lunisol", {"--instant", "13.4", "0127-03"}, run_program("lunisol", {"--instant", "13.4", "0127-03-00"}).out,
               "", 0);
    expect_run("lunisol", {"--instant", "--json", "--solar", "13.4", "0127-02"},
               run_program("lunisol", {"--instant", "--json", "--solar", "13.4", "0127-02-00"}).out, "", 0);
    // A date of the calendar's years that it never writes keeps its reason.
    expect_run("lunisol", {"--instant", "13.4", "0127-03-40"}, "",
               FATAL + "lunisol: the calendar never writes 0127-03-40 at longitude 13.4\n", 130);
    // --precise without --ephem changes nothing, and says so.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"52.5", "13.4", "1700000000"},
          std::vector<std::string>{"--json", "--sky", "52.5", "13.4", "1700000000"},
          std::vector<std::string>{"--year", "52.5", "13.4", "1700000000"}}) {
        SCOPED_TRACE(testing::PrintToString(arguments));
        std::vector<std::string> precise = arguments;
        precise.insert(precise.begin(), "--precise");
        expect_run("lunigrid", precise, run_program("lunigrid", arguments).out,
                   "lunigrid: --precise changes nothing without --ephem: it iterates the rises and sets of the "
                   "events listing to the second\n",
                   0);
    }
    const auto with_ephem = run_program("lunigrid", {"--precise", "--ephem", "52.5", "13.4", "1700000000"});
    EXPECT_EQ(with_ephem.err, "");
}

TEST(CalendarUnitsProgram, MonthsSideBySide) {
    const std::string three =
        "                             0123-10 to 0123-12\n"
        "\n"
        "  Next month  0123-12-00   2023-12-13  1702421998   2023-12-12T22:59:58Z\n"
        "  Next year   0124-00-00   2024-01-11  1704928447   2024-01-10T23:14:07Z\n"
        "\n"
        "  0123-10      2023-10-14   0123-11      2023-11-13   0123-12      2023-12-13\n"
        "  So Me Ve Te Ma Ju Sa Lu   So Me Ve Te Ma Ju Sa Lu   So Me Ve Te Ma Ju Sa Lu\n"
        "  00 01 02 03 04 05 06      00 \x1b[91m01\x1b[0m 02 03 04 05 06      00 01 02 03 04 05 06\n"
        "  07 08 09 10 11 12 13 14   07 08 09 10 11 12 13 14   07 08 09 10 11 12 13 14\n"
        "  15 16 17 18 19 20 21      15 16 17 18 19 20 21      15 16 17 18 19 20 21\n"
        "  22 23 24 25 26 27 28 29   22 23 24 25 26 27 28 29   22 23 24 25 26 27 28\n";
    expect_run("lunigrid", {"--3", "52.5", "13.4", "1700000000"}, three, "", 0);
    expect_run("lunigrid", {"52.5", "--months=3", "13.4", "1700000000"}, three, "", 0);
    // Four months: one before, two after, the fourth in a band of its own.
    const auto four = run_program("lunigrid", {"--months=4", "--color=never", "52.5", "13.4", "1700000000"});
    EXPECT_EQ(four.out.substr(0, four.out.find('\n')), "                             0123-10 to 0124-00");
    EXPECT_NE(four.out.find("\n  0124-00      2024-01-11\n"), std::string::npos) << four.out;
    // At the end of the range the months stop with the calendar.
    const auto last = run_program("lunigrid", {"--months=5", "--color=never", "0", "0", "3000-12-31"});
    EXPECT_EQ(last.exit_code, 0) << last.err;
    EXPECT_EQ(last.out.substr(0, last.out.find('\n')), "                             1100-10 to 1100-12");

    struct Refusal {
        std::vector<std::string> arguments;
        std::string reason;
    };
    const Refusal refusals[] = {
        {{"--months=0", "52.5", "13.4"}, "invalid value \"0\" for --months: a whole number from 1 to 100"},
        {{"--months=101", "52.5", "13.4"}, "invalid value \"101\" for --months: a whole number from 1 to 100"},
        {{"--months=+3", "52.5", "13.4"}, "invalid value \"+3\" for --months: a whole number from 1 to 100"},
        {{"--months", "52.5", "13.4"}, "option --months needs a value: --months=N"},
        {{"--3=1", "52.5", "13.4"}, "option --3 takes no value"},
        {{"--3", "--year", "52.5", "13.4", "@0"}, "--months and --year ask for two views: give one"},
        {{"--json", "--months=2", "52.5", "13.4", "@0"},
         "--months has no JSON document: give --json alone or with --year"},
    };
    for (const Refusal& r : refusals) {
        expect_run("lunigrid", r.arguments, "", "lunigrid: " + r.reason + "\n" + LUNIGRID_USAGE, 130);
    }
}

}  // namespace
