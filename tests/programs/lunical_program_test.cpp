// The lunical program, run as a process: the calendar's bytes, its lines and
// UIDs, and the failures that leave standard output empty.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "events.hpp"
#include "ical.hpp"
#include "support/expect_run.hpp"
#include "support/golden.hpp"
#include "support/program_sweep.hpp"
#include "support/run_program.hpp"

namespace {

using lunisol::Timestamp;
using test_support::expect_run;
using test_support::run_program;

const std::string FATAL = "\x1b[91mError:\x1b[m An exception occured\n";
const std::string USAGE = "Usage: lunical [OPTION]... <longitude> <from> <to>\n";
const std::string HELP = test_support::golden("lunical.help");
const std::string VERSION = "lunical " LUNISOL_VERSION "\n";

const std::string HEAD =
    "BEGIN:VCALENDAR\r\n"
    "VERSION:2.0\r\n"
    "PRODID:-//lunisol//lunical " LUNISOL_VERSION "//EN\r\n"
    "CALSCALE:GREGORIAN\r\n";
const std::string END = "END:VCALENDAR\r\n";

// The lines of an export without their CRLF; a line that does not end in
// CRLF fails the test.
std::vector<std::string> lines_of(const std::string& ics) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    while (from < ics.size()) {
        const std::size_t end = ics.find("\r\n", from);
        if (end == std::string::npos) {
            ADD_FAILURE() << "a line without CRLF at the end: " << ics.substr(from);
            break;
        }
        lines.push_back(ics.substr(from, end - from));
        from = end + 2;
    }
    return lines;
}

// The export with every DTSTAMP value, the moment of the export, as "STAMP".
std::string unstamped(const std::string& ics) {
    std::string text;
    for (const std::string& line : lines_of(ics)) {
        text += (line.rfind("DTSTAMP:", 0) == 0 ? "DTSTAMP:STAMP" : line) + "\r\n";
    }
    return text;
}

// The content lines, folded lines joined again.
std::vector<std::string> unfolded(const std::string& ics) {
    std::vector<std::string> lines;
    for (const std::string& line : lines_of(ics)) {
        if (!line.empty() && line[0] == ' ' && !lines.empty()) {
            lines.back() += line.substr(1);
        } else {
            lines.push_back(line);
        }
    }
    return lines;
}

// The properties of each event, by name (parameters included, "DTSTART;VALUE=DATE").
using Properties = std::map<std::string, std::string>;
std::vector<Properties> events_of(const std::string& ics) {
    std::vector<Properties> events;
    for (const std::string& line : unfolded(ics)) {
        if (line == "BEGIN:VEVENT") {
            events.emplace_back();
        } else if (!events.empty() && line != "END:VEVENT") {
            const std::size_t colon = line.find(':');
            events.back()[line.substr(0, colon)] = line.substr(colon + 1);
        }
    }
    return events;
}

std::string export_of(const std::vector<std::string>& arguments) {
    SCOPED_TRACE(testing::PrintToString(arguments));
    const auto run = run_program("lunical", arguments);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.exit_code, 0);
    return run.out;
}

