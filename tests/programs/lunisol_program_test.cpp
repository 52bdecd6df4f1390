// The lunisol program, run as a process: bytes on both outputs and the exit code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/expect_run.hpp"
#include "support/golden.hpp"
#include "support/program_sweep.hpp"
#include "support/run_program.hpp"

namespace {

using test_support::expect_run;
using test_support::run_program;

const std::string FATAL = "\x1b[91mError:\x1b[m An exception occured\n";
const std::string USAGE = "Usage: lunisol [OPTION]... <longitude> [<timestamp>]\n";
const std::string HELP = test_support::golden("lunisol.help");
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
        {{"0", "@0"}, "0069-11-22 99:75\n"},  // "@": seconds meant, so no line on how 0 was read
        {{"-74", "1766358000"}, "0125-12-02 75:40\n"},  // the thirteenth month of 125
        {{"180", "1700000000"}, "0123-11-02 43:66\n"},   // the ends of the longitudes
        {{"-180", "1700000000"}, "0123-11-02 43:67\n"},
        {{"13.4", "--", "1700000000"}, "0123-11-01 97:39\n"},  // a lone "--" passed over
    };
    for (const Case& c : cases) {
        expect_run("lunisol", c.arguments, c.out, "", 0);
    }
}

// An option the program does not know is ignored, with a line that says so;
// standard output and the exit status are those without it.
TEST(LunisolProgram, UnknownOptionsAreIgnoredWithALine) {
    expect_run("lunisol", {"--jsno", "13.4", "1700000000"}, "0123-11-01 97:39\n",
               "lunisol: unknown option --jsno ignored\n", 0);
    expect_run("lunisol", {"13.4", "--x=\x1b", "1700000000", "--y"}, "0123-11-01 97:39\n",
               "lunisol: unknown option --x=\\x1b ignored\nlunisol: unknown option --y ignored\n", 0);
    // Before a failure too.
    expect_run("lunisol", {"--jsno", "1abc"}, "",
               "lunisol: unknown option --jsno ignored\n" + FATAL +
                   "lunisol: longitude \"1abc\" is not a number of degrees in [-180, 180]\n",
               130);
}

// The program's own options check their values: the usage, after a line
// that names the option.
TEST(LunisolProgram, OptionsWithoutTheirValues) {
    struct Case {
        std::vector<std::string> arguments;
        std::string line;
    };
    const Case cases[] = {
        {{"--format", "13.4", "1700000000"}, "option --format needs a value: --format=FORMAT"},
        {{"--format=", "13.4", "1700000000"}, "option --format needs a value: --format=FORMAT"},
        {{"--solar=yes", "13.4", "1700000000"}, "option --solar takes no value"},
        {{"--json=", "13.4"}, "option --json takes no value"},
        {{"13.4", "--instant=1"}, "option --instant takes no value"},
        {{"--format", "--solar=1"}, "option --format needs a value: --format=FORMAT"},  // the first one refused
        {{"--help=me"}, "option --help takes no value"},
    };
    for (const Case& c : cases) {
        expect_run("lunisol", c.arguments, "", "lunisol: " + c.line + "\n" + USAGE, 130);
    }
    // --help answers all the same.
    expect_run("lunisol", {"--format", "--help"}, HELP, "", 0);
}

