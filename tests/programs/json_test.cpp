// The --json documents of both programs, read by real parsers: jq takes the
// numbers and texts out of each document and they must equal what the text
// outputs show; Python's json module must read every document, and every
// instant in it must give the same second as Unix seconds and as UTC.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_program.hpp"

namespace {

using test_support::run_program;

// A file of its own for each text handed to a tool.
class TempFile {
public:
    explicit TempFile(const std::string& content) {
        // mkstemp replaces the X characters in place, so the template has to be a writable array
        // rather than a pointer to a literal.
        char name[] = "/tmp/lunisol_json_XXXXXX";
        const int fd = mkstemp(name);
        EXPECT_GE(fd, 0);
        close(fd);
        path_ = name;
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file. The text is therefore on disk before a tool is started on it.
        std::ofstream(path_) << content;
    }
    // The file goes away with the object, so a TempFile must stay in scope until the tool that
    // reads it has finished.
    ~TempFile() { std::remove(path_.c_str()); }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

struct ToolRun {
    std::string out;
    // Stays -1 when the command could not be started, and is set to -1 when it did not exit by
    // itself, for instance when a signal ended it. A check against 0 thus catches these cases
    // along with ordinary failures.
    int status = -1;
};

// Runs the command through the shell that popen starts. Callers put texts into files and pass the
// paths, so that quotes, backslashes or dollar signs in a text need no shell quoting.
ToolRun run_tool(const std::string& command) {
    ToolRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[4096];
    // Output is drained to its end before pclose. Closing the pipe earlier would lose the rest and
    // could end the tool with SIGPIPE. Appending with n keeps bytes that a C string would cut at a
    // NUL.
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, n);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// jq's raw output of the filter over the document.
std::string jq(const std::string& document, const std::string& filter) {
    const TempFile input(document);
    const TempFile program(filter);
    // With -r jq prints strings without JSON quotes and ends each result with a newline. Expected
    // texts therefore carry a "\n", and callers that reuse a value strip its last character. A
    // filter that yields nothing gives an empty string.
    const ToolRun run = run_tool("jq -r -f " + program.path() + " " + input.path());
    EXPECT_EQ(run.status, 0) << filter << "\n" << document;
    return run.out;
}

// Reads the document with Python's json module; prints "ok" when every
// object holding "unix" and "utc" names one second both ways, and the days
// of every month follow one another in the Gregorian calendar (the places
// tested here lie far from the date line).
const std::string PYTHON_CHECK = R"(
import datetime, json, sys
document = json.loads(open(sys.argv[1], encoding="utf-8").read())
def instants(value):
    if isinstance(value, dict):
        if "unix" in value:
            yield value
        for item in value.values():
            yield from instants(item)
    elif isinstance(value, list):
        for item in value:
            yield from instants(item)
epoch = datetime.datetime(1970, 1, 1, tzinfo=datetime.timezone.utc)
for instant in instants(document):
    utc = (epoch + datetime.timedelta(seconds=instant["unix"])).strftime("%Y-%m-%dT%H:%M:%SZ")
    assert utc == instant["utc"], (instant, utc)
months = document["year"]["months"] if "year" in document else [document["month"]] if "month" in document else []
for month in months:
    dates = [datetime.date.fromisoformat(day["gregorian_date"]) for day in month["days"]]
    assert dates[0] == datetime.date.fromisoformat(month["gregorian_date"]), month
    for before, after in zip(dates, dates[1:]):
        assert after - before == datetime.timedelta(days=1), (month["month"], before, after)
print("ok")
)";

// Standard error is merged into the output so that the traceback of a failed Python assertion
// appears in the test's message. It also means that a warning printed beside "ok" fails the
// comparison.
void expect_python_reads(const std::string& document) {
    const TempFile input(document);
    const TempFile script(PYTHON_CHECK);
    const ToolRun run = run_tool("/usr/bin/python3 " + script.path() + " " + input.path() + " 2>&1");
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(run.out, "ok\n") << document;
}

// The way the tests here obtain a document: exit code, empty standard error, absence of raw escape
// bytes and the Python check are all applied before the text is returned. The checks are EXPECTs,
// so a bad document is still returned and the caller's comparisons go on to report their own
// differences.
std::string document_of(const std::string& program, const std::vector<std::string>& arguments) {
    const auto run = run_program(program, arguments);
    EXPECT_EQ(run.exit_code, 0) << testing::PrintToString(arguments);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out.find('\x1b'), std::string::npos) << "no escape byte in a document";
    expect_python_reads(run.out);
    return run.out;
}