// The turn of the year 2026 to 2027 at 13.4 degrees east: the December
// solstice of 2026 (20:50 UTC on the 21st), the full moon and last quarter
// after it, and year 127 with its month 00 beginning at 23:12:34 UTC on
// 6 January, on the local date 2027-01-07, before the new moon of that day.
TEST(LunicalProgram, WritesTheCalendarOfARange) {
    const std::string stamp = "DTSTAMP:STAMP\r\n";
    const std::string expected =
        HEAD +
        "NAME:Lunisol calendar (lunar months) at 13.4 degrees east\r\n"
        "X-WR-CALNAME:Lunisol calendar (lunar months) at 13.4 degrees east\r\n"
        "REFRESH-INTERVAL;VALUE=DURATION:P1D\r\n"
        "X-PUBLISHED-TTL:P1D\r\n"
        "BEGIN:VEVENT\r\n"
        "UID:december-solstice.year=2026@lunisol\r\n" + stamp +
        "DTSTART:20261221T205010Z\r\n"
        "SUMMARY:December Solstice\r\n"
        "TRANSP:TRANSPARENT\r\n"
        "END:VEVENT\r\n"
        "BEGIN:VEVENT\r\n"
        "UID:full-moon.lunation=333@lunisol\r\n" + stamp +
        "DTSTART:20261224T012812Z\r\n"
        "SUMMARY:Full Moon\r\n"
        "TRANSP:TRANSPARENT\r\n"
        "END:VEVENT\r\n"
        "BEGIN:VEVENT\r\n"
        "UID:last-quarter.lunation=333@lunisol\r\n" + stamp +
        "DTSTART:20261230T185932Z\r\n"
        "SUMMARY:Last Quarter\r\n"
        "TRANSP:TRANSPARENT\r\n"
        "END:VEVENT\r\n"
        "BEGIN:VEVENT\r\n"
        "UID:lunar-year.year=127.count=1970.longitude=13.4@lunisol\r\n" + stamp +
        "DTSTART;VALUE=DATE:20270107\r\n"
        "DTEND;VALUE=DATE:20270108\r\n"
        "SUMMARY:Year 127 begins\r\n"
        "DESCRIPTION:0127-00-00 begins at 2027-01-06T23:12:34Z\\, the solar midnight \r\n"
        " at longitude 13.4.\r\n"
        "TRANSP:TRANSPARENT\r\n"
        "END:VEVENT\r\n"
        "BEGIN:VEVENT\r\n"
        "UID:lunar-month.year=127.month=0.count=1970.longitude=13.4@lunisol\r\n" + stamp +
        "DTSTART;VALUE=DATE:20270107\r\n"
        "DTEND;VALUE=DATE:20270108\r\n"
        "SUMMARY:Month 00 of 127\r\n"
        "DESCRIPTION:0127-00-00 begins at 2027-01-06T23:12:34Z\\, the solar midnight \r\n"
        " at longitude 13.4. The month has 30 days.\r\n"
        "TRANSP:TRANSPARENT\r\n"
        "END:VEVENT\r\n"
        "BEGIN:VEVENT\r\n"
        "UID:new-moon.lunation=334@lunisol\r\n" + stamp +
        "DTSTART:20270107T202427Z\r\n"
        "SUMMARY:New Moon\r\n"
        "TRANSP:TRANSPARENT\r\n"
        "END:VEVENT\r\n" +
        END;
    EXPECT_EQ(unstamped(export_of({"13.4", "2026-12-20", "2027-01-10", "--phases", "--seasons"})), expected);
}

// The calendar's name says what it counts and where, for the list of
// calendars an app shows; every export says how often to fetch it again.
TEST(LunicalProgram, NameSaysTheMonthsAndThePlace) {
    struct Case {
        std::vector<std::string> arguments;
        std::string name;
    };
    const Case cases[] = {
        {{"13.40", "2027-01-01", "2028-01-01"}, "Lunisol calendar (lunar months) at 13.4 degrees east"},
        {{"--solar", "-74.01", "2027-01-01", "2028-01-01"}, "Lunisol calendar (solar months) at 74.01 degrees west"},
        {{"-0", "2027-01-01", "2028-01-01"}, "Lunisol calendar (lunar months) at longitude 0"},
        {{"--solar", "180", "2027-01-01", "2028-01-01"}, "Lunisol calendar (solar months) at 180 degrees east"},
        {{"-1e-7", "2027-01-01", "2028-01-01"}, "Lunisol calendar (lunar months) at 1e-07 degrees west"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> lines = lines_of(export_of(c.arguments));
        ASSERT_GE(lines.size(), 8u);
        EXPECT_EQ(std::vector<std::string>(lines.begin() + 4, lines.begin() + 8),
                  (std::vector<std::string>{"NAME:" + c.name, "X-WR-CALNAME:" + c.name,
                                            "REFRESH-INTERVAL;VALUE=DURATION:P1D", "X-PUBLISHED-TTL:P1D"}));
    }
}

// Solar months begin on the days of the equinoxes and solstices, and their
// year on the December solstice's; the names say which months they are.
TEST(LunicalProgram, SolarMonthsAreNamedAsSuch) {
    std::vector<Properties> events = events_of(export_of({"--solar", "13.4", "2026-12-01", "2027-04-01"}));
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0]["SUMMARY"], "Solar year 127 begins");
    EXPECT_EQ(events[0]["DTSTART;VALUE=DATE"], "20261221");
    EXPECT_EQ(events[0]["UID"], "solar-year.year=127.count=1970.longitude=13.4@lunisol");
    EXPECT_EQ(events[1]["SUMMARY"], "Solar month 00 of 127");
    EXPECT_EQ(events[2]["SUMMARY"], "Solar month 01 of 127");
    EXPECT_EQ(events[2]["DTSTART;VALUE=DATE"], "20270320");
}

