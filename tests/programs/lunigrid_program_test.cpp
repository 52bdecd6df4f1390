// The lunigrid program, run as a process: bytes on both outputs and the exit
// code.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <ctime>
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
const std::string USAGE = "Usage: lunigrid [OPTION]... <latitude> <longitude> [<timestamp>]\n";
const std::string HELP = test_support::golden("lunigrid.help");
const std::string VERSION = "lunigrid " LUNISOL_VERSION "\n";
const std::string RED = "\x1b[91m";
const std::string RESET = "\x1b[0m";

// 25 dashes: eight cells of two characters, seven blanks between them and one blank at either
// side, 16 + 7 + 2. The solar border has 31 in the same way, for ten cells: 20 + 9 + 2.
const std::string LUNAR_BORDER = "  +-------------------------+\n";
const std::string LUNAR_HEADER = "  | So Me Ve Te Ma Ju Sa Lu |\n";
const std::string SOLAR_BORDER = "  +-------------------------------+\n";

// A highlighted text as the box prints it. The escapes take no room on screen, so the blanks
// around a lit cell are those of a plain one.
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

// Turns an expected coloured text into its plain form, so that one constant serves both. It takes
// out exactly RED and RESET; any other escape stays and makes a comparison fail.
std::string without_escapes(std::string text) {
    for (const std::string& escape : {RED, RESET}) {
        // The search resumes at the same offset because the erasure has moved the following text
        // there; stepping on could miss an escape that follows directly.
        for (std::size_t at = text.find(escape); at != std::string::npos; at = text.find(escape, at)) {
            text.erase(at, escape.size());
        }
    }
    return text;
}

// For runs that have to succeed silently: nothing on standard error and exit code 0.
void expect_output(const std::vector<std::string>& arguments, const std::string& out) {
    expect_run("lunigrid", arguments, out, "", 0);
}

// Whole boxes, compared byte for byte. The date and time lines end in a blank after the bar while
// the grid rows and borders do not, so an editor that trims trailing blanks must not touch these
// strings.
TEST(LunigridProgram, LunarMonthBoxes) {
    // Each of date, rows and time holds complete lines with their line ends; the loop adds the
    // borders and the header between them.
    struct Case {
        std::string timestamp;
        std::string date, rows, time;
        const char* why;
    };
    // The instants check one another. 1699913600 is 86400 seconds before 1700000000, so its day is
    // 00 where the shared box shows 01. 432000 is six days after -86400, so day 22 becomes day 28.
    // A negative year is one character longer and has one blank less before it, which keeps the
    // bar in its column.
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
    // Many tests below use this box as their reference, so a failure here explains theirs.
    expect_output({"52.5", "13.4", "1700000000"}, BOX_1700000000);  // 30 days
}

// Solar months found with the program itself, one for each way the last row
// ends.
TEST(LunigridProgram, SolarMonthLastRows) {
    // Days count from 00, so a last day of 88, 89, 91 or 93 means a month of 89, 90, 92 or 94
    // days: a row one cell short, a full row, and a tenth row holding two or four days.
    struct Case {
        std::string timestamp;
        std::string date;
        std::string end;  // from the row of day 80 to the border under it
    };
    // Each instant falls on one of the days 43 to 46. The highlight is then in neither the first
    // row nor the last ones, and these can be searched for as plain text.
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
        // The 1 counts the empty line that opens the box.
        EXPECT_EQ(run.out.substr(0, 1 + SOLAR_BORDER.size()), "\n" + SOLAR_BORDER);
        // Date, border, header and first row are searched for as one piece, which also proves that
        // nothing stands between them.
        EXPECT_NE(run.out.find("  | Date               " + lit(c.date) + " | \n" + SOLAR_BORDER +
                               "  | So Me Ve Te Ma Ju Sa Ur Ne Lu |\n  | 00 01 02 03 04 05 06 07 08 09 |\n"),
                  std::string::npos);
        // The leading line end ties the match to the start of a row, and the border with the time
        // line after it proves that no further row follows.
        EXPECT_NE(run.out.find("\n" + c.end + SOLAR_BORDER + "  | Time                    "), std::string::npos);
    }
}