// Takes the list by value, so the caller's arguments stay as they were and can be used for the
// text run as well as for the JSON run.
std::vector<std::string> with_json(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "--json");
    return arguments;
}

// Runs each case as text and as JSON and compares the two. A second text run, without --format,
// supplies the date and time in a known layout from which the numeric fields are checked. A third
// run, at the start of the day, checks the day's lower bound.
TEST(Json, LunisolDateEqualsTheLine) {
    const std::vector<std::vector<std::string>> cases = {
        {"13.4", "1700000000"},
        {"0", "-2208988800"},  // a negative year
        {"--solar", "13.4", "1700000000"},
        {"-180", "2027-01-07T12:00Z"},
        {"--format=%d.%m.%h%u %x \x1b[91m\"\\", "13.4", "1700000000"},  // quotes, a backslash and an escape
        {"180", "32535215999"},
    };
    for (const auto& arguments : cases) {
        SCOPED_TRACE(testing::PrintToString(arguments));
        const std::string line = run_program("lunisol", arguments).out;
        const std::string document = document_of("lunisol", with_json(arguments));
        // The line ends in a newline and jq adds one of its own, so equality also says that .text
        // itself holds none.
        EXPECT_EQ(jq(document, ".text"), line);
        // The fields are the numbers of the default line.
        std::vector<std::string> plain;
        for (const std::string& argument : arguments) {
            // rfind with position 0 can match at the very start only, which makes it a prefix
            // test.
            if (argument.rfind("--format=", 0) != 0) plain.push_back(argument);
        }
        const std::string date_line = run_program("lunisol", plain).out;
        EXPECT_EQ(jq(document, R"jq(.date.text + " " + .time.text)jq"), date_line);
        // The line ends in "-MM-DD HH:MM\n", 13 characters, and what precedes them is the year.
        // Counting from the end allows for a minus sign or a wider year: "0123-11-01 50:00\n" has
        // 17 characters, which leaves "0123".
        const std::string year = date_line.substr(0, date_line.size() - 13);
        // Counted from the end of the year, the month starts at +1, the day at +4 and the two
        // halves of the time at +7 and +10. Joined, the halves of "50:00" read as 5000
        // ten-thousandths. The conversions to integers drop the leading zeros that the text has
        // and JSON numbers do not.
        EXPECT_EQ(jq(document, R"jq("\(.date.year) \(.date.month) \(.date.day) \(.time.ten_thousandths)")jq"),
                  std::to_string(std::stoll(year)) + " " + std::to_string(std::stoi(date_line.substr(year.size() + 1, 2))) +
                      " " + std::to_string(std::stoi(date_line.substr(year.size() + 4, 2))) + " " +
                      std::to_string(std::stoi(date_line.substr(year.size() + 7, 2) + date_line.substr(year.size() + 10, 2))) +
                      "\n");
        // The day's bounds hold the instant; its start reads as day 00:00
        // of the same date, or a few ten-thousandths later.
        EXPECT_EQ(jq(document, ".day_start.unix <= .instant.unix and .instant.unix < .next_day_start.unix and "
                               ".month_start.unix <= .day_start.unix and .year_start.unix <= .month_start.unix"),
                  "true\n");
        const std::string start = jq(document, ".day_start.unix");
        std::vector<std::string> at_start = plain;
        // The instant must stay the last argument of every case, because it is replaced here by
        // the start of the day. The substr removes jq's newline.
        at_start.back() = start.substr(0, start.size() - 1);
        // Leaves out the last six characters, "HH:MM\n", on both sides. The time at the day's
        // start may be slightly past 00:00, so the date alone has to agree.
        EXPECT_EQ(run_program("lunisol", at_start).out.substr(0, date_line.size() - 6),
                  date_line.substr(0, date_line.size() - 6));
    }
}