// Whatever the range and options: every line ends in CRLF and holds at most
// 75 octets before it, the calendar and its events open and close in order,
// and every event has the properties a calendar app needs.
TEST(LunicalProgram, EveryExportIsWellFormed) {
    const std::vector<std::vector<std::string>> cases = {
        {"13.4", "2020-01-01", "2030-01-01", "--phases", "--seasons"},
        {"--solar", "-180", "2020-01-01", "2030-01-01"},
        {"180", "1623-01-01", "1630-01-01", "--phases"},    // from the first instant allowed
        {"0", "2990-01-01", "32535216000", "--seasons"},  // up to the end of the range
        {"-0.000001", "-10950249600", "32535216000"},     // the whole range
        {"13.4", "1799277154", "1799277155"},             // one second, two events
    };
    for (const auto& arguments : cases) {
        SCOPED_TRACE(testing::PrintToString(arguments));
        const std::string ics = export_of(arguments);
        std::vector<std::string> open;
        for (const std::string& line : lines_of(ics)) {
            ASSERT_LE(line.size(), 75u) << line;
            ASSERT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
            if (line.rfind("BEGIN:", 0) == 0) {
                open.push_back(line.substr(6));
            } else if (line.rfind("END:", 0) == 0) {
                ASSERT_FALSE(open.empty()) << line;
                ASSERT_EQ(open.back(), line.substr(4));
                open.pop_back();
            }
        }
        EXPECT_TRUE(open.empty());
        EXPECT_EQ(ics.substr(0, HEAD.size()), HEAD);
        const std::vector<Properties> events = events_of(ics);
        EXPECT_FALSE(events.empty()) << "RFC 5545 wants a component in every calendar";
        for (const Properties& event : events) {
            EXPECT_EQ(event.count("UID"), 1u);
            EXPECT_EQ(event.count("DTSTAMP"), 1u);
            EXPECT_EQ(event.count("SUMMARY"), 1u);
            // A day: from its date up to the next. An instant: its DTSTART
            // alone, an event of no duration.
            const bool day = event.count("DTSTART;VALUE=DATE") == 1;
            EXPECT_EQ(event.count("DTSTART"), day ? 0u : 1u);
            EXPECT_EQ(event.count("DTEND;VALUE=DATE"), day ? 1u : 0u);
            EXPECT_EQ(event.count("DTEND") + event.count("DURATION"), 0u);
        }
    }
}

// The same range, written in other words, gives the same bytes but for the
// moment of the export, which is the clock's when it runs.
TEST(LunicalProgram, SameRangeSameBytesButTheStamp) {
    const std::time_t before = std::time(nullptr);
    const std::string first = export_of({"13.4", "1798761600", "1830297600", "--phases", "--seasons"});
    const std::time_t after = std::time(nullptr);
    const std::vector<std::vector<std::string>> same = {
        {"13.4", "1798761600", "1830297600", "--phases", "--seasons"},
        {"13.40", "2027-01-01T00:00Z", "2028-01-01T00:00:00Z", "--seasons", "--phases"},
        {"1.34e1", "@1798761600", "2028-01-01T01:00+01:00", "--phases", "--seasons", "--phases"},
        {"13.4", "1.7987616e9", "@1830297600.5", "--phases", "--seasons"},  // plain seconds as in every program
    };
    for (const auto& arguments : same) {
        SCOPED_TRACE(testing::PrintToString(arguments));
        EXPECT_EQ(unstamped(export_of(arguments)), unstamped(first));
    }

    std::set<std::string> stamps;
    for (const Properties& event : events_of(first)) stamps.insert(event.at("DTSTAMP"));
    ASSERT_EQ(stamps.size(), 1u) << "one moment for the whole export";
    char earliest[17];
    char latest[17];
    std::strftime(earliest, sizeof earliest, "%Y%m%dT%H%M%SZ", std::gmtime(&before));
    std::strftime(latest, sizeof latest, "%Y%m%dT%H%M%SZ", std::gmtime(&after));
    EXPECT_GE(*stamps.begin(), std::string(earliest));
    EXPECT_LE(*stamps.begin(), std::string(latest));
}