TEST(LunigridProgram, OptionsStandAnywhere) {
    // The program's own output serves as the reference here; SolarMonthLastRows checks the layout
    // itself.
    const std::string solar = run_program("lunigrid", {"--solar", "52.5", "13.4", "1700000000"}).out;
    // Without this check the comparisons below would also pass if --solar were ignored everywhere,
    // since all the runs would show the same lunar box.
    EXPECT_NE(solar.find(SOLAR_BORDER), std::string::npos);
    const std::vector<std::vector<std::string>> same_as_solar = {
        {"52.5", "--solar", "13.4", "1700000000"},
        {"52.5", "13.4", "1700000000", "--solar"},
        {"--solar", "52.5", "--solar", "13.4", "1700000000"},  // twice changes nothing
        {"52.5", "--", "13.4", "--solar", "1700000000"},         // a lone "--" passed over
    };
    for (const auto& arguments : same_as_solar) {
        expect_output(arguments, solar);
    }
    // Unknown options are ignored, with a line that says so.
    expect_run("lunigrid", {"--x", "52.5", "13.4", "--solar", "1700000000", "--lunar=1"}, solar,
               "lunigrid: unknown option --x ignored\nlunigrid: unknown option --lunar=1 ignored\n", 0);
    // A leading plus sign belongs to the number, though a sign alone is refused in
    // BadNumbersAreFatalWithNothingWritten.
    expect_output({"52.5", "13.4", "+1700000000"}, BOX_1700000000);
    // One number syntax for instants in every program: decimal, truncated.
    expect_output({"52.5", "13.4", "1.7e9"}, BOX_1700000000);
    expect_output({"52.5", "13.4", "1700000000.9"}, BOX_1700000000);
    expect_output({"-52.5", "13.4", "1700000000"}, BOX_1700000000);  // the grid does not use the latitude
}

// A line without its place fails, with the usage on standard error.
TEST(LunigridProgram, UsageOnStandardErrorWithTwoOrFewerPositionalArguments) {
    // The rows hold no positional argument or a single one; options and a lone "--" do not count.
    // With two, the place is complete and the clock gives the instant, as ReadsTheClockOtherwise
    // checks.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"52.5"},
        {"--ephem", "52.5"},
        {"52.5", "--solar"},
        {"--", "52.5"},
        {"--color=never", "52.5"},
    };
    for (const auto& arguments : cases) {
        expect_run("lunigrid", arguments, "", USAGE, 130);
    }
}

// Any argument after the instant is the usage, after a line that names it;
// a date and a time as two arguments are the one instant they name.
TEST(LunigridProgram, ADateAndATimeOrTheUsage) {
    // 22:13:20Z and 23:13:20+01:00 are both 1700000000, so the shared box has to come out
    // unchanged.
    expect_output({"52.5", "13.4", "2023-11-14", "22:13:20Z"}, BOX_1700000000);
    expect_output({"52.5", "13.4", "2023-11-14", "23:13:20+01:00", "--color=always"}, BOX_1700000000);
    // An empty extra marks a line that has to be accepted; otherwise it is the argument the error
    // line names.
    struct Case {
        std::vector<std::string> arguments;
        std::string extra;
    };
    // The second argument joins the date only when it reads as a time: "12:00" does, "12" does
    // not. In the row with "not a number" the surplus argument is reported and not the unreadable
    // instant, so the surplus is found first.
    const Case cases[] = {
        {{"52.5", "13.4", "2027-01-07", "12:00"}, ""},  // not refused
        {{"52.5", "13.4", "1700000000", "extra"}, "extra"},
        {{"52.5", "13.4", "not a number", "extra"}, "extra"},
        {{"52.5", "13.4", "2027-01-07", "12:00", "x"}, "x"},
        {{"52.5", "13.4", "2027-01-07", "12"}, "12"},
    };
    for (const Case& c : cases) {
        if (c.extra.empty()) {
            // Only acceptance matters here; the two runs above check what a date and a time in two
            // arguments show.
            EXPECT_EQ(run_program("lunigrid", c.arguments).exit_code, 0);
            continue;
        }
        expect_run("lunigrid", c.arguments, "", "lunigrid: unexpected argument \"" + c.extra + "\"\n" + USAGE, 130);
    }
}