// A date and a time as two arguments are the one instant they name; any
// other argument more is the usage, after a line that names it.
TEST(LunisolProgram, ADateAndATimeOrTheUsage) {
    const std::string noon = run_program("lunisol", {"13.4", "2027-01-07T12:00"}).out;
    EXPECT_EQ(noon, "0127-00-00 53:29\n");
    expect_run("lunisol", {"13.4", "2027-01-07", "12:00"}, noon, "", 0);
    expect_run("lunisol", {"--json", "13.4", "2023-11-14", "23:13:20+01:00"},
               run_program("lunisol", {"--json", "13.4", "1700000000"}).out, "", 0);
    struct Case {
        std::vector<std::string> arguments;
        std::string extra;
    };
    const Case cases[] = {
        {{"13.4", "2027-01-07", "12:00", "x"}, "x"},
        {{"13.4", "1700000000", "junk"}, "junk"},
        {{"13.4", "2027-01-07", "noon"}, "noon"},
        {{"13.4", "12:00", "2027-01-07"}, "2027-01-07"},
        {{"13.4", "now", "12:00"}, "12:00"},
        {{"--instant", "13.4", "0127-03-00", "50:00", "x"}, "x"},
        {{"--instant", "13.4", "0127-03-00", "50:00", ""}, ""},
    };
    for (const Case& c : cases) {
        expect_run("lunisol", c.arguments, "", "lunisol: unexpected argument \"" + c.extra + "\"\n" + USAGE, 130);
    }
    // A date and something else that looks like a time are read as one.
    test_support::expect_fatal_run(
        "lunisol", {"13.4", "2027-01-07", "25:00"},
        "\"2027-01-07 25:00\" is not an instant such as 1700000000, @1700000000, 2027-01-07 or 2027-01-07T12:00Z");
}

// A date alone is the observer's local date, its local mean noon: west of
// Greenwich the day shown is that date's, not the day before.
TEST(LunisolProgram, ADateAloneIsTheLocalDate) {
    struct Case {
        std::string longitude;
        std::string noon;  // the instant of its local mean noon
    };
    const Case cases[] = {
        {"13.4", "2027-01-07T11:06:24Z"},
        {"-74.01", "2027-01-07T16:56:02Z"},
        {"-180", "2027-01-08T00:00:00Z"},
        {"180", "2027-01-07T00:00:00Z"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.longitude);
        const auto run = run_program("lunisol", {"--json", c.longitude, "2027-01-07"});
        EXPECT_EQ(run.exit_code, 0);
        EXPECT_NE(run.out.find("\"gregorian_date\": \"2027-01-07\""), std::string::npos) << run.out;
        expect_run("lunisol", {c.longitude, "2027-01-07"}, run_program("lunisol", {c.longitude, c.noon}).out, "", 0);
    }
}

// A line without a longitude fails: `d=$(lunisol $LON)` with LON empty must
// not pass for a date.
TEST(LunisolProgram, UsageOnStandardErrorWithoutALongitude) {
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{}, std::vector<std::string>{"--"}, std::vector<std::string>{"--instant", "13.4"}}) {
        expect_run("lunisol", arguments, "", USAGE, 130);
    }
    expect_run("lunisol", {"--", "--13.4"}, "", "lunisol: unknown option --13.4 ignored\n" + USAGE, 130);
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
    for (const std::string bad :
         {"@", "@2027-01-07", "2023-02-29", "Now", "Yesterday", "2027-01-07T24:00", "2027-01-07Z", "", " "}) {
        test_support::expect_fatal_run("lunisol", {"13.4", bad},
                                       "\"" + bad +
                                           "\" is not an instant such as 1700000000, @1700000000, 2027-01-07 or "
                                           "2027-01-07T12:00Z");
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
        // an instant is no lunisol date
        {{"--instant", "13.4", "2027-01-07T00:00Z"}, unreadable("2027-01-07T00:00Z")},
        {{"--instant", "540", "0127-03-00"}, "longitude 540 is not a number of degrees in [-180, 180]"},
    };
    for (const Case& c : cases) {
        test_support::expect_fatal_run("lunisol", c.arguments, c.message);
    }
    // Without a date, the usage.
    expect_run("lunisol", {"--instant", "13.4"}, "", USAGE, 130);
}