// An event has the same UID in every export that holds it, so that
// importing again updates it. A month's UID names its longitude, a phase's
// does not; where an epoch hands over, the two counts that begin the same
// month (at 52 degrees east, month 00 of year 70 on 7 and on 8 January 1970)
// give two UIDs.
TEST(LunicalProgram, UidsNameTheEvent) {
    auto uids = [](const std::vector<std::string>& arguments) {
        std::map<std::string, std::string> by_summary_and_day;  // "Month 00 of 127 20270107" to its UID
        std::set<std::string> all;
        for (const Properties& event : events_of(export_of(arguments))) {
            const auto start = event.count("DTSTART") ? event.at("DTSTART") : event.at("DTSTART;VALUE=DATE");
            by_summary_and_day[event.at("SUMMARY") + " " + start.substr(0, 8)] = event.at("UID");
            all.insert(event.at("UID"));
        }
        EXPECT_EQ(all.size(), by_summary_and_day.size()) << "UIDs are unique in an export";
        return by_summary_and_day;
    };
    const auto year = uids({"13.4", "2027-01-01", "2028-01-01", "--phases", "--seasons"});
    // The UIDs name phases and seasons with words of their own, not the
    // names the documents write ("first_quarter"): calendar apps keep them.
    struct UidName {
        lunisol::EventKind kind;
        std::string summary;
        std::string word;
        std::string number;  // what tells one such event from another
    };
    const UidName uid_names[] = {
        {lunisol::EventKind::NewMoon, "New Moon", "new-moon", ".lunation="},
        {lunisol::EventKind::FirstQuarter, "First Quarter", "first-quarter", ".lunation="},
        {lunisol::EventKind::FullMoon, "Full Moon", "full-moon", ".lunation="},
        {lunisol::EventKind::LastQuarter, "Last Quarter", "last-quarter", ".lunation="},
        {lunisol::EventKind::MarchEquinox, "March Equinox", "march-equinox", ".year="},
        {lunisol::EventKind::JuneSolstice, "June Solstice", "june-solstice", ".year="},
        {lunisol::EventKind::SeptemberEquinox, "September Equinox", "september-equinox", ".year="},
        {lunisol::EventKind::DecemberSolstice, "December Solstice", "december-solstice", ".year="},
    };
    for (const auto& [kind, summary, word, number] : uid_names) {
        EXPECT_EQ(lunisol::lunical::uid_word(kind), word) << summary;
        const std::string uid_start = word + number;
        std::size_t named = 0;
        for (const auto& [event, uid] : year) {
            if (event.compare(0, summary.size() + 1, summary + " ") != 0) continue;
            EXPECT_EQ(uid.compare(0, uid_start.size(), uid_start), 0) << event << ": " << uid;
            ++named;
        }
        EXPECT_GE(named, 1u) << summary;
    }
    const auto overlapping = uids({"13.4", "2026-07-01", "2027-07-01", "--phases", "--seasons"});
    std::size_t shared = 0;
    for (const auto& [event, uid] : overlapping) {
        if (year.count(event)) {
            EXPECT_EQ(year.at(event), uid) << event;
            ++shared;
        }
    }
    EXPECT_GE(shared, 30u) << "the half year both exports hold";

    const auto elsewhere = uids({"-74", "2027-01-01", "2028-01-01", "--phases", "--seasons"});
    EXPECT_EQ(elsewhere.at("Full Moon 20270122"), year.at("Full Moon 20270122"));
    EXPECT_EQ(elsewhere.at("Month 00 of 127 20270107"),
              "lunar-month.year=127.month=0.count=1970.longitude=-74@lunisol");

    const auto seam = uids({"52", "1970-01-01", "1970-02-01"});
    EXPECT_EQ(seam.at("Month 00 of 70 19700107"), "lunar-month.year=70.month=0.count=1957.longitude=52@lunisol");
    EXPECT_EQ(seam.at("Month 00 of 70 19700108"), "lunar-month.year=70.month=0.count=1970.longitude=52@lunisol");
    EXPECT_EQ(seam.at("Year 70 begins 19700107"), "lunar-year.year=70.count=1957.longitude=52@lunisol");
    EXPECT_EQ(seam.at("Year 70 begins 19700108"), "lunar-year.year=70.count=1970.longitude=52@lunisol");
}