TEST(Json, LunisolInstantEqualsTheLine) {
    const std::vector<std::vector<std::string>> cases = {
        {"--instant", "13.4", "0127-00-00"},
        {"--instant", "13.4", "0127-03-00", "50:00"},
        {"--instant", "--solar", "0", "-0001-03-89 99:99"},
    };
    for (const auto& arguments : cases) {
        SCOPED_TRACE(testing::PrintToString(arguments));
        const std::string line = run_program("lunisol", arguments).out;
        const std::string document = document_of("lunisol", with_json(arguments));
        EXPECT_EQ(jq(document, R"jq("\(.instant.unix) \(.instant.utc)")jq"), line);
        // The date is the last argument unless that is a separate time such as "50:00", recognised
        // by its five characters; then it is the one before. A time in the same argument, as in
        // "-0001-03-89 99:99", is cut off at the space below.
        const std::string date = arguments[arguments.size() - (arguments.back().size() == 5 ? 2 : 1)];
        EXPECT_EQ(jq(document, ".date.text"), date.substr(0, date.find(' ')) + "\n");
    }
    // Here date and time share one argument, while the case above gives them as two. Day 0 and
    // month 3 must come out as plain numbers, and without a time the field is present as null or
    // absent, both of which jq prints as "null".
    const std::string with_time = document_of("lunisol", with_json({"--instant", "13.4", "0127-03-00 50:00"}));
    EXPECT_EQ(jq(with_time, R"jq("\(.time.ten_thousandths) \(.time.text) \(.date.year) \(.date.month) \(.date.day)")jq"),
              "5000 50:00 127 3 0\n");
    EXPECT_EQ(jq(document_of("lunisol", with_json({"--instant", "13.4", "0127-03-00"})), ".time"), "null\n");
}

// The lines of a box between its frames: "| Date 0123-11-01 |" gives
// {"Date", "0123-11-01"}.
std::vector<std::vector<std::string>> box_rows(const std::string& box) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(box);
    for (std::string line; std::getline(lines, line);) {
        // The frame stands in the third column, after two characters of indent. The length check
        // comes first because line[2] and substr(3) need those characters; borders and other lines
        // are skipped.
        if (line.size() < 4 || line[2] != '|') continue;
        std::istringstream words(line.substr(3, line.rfind('|') - 3));
        std::vector<std::string> row;
        for (std::string word; words >> word;) row.push_back(word);
        rows.push_back(row);
    }
    return rows;
}

// The two-digit day numbers of the text, the months' headers left out.
std::size_t day_cells(const std::string& text) {
    std::size_t cells = 0;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        // A header's month number, such as "00", has two digits too and would be counted as a day.
        if (line.find("Month") != std::string::npos) continue;
        std::istringstream words(line);
        for (std::string word; words >> word;) {
            // Exactly two digits count, so dates, times and Unix seconds in the text do not add to
            // the sum.
            cells += word.size() == 2 && word[0] >= '0' && word[0] <= '9' && word[1] >= '0' && word[1] <= '9' ? 1 : 0;
        }
    }
    return cells;
}