TEST(LunisolProgram, BadArgumentsAndInstantsOutOfRange) {
    const auto longitude = [](const std::string& given) {
        return "longitude " + given + " is not a number of degrees in [-180, 180]";
    };
    const auto unreadable = [](const std::string& given) {
        return given + " is not an instant such as 1700000000, @1700000000, 2027-01-07 or 2027-01-07T12:00Z";
    };
    const auto too_early = [](const std::string& given) {
        return given + " lies before the first instant placed at longitude 0 (1623-01-01T00:04:26Z)";
    };
    const auto too_late = [](const std::string& given) {
        return given + " lies after the last instant placed (3000-12-31T23:59:59Z)";
    };
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    const Case cases[] = {
        // (A word that begins with a letter names a place: places_test.)
        {{"1abc"}, longitude("\"1abc\"")},  // not a number
        {{"1abc", "0"}, longitude("\"1abc\"")},
        {{" "}, longitude("\" \"")},  // a blank
        {{""}, longitude("\"\"")},    // empty
        {{"0", "abc"}, unreadable("\"abc\"")},
        {{"0", " "}, unreadable("\" \"")},
        {{"0", ""}, unreadable("\"\"")},
        {{"0", "-20000000000"}, too_early("-20000000000")},  // 1336, before the oldest epoch
        {{"0", "1622-12-31"}, too_early("1622-12-31")},
        {{"0", "-inf"}, too_early("-inf")},
        {{"0", "inf"}, too_late("inf")},  // beyond the year 3000
        {{"0", "1e300"}, too_late("1e300")},
        {{"0", "32535216000"}, too_late("32535216000")},  // 3001-01-01T00:00:00Z
        // Date.now() in JavaScript, milliseconds.
        {{"0", "1700000000000"},
         too_late("1700000000000") + "; it looks like milliseconds (2023-11-14T22:13:20Z): divide it by 1000"},
        {{"13.4", "3001-01-01"}, too_late("3001-01-01")},
        {{"0", "3001-01-01T00:00Z"}, too_late("3001-01-01T00:00Z")},
        {{"1abc", "abc"}, longitude("\"1abc\"")},  // the longitude fails first
        // Longitudes that are no place on Earth.
        {{"nan", "1700000000"}, longitude("nan")},
        {{"inf", "1700000000"}, longitude("inf")},
        {{"-inf", "1700000000"}, longitude("-inf")},
        {{"540", "1700000000"}, longitude("540")},
        {{"200"}, longitude("200")},  // also when the clock tells the time
        {{"180.000001", "0"}, longitude("180.000001")},
        {{"-180.5", "0"}, longitude("-180.5")},
        {{"1e3"}, longitude("1e3")},
    };
    for (const Case& c : cases) {
        test_support::expect_fatal_run("lunisol", c.arguments, c.message);
    }
}

// NO_COLOR, set and not empty, takes the escapes out of the fatal report.
TEST(LunisolProgram, NoColorPlainReport) {
    const std::string reason = "lunisol: longitude 200 is not a number of degrees in [-180, 180]\n";
    EXPECT_EQ(run_program("lunisol", {"200"}, {"NO_COLOR=1"}).err, "Error: An exception occured\n" + reason);
    EXPECT_EQ(run_program("lunisol", {"200"}, {"NO_COLOR="}).err, FATAL + reason);
}

TEST(LunisolProgram, LastInstantOfTheRange) {
    const auto run = run_program("lunisol", {"0", "32535215999"});
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.out.substr(0, 8), "1100-12-");
}

// Without a timestamp, or with "now", the clock tells the time: the line is
// today's.
TEST(LunisolProgram, ReadsTheClockOtherwise) {
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"10"}, std::vector<std::string>{"10", "now"}}) {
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
    const auto run = test_support::run_program_to("lunisol", {"0", "@0"}, "/dev/full");
    EXPECT_EQ(run.err, FATAL + "lunisol: cannot write to standard output: no space left on device\n");
    EXPECT_EQ(run.exit_code, 130);
    test_support::reset_host_record();
    test_support::host_record().fail_writes = true;
    EXPECT_EQ(test_support::run_main({"lunisol", "0", "0"}).message,
              "cannot write to standard output: input/output error");
}

}  // namespace