// A month belongs to the range when the first second of its day does:
// year 127 begins at 1799277154 at 13.4 degrees east, the first new moon
// after it at 1799353467, and the range ends before its last second. A
// range that holds no event is refused with the instants it stands for.
TEST(LunicalProgram, RangeHoldsItsStartNotItsEnd) {
    struct Case {
        std::string from;
        std::string to;
        std::vector<std::string> summaries;
    };
    const Case cases[] = {
        {"1799277154", "1799277155", {"Year 127 begins", "Month 00 of 127"}},
        {"1799353467", "1799353468", {"New Moon"}},
        // The calendar's first instant at 13.4, before 1623-01-01: its first
        // year and month begin there.
        {"-10950252550", "-10950252549", {"Year -277 begins", "Month 00 of -277"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from + " " + c.to);
        std::vector<std::string> summaries;
        for (const Properties& event : events_of(export_of({"13.4", c.from, c.to, "--phases"}))) {
            summaries.push_back(event.at("SUMMARY"));
        }
        EXPECT_EQ(summaries, c.summaries);
    }
    const std::string none = "no event lies from ";
    test_support::expect_fatal_run(
        "lunical", {"13.4", "1799277155", "1799353467", "--phases"},
        none + "1799277155 up to 1799353467 (2027-01-06T23:12:35Z to 2027-01-07T20:24:27Z)");
    test_support::expect_fatal_run(
        "lunical", {"13.4", "1799277000", "1799277154", "--phases"},
        none + "1799277000 up to 1799277154 (2027-01-06T23:10:00Z to 2027-01-06T23:12:34Z)");
    test_support::expect_fatal_run(
        "lunical", {"13.4", "1799353466", "1799353467", "--phases"},
        none + "1799353466 up to 1799353467 (2027-01-07T20:24:26Z to 2027-01-07T20:24:27Z)");
    // The same instant twice is the empty range.
    test_support::expect_fatal_run(
        "lunical", {"13.4", "2027-01-01", "2027-01-01", "--phases", "--seasons"},
        none + "2027-01-01 up to 2027-01-01 (2026-12-31T23:09:51Z to 2026-12-31T23:09:51Z)");
    // A week of no month start at 52 degrees east; the seasons are asked
    // for, and none lies in it either.
    test_support::expect_fatal_run(
        "lunical", {"--seasons", "52", "1970-01-01", "1970-01-07"},
        none + "1970-01-01 up to 1970-01-07 (1969-12-31T20:35:31Z to 1970-01-06T20:38:14Z)");
}

// The calendar is computed in parts; the events of two parts that meet at
// any second are those of the range they make up. Cut at every event and a
// second either side of it, around each hand-over of one count to the next
// (where two counts begin month 00, at 52 degrees east a day apart), and at
// both ends of the calendar.
TEST(LunicalProgram, PartsMakeUpTheirRange) {
    namespace lunical = lunisol::lunical;
    const auto same = [](const lunical::Event& a, const lunical::Event& b) {
        return a.instant == b.instant && a.what == b.what && a.year == b.year && a.month == b.month &&
               a.days_in_month == b.days_in_month && a.date == b.date && a.count_year == b.count_year &&
               a.lunation == b.lunation;
    };
    constexpr Timestamp DAY = 86400;
    // 1623, 1699, 1900, 1938, 1957 and 1970 begin, and 3000 ends.
    const Timestamp around[] = {-10950249600, -8551872000, -2208988800, -1009843200, -410227200, 0, 32535216000};
    std::size_t cuts = 0;
    for (const double longitude : {52.0, -180.0, 180.0}) {
        for (const lunisol::MonthKind kind : {lunisol::MonthKind::Lunar, lunisol::MonthKind::Solar}) {
            for (const Timestamp at : around) {
                lunical::Range range;
                range.longitude_deg = longitude;
                range.kind = kind;
                range.phases = true;
                range.seasons = true;
                const Timestamp first =
                    std::min(lunical::FIRST_EXPORTED_INSTANT, lunisol::first_placed_instant(longitude).value());
                range.from = std::max(at - 100 * DAY, first);
                range.to = std::min(at + 100 * DAY, lunical::END_OF_EXPORTS);
                SCOPED_TRACE(std::to_string(longitude) + " " + std::to_string(range.from));
                const lunisol::api::Vector<lunical::Event> whole =
                    lunical::events_between(range, range.from, range.to);
                ASSERT_GE(whole.size(), 10u);
                for (const lunical::Event& event : whole) {
                    for (const Timestamp cut : {event.instant - 1, event.instant, event.instant + 1}) {
                        if (cut < range.from || cut > range.to) continue;
                        lunisol::api::Vector<lunical::Event> parts = lunical::events_between(range, range.from, cut);
                        for (const lunical::Event& later : lunical::events_between(range, cut, range.to)) {
                            parts.push_back(later);
                        }
                        ASSERT_TRUE(std::equal(parts.begin(), parts.end(), whole.begin(), whole.end(), same))
                            << "cut at " << cut;
                        ++cuts;
                    }
                }
            }
        }
    }
    EXPECT_GT(cuts, 3000u);
}

// The memory the export takes does not grow with its range: three
// centuries of months, phases and seasons, 15 MB of calendar, in the same
// few hundred kilobytes as three decades (held whole, they took 40 MB).
TEST(LunicalProgram, MemoryStaysFlat) {
    const auto peak_bytes = [](const std::string& to) {
        test_support::reset_host_record();
        const test_support::HostedRun run =
            test_support::run_main({"lunical", "--phases", "--seasons", "13.4", "1700-01-01", to});
        EXPECT_EQ(run.exit_code, 0);
        EXPECT_EQ(test_support::host_record().live_blocks, 0u);
        return test_support::host_record().peak_bytes;
    };
    const std::uint64_t decades = peak_bytes("1730-01-01");
    const std::uint64_t centuries = peak_bytes("2000-01-01");
    EXPECT_LT(centuries, 1u << 20);
    EXPECT_LT(centuries, decades + decades / 4);
}

// Memory refused at any allocation ends in the allocation report, with
// nothing written after it. Without --seasons: the library sorts the
// seasons with std::stable_sort, whose buffer is asked for without the
// report, and which sorts without it when it is refused.
TEST(LunicalProgram, EveryRefusedAllocationIsReported) {
    EXPECT_GT(test_support::sweep_allocations({"lunical", "--phases", "--solar", "13.4", "2027-03-01", "2027-04-01"}),
              10u);
    EXPECT_GT(test_support::sweep_allocations({"lunical", "13.4", "2027-03-01", "2027-04-01"}), 10u);
}

TEST(LunicalProgram, UsageWithoutThreeArguments) {
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"13.4"},
        {"13.4", "2027-01-01", "--phases"},
    };
    for (const auto& arguments : cases) {
        expect_run("lunical", arguments, "", USAGE, 130);
    }
    // A stray argument is not ignored.
    expect_run("lunical", {"13.4", "2027-01-01", "2028-01-01", "2029-01-01"}, "",
               "lunical: unexpected argument \"2029-01-01\"\n" + USAGE, 130);
    // A latitude before the longitude, as lunigrid takes them, is named.
    expect_run("lunical", {"52.5", "13.4", "2027-01-01", "2028-01-01"}, "",
               "lunical: unexpected argument \"2028-01-01\": 52.5 and 13.4 look like a latitude and a longitude, "
               "and lunical takes the longitude alone\n" + USAGE, 130);
    expect_run("lunical", {"--phases=all", "13.4", "2027-01-01", "2028-01-01"}, "",
               "lunical: option --phases takes no value\n" + USAGE, 130);
}