// Reads the box from top to bottom: the date, the grid, the time, the event listing, then the next
// month and year. The variable row carries the position from one part to the next, so the checks
// depend on this order. The ASSERTs guard the indexing that follows them.
TEST(Json, LunigridMonthEqualsTheBox) {
    const std::vector<std::vector<std::string>> cases = {
        {"52.5", "13.4", "1700000000"},
        {"--solar", "52.5", "13.4", "1700000000"},
        {"--ephem", "52.52", "13.40", "1766358000"},
        {"--ephem", "--solar", "-33.87", "151.21", "1712534400"},
        {"--ephem", "80", "0", "1718900000"},  // midsummer: no sunrise, no sunset
        {"--color=always", "52.5", "13.4", "-10000000000"},
    };
    for (const auto& arguments : cases) {
        SCOPED_TRACE(testing::PrintToString(arguments));
        std::vector<std::string> text_arguments = arguments;
        // The colour is switched off after the case's own options because box_rows looks at fixed
        // columns, which escape sequences would shift. The JSON run keeps --color=always, and
        // document_of checks that no escape gets into it. --next is needed for the text alone.
        text_arguments.insert(text_arguments.end(), {"--color=never", "--next"});
        const std::string box = run_program("lunigrid", text_arguments).out;
        const std::string document = document_of("lunigrid", with_json(arguments));
        const auto rows = box_rows(box);
        ASSERT_GE(rows.size(), 10u);
        EXPECT_EQ(jq(document, R"jq("Date \(.date.text)")jq"), rows[0][0] + " " + rows[0][1] + "\n");
        std::size_t time_row = 2;
        while (time_row < rows.size() && rows[time_row][0] != "Time") ++time_row;
        ASSERT_LT(time_row, rows.size());
        EXPECT_EQ(jq(document, R"jq("Time \(.time.text)")jq"), "Time " + rows[time_row][1] + "\n");
        // The grid's days, one Gregorian date each, and the month's length.
        std::size_t cells = 0;
        // The grid is whatever lies between row 2 and the Time row, which is searched for rather
        // than assumed at a fixed place. The words are joined again with spaces because day_cells
        // splits a text.
        for (std::size_t row = 2; row < time_row; ++row) {
            std::string joined;
            for (const std::string& word : rows[row]) joined += word + " ";
            cells += day_cells(joined);
        }
        EXPECT_EQ(jq(document, ".month.days | length"), std::to_string(cells) + "\n");
        // jq reads a missing key as null, so this finds days without the field as well as days
        // with a null one.
        EXPECT_EQ(jq(document, "[.month.days[] | select(.gregorian_date == null)] | length"), "0\n");
        // A lower bound here, whereas the year view's test demands that length and number of days
        // be equal.
        EXPECT_EQ(jq(document, ".month.length >= (.month.days | length)"), "true\n");
        EXPECT_EQ(jq(document, ".month.days[0].gregorian_date == .month.gregorian_date"), "true\n");
        // The events as the listing shows them, then the next month and year.
        std::string listed;
        std::size_t row = time_row + 1;
        for (; row < rows.size() && rows[row][0] != "Next"; ++row) {
            std::string label;
            // The last word of a row is its time and the words before it form the label: "Full
            // Moon 12:34" gives "Full Moon" and "12:34".
            for (std::size_t word = 0; word + 1 < rows[row].size(); ++word) label += (label.empty() ? "" : " ") + rows[row][word];
            listed += label + " " + rows[row].back() + "\n";
        }
        // The alternative [] stands in when the document has no events, so that the filter prints
        // nothing and matches an empty listing.
        EXPECT_EQ(jq(document, R"jq(.events // [] | .[] | "\(.label) \(.time.text)")jq"), listed);
        // Exactly four rows must remain: for the month and then the year, one row whose third word
        // is the date and one with the Unix seconds behind a leading character, which substr(1)
        // drops.
        ASSERT_EQ(rows.size(), row + 4);
        EXPECT_EQ(jq(document, R"jq("\(.next_month.gregorian_date) \(.next_month.first_instant.unix)")jq"),
                  rows[row][2] + " " + rows[row + 1][0].substr(1) + "\n");
        EXPECT_EQ(jq(document, R"jq("\(.next_year.gregorian_date) \(.next_year.first_instant.unix)")jq"),
                  rows[row + 2][2] + " " + rows[row + 3][0].substr(1) + "\n");
        // An event's time of day is that of its instant.
        for (const std::string& event : {std::string("0"), std::string("1")}) {
            const std::string instant = jq(document, ".events[" + event + "].instant.unix // empty");
            // The "// empty" in the filter makes an absent event print nothing, so cases with
            // fewer than two events pass over it.
            if (instant.empty()) continue;
            // The longitude is the last argument but one in every case. The six last characters of
            // the lunisol line, "HH:MM\n", are the event's time as jq prints it.
            const std::string line = run_program("lunisol", {arguments[arguments.size() - 2], instant.substr(0, instant.size() - 1)}).out;
            EXPECT_EQ(jq(document, ".events[" + event + "].time.text"), line.substr(line.size() - 6));
        }
    }
}