// A date alone is the observer's local date: in New York 2027-01-07 shows
// that day, not the evening of the 6th, which midnight UTC is there.
TEST(LunigridProgram, ADateAloneIsTheLocalDate) {
    // New York, Berlin and both ends of the range of longitudes, where local time is furthest from
    // UTC in either direction.
    for (const std::string longitude : {"-74.01", "13.4", "-180", "180"}) {
        SCOPED_TRACE(longitude);
        const auto run = run_program("lunigrid", {"--json", "40.71", longitude, "2027-01-07"});
        EXPECT_EQ(run.exit_code, 0);
        // The key is matched together with its indentation and the key after it, so the same date
        // elsewhere in the document cannot satisfy the test.
        EXPECT_NE(run.out.find("\n  \"gregorian_date\": \"2027-01-07\",\n  \"month\""), std::string::npos) << run.out;
    }
    // Local mean noon worked out by hand: the Sun needs 240 seconds for a degree, 74.01 * 240 =
    // 17762.4 seconds, which is 4 h 56 min 2 s. Noon at 74.01 degrees west is therefore 16:56:02Z.
    expect_output({"40.71", "-74.01", "2027-01-07"}, run_program("lunigrid", {"40.71", "-74.01", "2027-01-07T16:56:02Z"}).out);
}

// --help and --version answer wherever they stand and whatever else the line
// holds; the first of them on the line is the one answered.
TEST(LunigridProgram, HelpAndVersion) {
    struct Case {
        std::vector<std::string> arguments;
        const std::string& out;
    };
    // The latitude 95 would be fatal by itself, and a line without a place would give the usage
    // with exit code 130. Both are answered with exit code 0 here, so these options are dealt with
    // before either check.
    const Case cases[] = {
        {{"--help"}, HELP},
        {{"--version"}, VERSION},
        {{"52.5", "13.4", "1700000000", "--help"}, HELP},
        {{"95", "--solar", "--version"}, VERSION},  // before the place is read
        {{"--version", "--help"}, VERSION},
        {{"--help", "--version"}, HELP},
    };
    for (const Case& c : cases) {
        expect_output(c.arguments, c.out);
    }
}

// The limits belong to the ranges; BadNumbersAreFatalWithNothingWritten holds values just outside
// them, such as 90.000001. The run has only to succeed without a message, its output is not
// compared. --ephem is given because the grid alone does not use the latitude.
TEST(LunigridProgram, TheEndsOfTheRangesArePlaces) {
    // The vector type is spelled out because a nested brace list has no type the loop could
    // deduce. The negative values also show that a leading minus is not taken for an option.
    for (const std::vector<std::string>& place : {std::vector<std::string>{"90", "180"},
                                                  std::vector<std::string>{"-90", "-180"},
                                                  std::vector<std::string>{"-0", "-0"}}) {
        SCOPED_TRACE(testing::PrintToString(place));
        const auto run = run_program("lunigrid", {"--ephem", place[0], place[1], "1700000000"});
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.exit_code, 0);
    }
}