// A range of dates holds whole local dates, the second excluded: at 150
// degrees east year 133 begins at 14:03:42 UTC on 31 December 2032, the
// solar midnight that opens 1 January 2033 there.
TEST(LunicalProgram, ARangeOfDatesHoldsWholeLocalDates) {
    const auto summaries = [](const std::vector<std::string>& arguments) {
        std::vector<std::string> found;
        for (const Properties& event : events_of(export_of(arguments))) {
            const auto start = event.count("DTSTART") ? event.at("DTSTART") : event.at("DTSTART;VALUE=DATE");
            found.push_back(event.at("SUMMARY") + " " + start.substr(0, 8));
        }
        return found;
    };
    const std::vector<std::string> year_133 = summaries({"150", "2033-01-01", "2034-01-01"});
    ASSERT_GE(year_133.size(), 2u);
    EXPECT_EQ(year_133[0], "Year 133 begins 20330101");
    EXPECT_EQ(year_133[1], "Month 00 of 133 20330101");
    EXPECT_EQ(year_133.back(), "Month 00 of 134 20331222");
    // One local date: that day's month start and nothing of the next day.
    EXPECT_EQ(summaries({"150", "2033-01-01", "2033-01-02"}),
              (std::vector<std::string>{"Year 133 begins 20330101", "Month 00 of 133 20330101"}));
    test_support::expect_fatal_run(
        "lunical", {"150", "2032-12-31", "2033-01-01"},
        "no event lies from 2032-12-31 up to 2033-01-01 (2032-12-30T14:03:13Z to 2032-12-31T14:03:42Z)");
    // West of Greenwich, as east.
    EXPECT_EQ(summaries({"-74.01", "2027-01-07", "2027-01-08"}),
              (std::vector<std::string>{"Year 127 begins 20270107", "Month 00 of 127 20270107"}));
    // The date after the calendar's last one ends the range at its end.
    EXPECT_EQ(summaries({"-74.01", "3000-12-01", "3001-01-01"}), summaries({"-74.01", "3000-12-01", "@32535216000"}));
}