// The box's sections, between its border lines, each as the lines of
// box_rows.
std::vector<std::vector<std::string>> box_sections(const std::string& box) {
    std::vector<std::vector<std::string>> sections;
    std::istringstream lines(box);
    for (std::string line; std::getline(lines, line);) {
        if (line.size() < 4) continue;
        // A border opens a new section, and the rows after it go into the latest one. The text
        // must therefore begin with a border before any row, or back() would have no section to
        // return.
        if (line[2] == '+') {
            sections.emplace_back();
            continue;
        }
        std::string joined;
        // Given a single line, box_rows returns one row at most, so the loop joins the words of
        // that row with single spaces.
        for (const std::vector<std::string>& row : box_rows(line)) {
            for (const std::string& word : row) joined += (joined.empty() ? "" : " ") + word;
        }
        sections.back().push_back(joined);
    }
    // The last border closes the box.
    sections.pop_back();
    return sections;
}

// Degrees as the box shows them: to a tenth, halves away from zero, an
// azimuth of 360.0 as 0.0.
std::string tenths(double value, bool azimuth) {
    // Rounding to a whole number of tenths comes first, and sign and wrap are decided on that
    // count. An azimuth of 359.96 becomes 3600 and then "0.0", and -0.04 becomes 0 and prints
    // without a minus. The sign is written separately because -3 / 10 is 0 and would lose it.
    long long count = std::llround(value * 10);
    if (azimuth && count >= 3600) count -= 3600;
    const long long magnitude = count < 0 ? -count : count;
    return (count < 0 ? "-" : "") + std::to_string(magnitude / 10) + "." + std::to_string(magnitude % 10);
}

TEST(Json, LunigridSkyEqualsTheBox) {
    const std::vector<std::vector<std::string>> cases = {
        {"--sky", "--ephem", "52.52", "13.40", "1766358000"},
        {"--sky", "--ephem", "--solar", "78.2", "15.6", "1700000000"},  // polar night
        {"--sky", "60", "10", "1713700800"},                            // no astronomical dusk
        {"--sky", "--ephem", "--precise", "65", "0", "1705060800"},
    };
    // The day's lines as the box shows them, from the document alone.
    const std::string day_lines = R"jq(
        def line($p; $note):
          if $p.instant == null then "\($p.label) \($note // "none")"
          elif $p.time == null then empty
          else "\($p.label) \($p.time.text)" end;
        .sky | (.sun_altitudes[1:] | reverse | .[] | line(.morning; .note)),
               (.solar_noon | select(.time) | "\(.label) \(.time.text)"),
               (.sun_altitudes[1:] | .[] | line(.evening; .note)))jq";
    for (const auto& arguments : cases) {
        SCOPED_TRACE(testing::PrintToString(arguments));
        std::vector<std::string> text_arguments = arguments;
        text_arguments.push_back("--color=never");
        const auto sections = box_sections(run_program("lunigrid", text_arguments).out);
        // The option is looked for at index 1, so a new case has to put --ephem second for its
        // listing to be expected. The listing adds one section, the fourth; the day's lines and
        // the instant's lines are addressed from the end and do not move.
        const bool listing = arguments[1] == "--ephem";
        ASSERT_EQ(sections.size(), listing ? 6u : 5u);
        const std::string document = document_of("lunigrid", with_json(arguments));

        std::string expected;
        for (const std::string& line : sections[sections.size() - 2]) expected += line + "\n";
        // The filter leaves out altitude 0, the sunrise and sunset path, and walks the others
        // backwards for the morning, -18, -12, -6, then noon, then forwards for the evening. A
        // crossing without an instant prints its note or "none"; one with an instant but no time
        // prints nothing.
        EXPECT_EQ(jq(document, day_lines), expected);
        if (listing) {
            // The listing says what the document's sunrise and sunset path
            // says, when it lists neither.
            const std::string note = jq(document, ".sky.sun_altitudes[0].note // empty");
            const std::vector<std::string>& events = sections[3];
            // Both sides are truth values: the "Sun" line leads the listing exactly when the
            // document has a note. For an empty note, size() - 1 wraps to the largest value and
            // substr returns an empty text; "Sun " with its trailing space then matches no line
            // that box_sections builds.
            EXPECT_EQ(!events.empty() && events[0] == "Sun " + note.substr(0, note.size() - 1), !note.empty());
            // The note takes up a line of the listing but is not an event in the document, so it
            // is subtracted.
            EXPECT_EQ(jq(document, ".events | length"), std::to_string(events.size() - (note.empty() ? 0 : 1)) + "\n");
        }

        // The instant's lines, the document's numbers rounded as the box
        // rounds them.
        const auto number = [&](const std::string& path) { return std::stod(jq(document, path)); };
        const bool waxing = jq(document, ".sky.moon.waxing") == "true\n";
        const std::vector<std::string> instant = {
            "Sun altitude " + tenths(number(".sky.sun.refracted_altitude_deg"), false),
            "Sun azimuth " + tenths(number(".sky.sun.azimuth_deg"), true),
            "Moon altitude " + tenths(number(".sky.moon.refracted_altitude_deg"), false),
            "Moon azimuth " + tenths(number(".sky.moon.azimuth_deg"), true),
            "Moon lit " + tenths(number(".sky.moon.illuminated_fraction") * 100, false) + "% " +
                (waxing ? "waxing" : "waning"),
            "Moon age " + tenths(number(".sky.moon.age_days"), false) + " days",
            "Phase angle " + tenths(number(".sky.moon.phase_angle_deg"), false),
        };
        // Compares the whole section, so an extra, missing or reordered line fails as well as a
        // wrong number.
        EXPECT_EQ(sections.back(), instant);
        // Fixes the order on which the filter above relies when it skips the first altitude.
        EXPECT_EQ(jq(document, "[.sky.sun_altitudes[].altitude_deg] | map(tostring) | join(\" \")"),
                  "-0.83 -6 -12 -18\n");
    }
}