// --color=WHEN: "always" is the default, unless NO_COLOR is set and not
// empty; of several, the last one counts; a value it does not take is the
// usage, after a line that names it.
TEST(LunigridProgram, ColorWhen) {
    // Derived from the coloured box, so the two can differ in nothing but the escapes. It has to
    // be declared before the table, whose rows refer to it without copying it.
    const std::string plain = without_escapes(BOX_1700000000);
    struct Case {
        std::vector<std::string> options;
        std::vector<std::string> environment;
        const std::string& out;
    };
    // A pipe is no terminal, so "auto" gives plain text here; its other half is in
    // ColorAutoHighlightsOnATerminal. The rows with NO_COLOR show the precedence: it overrides the
    // default but not an explicit "always".
    const Case cases[] = {
        {{}, {}, BOX_1700000000},
        {{"--color=always"}, {}, BOX_1700000000},
        {{"--color=never"}, {}, plain},
        {{"--color=auto"}, {}, plain},  // standard output is a pipe
        {{"--color=never", "--color=always"}, {}, BOX_1700000000},
        {{"--color=always", "--color=never"}, {}, plain},
        {{}, {"NO_COLOR=1"}, plain},
        {{}, {"NO_COLOR="}, BOX_1700000000},  // set but empty
        {{"--color=auto"}, {"NO_COLOR=1"}, plain},
        {{"--color=always"}, {"NO_COLOR=1"}, BOX_1700000000},  // asked for in so many words
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.environment));
        std::vector<std::string> arguments = c.options;
        arguments.insert(arguments.end(), {"52.5", "13.4", "1700000000"});
        const auto run = run_program("lunigrid", arguments, c.environment);
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.exit_code, 0);
    }
    // The line is what stands between the program's name and the usage.
    struct Refusal {
        std::string option;
        std::string line;
    };
    // Values are matched with their case, and an empty value is reported like a missing one. An
    // option that takes no value is refused when given one, and not ignored as an unknown option
    // is.
    const Refusal refusals[] = {
        {"--color=nevr", "invalid value \"nevr\" for --color: always, never or auto"},
        {"--color=Never", "invalid value \"Never\" for --color: always, never or auto"},
        {"--color=", "option --color needs a value: --color=WHEN"},
        {"--color", "option --color needs a value: --color=WHEN"},
        {"--solar=no", "option --solar takes no value"},
    };
    for (const Refusal& r : refusals) {
        // The valid --color=never in front shows that a bad value is refused even when an earlier
        // one could have been used.
        expect_run("lunigrid", {"--color=never", r.option, "52.5", "13.4", "1700000000"}, "",
                   "lunigrid: " + r.line + "\n" + USAGE, 130);
    }
    // One letter more makes it an unknown option: it is reported and passed over, the box keeps
    // its default red and the run succeeds.
    expect_run("lunigrid", {"--colour=never", "52.5", "13.4", "1700000000"}, BOX_1700000000,
               "lunigrid: unknown option --colour=never ignored\n", 0);
    // NO_COLOR takes the escapes out of the year and of the fatal report;
    // --color=always keeps them in both.
    const auto year = run_program("lunigrid", {"--year", "52.5", "13.4", "1700000000"}, {"NO_COLOR=1"});
    EXPECT_EQ(year.exit_code, 0);
    EXPECT_EQ(year.out.find('\x1b'), std::string::npos);
    const std::string reason = "lunigrid: latitude 95 is not a number of degrees in [-90, 90]\n";
    // The heading without its escapes is spelled out because without_escapes does not remove the
    // one FATAL ends with. The second line is the same in every variant, as it never has colour.
    EXPECT_EQ(run_program("lunigrid", {"95", "13.4"}, {"NO_COLOR=1"}).err, "Error: An exception occured\n" + reason);
    EXPECT_EQ(run_program("lunigrid", {"--color=always", "95", "13.4"}, {"NO_COLOR=1"}).err, FATAL + reason);
    // --color=never takes the red out of the box but not out of the fatal report; of the two
    // settings only NO_COLOR reaches that.
    EXPECT_EQ(run_program("lunigrid", {"--color=never", "95", "13.4"}).err, FATAL + reason);
    // No escape anywhere, the events listing included.
    const auto lit_run = run_program("lunigrid", {"--solar", "--ephem", "52.5", "13.4", "1700000000"});
    const auto never = run_program("lunigrid", {"--solar", "--ephem", "52.5", "13.4", "1700000000", "--color=never"});
    EXPECT_EQ(never.exit_code, 0);
    EXPECT_EQ(never.out.find('\x1b'), std::string::npos);
    // Together with the check before it this proves that the coloured listing has no escape other
    // than RED and RESET, and that leaving them out moves nothing else.
    EXPECT_EQ(never.out, without_escapes(lit_run.out));
}