TEST(LunicalProgram, HelpAndVersion) {
    expect_run("lunical", {"--help"}, HELP, "", 0);
    expect_run("lunical", {"--version"}, VERSION, "", 0);
    expect_run("lunical", {"13.4", "abc", "--version", "--help"}, VERSION, "", 0);
}

// Nothing reaches standard output before the failure.
TEST(LunicalProgram, FailsWithNothingWritten) {
    const auto unreadable = [](const std::string& given) {
        return given + " is not an instant such as 1700000000, @1700000000, 2027-01-07 or 2027-01-07T12:00Z";
    };
    struct Case {
        std::vector<std::string> arguments;
        std::string failure;
    };
    const Case cases[] = {
        {{"181", "2027-01-01", "2028-01-01"}, "longitude 181 is not a number of degrees in [-180, 180]"},
        {{"nan", "2027-01-01", "2028-01-01"}, "longitude nan is not a number of degrees in [-180, 180]"},
        {{"13.4", "2027-13-01", "2028-01-01"}, unreadable("\"2027-13-01\"")},  // no such date
        {{"13.4", "2027-01-01", ""}, unreadable("\"\"")},
        // the second before the first instant placed there, before 1623
        {{"13.4", "-10950252551", "2028-01-01"},
         "-10950252551 lies before the first instant exported at longitude 13.4 (1622-12-31T23:10:50Z)"},
        // at -50 degrees the calendar begins after 1623-01-01T00:00Z, where an export may begin
        {{"-50", "-10950249601", "2028-01-01"},
         "-10950249601 lies before the first instant exported at longitude -50 (1623-01-01T00:00:00Z)"},
        {{"13.4", "1622-12-31", "2028-01-01"},
         "1622-12-31 lies before the first instant exported at longitude 13.4 (1622-12-31T23:10:50Z)"},
        {{"13.4", "-9223372036854775808", "9223372036854775807"},
         "-9223372036854775808 lies before the first instant exported at longitude 13.4 (1622-12-31T23:10:50Z)"},
        // past the end of 3000
        {{"13.4", "2027-01-01", "32535216001"},
         "32535216001 lies after the end of the range placed (3001-01-01T00:00:00Z)"},
        {{"0", "2027-01-01", "3001-01-02"}, "3001-01-02 lies after the end of the range placed (3001-01-01T00:00:00Z)"},
        {{"13.4", "2028-01-01", "2027-01-01"}, "the range ends before it begins"},  // reversed
        {{"13.4", "1799277155", "1799277154"}, "the range ends before it begins"},
    };
    for (const Case& c : cases) {
        test_support::expect_fatal_run("lunical", c.arguments, c.failure);
    }
}