TEST(Json, LunigridYearEqualsTheYearView) {
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--year", "52.5", "13.4", "1700000000"},
          std::vector<std::string>{"--year", "--solar", "--ephem", "52.5", "13.4", "1700000000"},
          std::vector<std::string>{"--year", "--solar", "0", "0", "@0"}}) {
        SCOPED_TRACE(testing::PrintToString(arguments));
        std::vector<std::string> text_arguments = arguments;
        text_arguments.push_back("--color=never");
        const std::string view = run_program("lunigrid", text_arguments).out;
        const std::string document = document_of("lunigrid", with_json(arguments));
        // The months' headers, and every day of every month.
        std::string headers;
        std::istringstream words(view);
        for (std::string word; words >> word;) {
            // The headers are collected in reading order, left to right and then down, which has
            // to be the order of the months in the document. stoi turns "00" into 0, as the JSON
            // number is printed.
            if (word != "Month") continue;
            std::string number, date;
            words >> number >> date;
            headers += std::to_string(std::stoi(number)) + " " + date + "\n";
        }
        EXPECT_EQ(jq(document, R"jq(.year.months[] | "\(.month) \(.gregorian_date)")jq"), headers);
        // Starts at the first month header after a blank line, so that two-digit words in the
        // view's heading are not counted as days. If the view had no such place, find would return
        // npos and substr would throw.
        const std::string months = view.substr(view.find("\n\n  Month"));
        EXPECT_EQ(jq(document, "[.year.months[].length] | add"), std::to_string(day_cells(months)) + "\n");
        EXPECT_EQ(jq(document, "[.year.months[] | .length == (.days | length)] | all"), "true\n");
        // The header's next month and year.
        std::istringstream lines(view);
        std::string line;
        std::getline(lines, line);
        // The first two lines are passed over; the third and fourth belong to the next month and
        // the next year, in the order of the keys below.
        std::getline(lines, line);
        for (const std::string key : {"next_month", "next_year"}) {
            std::getline(lines, line);
            // The search starts at column 3 to get past the indent. The first double space after
            // it ends the label, whose own words may be separated by single spaces, and four
            // fields follow.
            std::istringstream fields(line.substr(line.find("  ", 3)));
            std::string date, gregorian, seconds, utc;
            fields >> date >> gregorian >> seconds >> utc;
            EXPECT_EQ(jq(document, "." + key + R"jq( | "\(.date.text) \(.gregorian_date) \(.first_instant.unix) \(.first_instant.utc)")jq"),
                      date + " " + gregorian + " " + seconds + " " + utc + "\n");
        }
        // The length of null is 0 in jq, so a document without events gives false. The option is
        // looked for at index 2, which a new case with --ephem has to respect.
        EXPECT_EQ(jq(document, ".events | length > 0"), arguments[2] == "--ephem" ? "true\n" : "false\n");
    }
}

}  // namespace