// Runs lunigrid with its standard output on a pseudo-terminal in raw mode
// (line ends go through unchanged) and gives what the terminal received, up
// to `expected_size` bytes.
std::string run_on_terminal(const std::vector<std::string>& arguments, std::size_t expected_size) {
    // O_NOCTTY, here and for the other end, keeps the terminal from becoming the controlling
    // terminal of the test process.
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    EXPECT_GE(master, 0) << "no pseudo-terminal";
    // An EXPECT does not leave the function, and an ASSERT cannot be used in one that returns a
    // value, so the failure is returned by hand. The empty string then fails the caller's
    // comparison as well.
    if (master < 0) return {};
    std::string received;
    // Both calls have to succeed before the slave end can be opened.
    if (grantpt(master) == 0 && unlockpt(master) == 0) {
        const std::string terminal = ptsname(master);
        // Kept open until everything has been read: on Linux, reading the master fails once no
        // slave end is open, and the program closes its own when it exits.
        const int slave = open(terminal.c_str(), O_RDWR | O_NOCTTY);
        termios mode{};
        tcgetattr(slave, &mode);
        // Raw mode switches off output processing, which would turn each "\n" into "\r\n". It has
        // to be in force before the program writes.
        cfmakeraw(&mode);
        tcsetattr(slave, TCSANOW, &mode);
        // The exit code is known here, so the program has ended before the first read. Its output
        // has to fit in the terminal's buffer, as a box of a few hundred bytes does; a long view
        // could block it.
        const auto run = test_support::run_program_to("lunigrid", arguments, terminal);
        EXPECT_EQ(run.exit_code, 0);
        EXPECT_EQ(run.err, "");
        // The terminal passes the bytes on asynchronously: wait for them.
        pollfd ready{master, POLLIN, 0};
        // Each wait lasts at most five seconds. When it runs out, the part received so far is
        // returned and the comparison shows what is lacking. One read may bring more than was
        // still expected, and such extra bytes fail the comparison too.
        while (received.size() < expected_size && poll(&ready, 1, 5000) > 0) {
            char buffer[4096];
            const ssize_t count = read(master, buffer, sizeof buffer);
            // Zero or a negative count means the end or an error; leaving here also keeps a
            // negative count out of the cast below.
            if (count <= 0) break;
            received.append(buffer, static_cast<std::size_t>(count));
        }
        close(slave);
    }
    close(master);
    return received;
}

// "auto" has to give the coloured box on a terminal, escapes included, and "never" the plain one
// even there.
TEST(LunigridProgram, ColorAutoHighlightsOnATerminal) {
    const std::vector<std::string> place = {"52.5", "13.4", "1700000000"};
    std::vector<std::string> arguments = {"--color=auto"};
    arguments.insert(arguments.end(), place.begin(), place.end());
    EXPECT_EQ(run_on_terminal(arguments, BOX_1700000000.size()), BOX_1700000000);
    // Replaces the option in front of the place, so both runs differ in that argument alone.
    arguments[0] = "--color=never";
    const std::string plain = without_escapes(BOX_1700000000);
    EXPECT_EQ(run_on_terminal(arguments, plain.size()), plain);
}

// Without an instant, or with "now", the clock tells the time.
TEST(LunigridProgram, ReadsTheClockOtherwise) {
    const std::vector<std::vector<std::string>> cases = {
        {"52.5", "13.4"},
        {"52.5", "13.4", "now"},
    };
    for (const auto& arguments : cases) {
        SCOPED_TRACE(testing::PrintToString(arguments));
        // The time of day moves on every 8.64 s: try again on a change.
        bool matched = false;
        // The clock may pass into the next hundredth of a hundredth of the day, 86400 / 10000 =
        // 8.64 seconds, between reading it and the program's start. Three mismatches in a row are
        // no such accident.
        for (int attempt = 0; attempt < 3 && !matched; ++attempt) {
            const std::string now = std::to_string(time(nullptr));
            const auto run = run_program("lunigrid", arguments);
            const auto expected = run_program("lunigrid", {"52.5", "13.4", now});
            EXPECT_EQ(run.exit_code, 0);
            EXPECT_EQ(run.err, "");
            // Only the comparison is tried again; a wrong exit code or a message fails the test at
            // any attempt.
            matched = run.out == expected.out;
        }
        EXPECT_TRUE(matched);
    }
}