// A file that reaches its size limit refuses the write that would pass it:
// the program reports it, rather than being ended by the signal for it.
TEST(LunicalProgram, AFileSizeLimitIsAFatalError) {
    char path[] = "/tmp/lunical_fsize_XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit limited = before;
    limited.rlim_cur = 100000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const auto run = test_support::run_program_to("lunical", {"--phases", "--seasons", "0", "1623-01-01", "1700-01-01"}, path);
    setrlimit(RLIMIT_FSIZE, &before);
    std::string written;
    if (FILE* file = std::fopen(path, "rb")) {
        char block[65536];
        for (std::size_t got; (got = std::fread(block, 1, sizeof block, file)) > 0;) written.append(block, got);
        std::fclose(file);
    }
    unlink(path);
    EXPECT_EQ(run.err, FATAL + "lunical: cannot write to standard output: file too large\n");
    EXPECT_EQ(run.exit_code, 130);
    // The calendar is written as it is made: the file holds its beginning,
    // without the END:VCALENDAR that a whole one ends with.
    EXPECT_EQ(written.size(), 100000u);
    EXPECT_EQ(written.substr(0, HEAD.size()), HEAD);
    EXPECT_EQ(written.find(END), std::string::npos);
}

// Standard output a pipe that the parent made non-blocking, read only after
// the pipe has long been full: every write waits for room, and the whole
// calendar arrives as it does through a blocking pipe (it once ended after
// 65,536 bytes with "cannot write").
TEST(LunicalProgram, NonBlockingOutputIsWaitedFor) {
    const std::vector<std::string> arguments = {"--phases", "--seasons", "0", "1623-01-01", "1700-01-01"};
    const auto blocking = test_support::run_program("lunical", arguments);
    ASSERT_EQ(blocking.exit_code, 0);
    ASSERT_GT(blocking.out.size(), 200000u);

    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    ASSERT_EQ(fcntl(ends[1], F_SETFL, fcntl(ends[1], F_GETFL) | O_NONBLOCK), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], 1);
    posix_spawn_file_actions_addclose(&actions, ends[0]);
    const std::string path = test_support::program_path("lunical");
    std::vector<std::string> argv_texts = {"lunical"};
    argv_texts.insert(argv_texts.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& text : argv_texts) argv.push_back(text.data());
    argv.push_back(nullptr);
    char* no_environment[] = {nullptr};
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, path.c_str(), &actions, nullptr, argv.data(), no_environment), 0);
    posix_spawn_file_actions_destroy(&actions);
    close(ends[1]);
    const timespec pause{0, 300000000};
    nanosleep(&pause, nullptr);
    std::string out;
    char block[4096];
    for (ssize_t got; (got = read(ends[0], block, sizeof block)) != 0;) {
        if (got < 0) break;
        out.append(block, static_cast<std::size_t>(got));
    }
    close(ends[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(out.size(), blocking.out.size());
    // DTSTAMP is the moment of each export, which two runs may see a second
    // apart.
    const auto stamped = [](std::string text) {
        constexpr std::string_view STAMP = "DTSTAMP:";
        for (std::size_t at = text.find(STAMP); at != std::string::npos; at = text.find(STAMP, at + 1)) {
            const std::size_t end = text.find('\r', at);
            if (end != std::string::npos) text.replace(at + STAMP.size(), end - at - STAMP.size(), end - at - STAMP.size(), '#');
        }
        return text;
    };
    EXPECT_TRUE(stamped(out) == stamped(blocking.out));
}

TEST(LunicalProgram, FullOutputIsAFatalError) {
    const auto run = test_support::run_program_to("lunical", {"13.4", "2027-01-01", "2028-01-01"}, "/dev/full");
    EXPECT_EQ(run.err, FATAL + "lunical: cannot write to standard output: no space left on device\n");
    EXPECT_EQ(run.exit_code, 130);
}

}  // namespace