TEST(LunigridProgram, BadNumbersAreFatalWithNothingWritten) {
    const auto latitude = [](const std::string& given) {
        return "latitude " + given + " is not a number of degrees in [-90, 90]";
    };
    const auto longitude = [](const std::string& given) {
        return "longitude " + given + " is not a number of degrees in [-180, 180]";
    };
    const auto timestamp = [](const std::string& given) {
        return given + " is not an instant such as 1700000000, @1700000000, 2027-01-07 or 2027-01-07T12:00Z";
    };
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    const Case cases[] = {
        {{"", "13.4", "1700000000"}, latitude("\"\"")},       // empty
        {{"+", "13.4", "1700000000"}, latitude("\"+\"")},     // a sign alone
        // (A word that begins with a letter names a place: places_test.)
        {{"1abc", "13.4", "1700000000"}, latitude("\"1abc\"")},
        {{"52.5 ", "13.4", "1700000000"}, latitude("\"52.5 \"")},  // a trailing blank
        {{"1abc", "13.4"}, latitude("\"1abc\"")},                // read also without a timestamp
        {{"52.5", "", "1700000000"}, longitude("\"\"")},
        {{"52.5", "+", "1700000000"}, longitude("\"+\"")},
        {{"52.5", "abc", "1700000000"}, longitude("\"abc\"")},
        {{"52.5", "13.4", ""}, timestamp("\"\"")},
        {{"52.5", "13.4", "+"}, timestamp("\"+\"")},
        {{"52.5", "13.4", "-"}, timestamp("\"-\"")},
        {{"52.5", "13.4", "abc"}, timestamp("\"abc\"")},
        {{"52.5", "13.4", " 1700000000"}, timestamp("\" 1700000000\"")},
        {{"52.5", "13.4", "9223372036854775808"},  // beyond 64 bits, at its limit
         "9223372036854775808 lies after the last instant placed (3000-12-31T23:59:59Z)"},
        // before the oldest epoch
        {{"52.5", "13.4", "-20000000000"},
         "-20000000000 lies before the first instant placed at longitude 13.4 (1622-12-31T23:10:50Z)"},
        // after the last instant
        {{"52.5", "13.4", "32535216000"}, "32535216000 lies after the last instant placed (3000-12-31T23:59:59Z)"},
        {{"52.5", "13.4", "3001-01-01"}, "3001-01-01 lies after the last instant placed (3000-12-31T23:59:59Z)"},
        // Coordinates that are no place on Earth, also when the clock tells the time.
        {{"95", "13.4", "1700000000"}, latitude("95")},
        {{"90.000001", "13.4"}, latitude("90.000001")},
        {{"-90.5", "13.4", "1700000000"}, latitude("-90.5")},
        {{"nan", "13.4", "1700000000"}, latitude("nan")},
        {{"-inf", "13.4", "1700000000"}, latitude("-inf")},
        {{"52.5", "180.5", "1700000000"}, longitude("180.5")},
        {{"52.5", "-181", "1700000000"}, longitude("-181")},
        {{"52.5", "540"}, longitude("540")},
        {{"52.5", "nan", "1700000000"}, longitude("nan")},
        {{"52.5", "inf", "1700000000"}, longitude("inf")},
        {{"--ephem", "95", "13.4", "1700000000"}, latitude("95")},
    };
    for (const Case& c : cases) {
        test_support::expect_fatal_run("lunigrid", c.arguments, c.message);
    }
}

// The month probe searches up to the calendar's last instant; the months cut
// by it end at the last day the probe can find.
TEST(LunigridProgram, LastInstantOfTheCalendar) {
    // 32535215999 is 3000-12-31T23:59:59Z, the last second accepted.
    const auto lunar = run_program("lunigrid", {"0", "0", "32535215999"});
    EXPECT_EQ(lunar.exit_code, 0);
    EXPECT_NE(lunar.out.find(lit("1100-12-14")), std::string::npos);
    const auto solar = run_program("lunigrid", {"--solar", "0", "0", "32535215999"});
    EXPECT_EQ(solar.exit_code, 0);
    // The row ends at day 87 with two blank cells, one day short of the shortest month in
    // SolarMonthLastRows. It is matched without escapes, so today is in another row.
    EXPECT_NE(solar.out.find("  | 80 81 82 83 84 85 86 87       |\n"), std::string::npos);
}

TEST(LunigridProgram, FullOutputIsAFatalError) {
    const auto run = test_support::run_program_to("lunigrid", {"52.5", "13.4", "1700000000"}, "/dev/full");
    EXPECT_EQ(run.err, FATAL + "lunigrid: cannot write to standard output: no space left on device\n");
    EXPECT_EQ(run.exit_code, 130);
    test_support::reset_host_record();
    test_support::host_record().fail_writes = true;
    EXPECT_EQ(test_support::run_main({"lunigrid", "52.5", "13.4", "1700000000"}).message,
              "cannot write to standard output: input/output error");
}

}  // namespace
