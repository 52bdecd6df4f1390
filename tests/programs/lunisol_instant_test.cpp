// lunisol --instant against lunisol itself, run as processes, over a table of
// seams: for the instant s that --instant prints for a date D,
//   - `lunisol L s` prints D at 00:00, and
//   - `lunisol L s-1` prints the day before, the date the calendar writes
//     last before s, which is the previous date in the calendar's order.
// tests/tools/instant_round_trip.sh checks the same over every day from 1623 to
// 3000 at three longitudes.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/expect_run.hpp"
#include "support/run_program.hpp"

namespace {

using test_support::expect_run;
using test_support::run_program;

const std::string FATAL = "\x1b[91mError:\x1b[m An exception occured\n";

struct Date {
    long long year;
    int month;
    int day;
};

// "0127-03-00", "-0001-11-28".
Date date_of(const std::string& text) {
    const std::size_t n = text.size();
    return {std::stoll(text.substr(0, n - 6)), std::stoi(text.substr(n - 5, 2)), std::stoi(text.substr(n - 2, 2))};
}

std::string text_of(const Date& date) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%s%04lld-%02d-%02d", date.year < 0 ? "-" : "",
                  date.year < 0 ? -date.year : date.year, date.month, date.day);
    return buffer;
}

struct Kind {
    std::vector<std::string> options;  // {} or {"--solar"}
};

std::vector<std::string> with(const Kind& kind, std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), kind.options.begin(), kind.options.end());
    return arguments;
}

// The line lunisol prints for an instant, without its line end.
std::string line_at(const Kind& kind, const std::string& longitude, long long instant) {
    const auto run = run_program("lunisol", with(kind, {longitude, std::to_string(instant)}));
    EXPECT_EQ(run.exit_code, 0) << instant;
    return run.out.empty() ? "" : run.out.substr(0, run.out.size() - 1);
}

std::string date_at(const Kind& kind, const std::string& longitude, long long instant) {
    const std::string line = line_at(kind, longitude, instant);
    return line.substr(0, line.rfind(' '));
}

bool written(const Kind& kind, const std::string& longitude, const Date& date) {
    return run_program("lunisol", with(kind, {"--instant", longitude, text_of(date)})).exit_code == 0;
}

// The first instant --instant gives for the date.
long long first_instant(const Kind& kind, const std::string& longitude, const std::string& date) {
    const auto run = run_program("lunisol", with(kind, {"--instant", longitude, date}));
    EXPECT_EQ(run.exit_code, 0) << date;
    return run.exit_code == 0 ? std::stoll(run.out.substr(0, run.out.find(' '))) : 0;
}

// Whether `before` is the date just before `date` in the calendar's order:
// the day before, or on day 0 the last day of the month before (of the last
// month of the year before, for month 0).
void expect_previous_date(const Kind& kind, const std::string& longitude, const std::string& before_text,
                          const std::string& date_text) {
    SCOPED_TRACE("the day before " + date_text + " is " + before_text);
    const Date date = date_of(date_text);
    const Date before = date_of(before_text);
    if (date.day > 0) {
        EXPECT_EQ(before_text, text_of({date.year, date.month, date.day - 1}));
        return;
    }
    EXPECT_FALSE(written(kind, longitude, {before.year, before.month, before.day + 1})) << "not the month's last day";
    if (date.month > 0) {
        EXPECT_EQ(before.year, date.year);
        EXPECT_EQ(before.month, date.month - 1);
    } else {
        EXPECT_EQ(before.year, date.year - 1);
        EXPECT_FALSE(written(kind, longitude, {before.year, before.month + 1, 0})) << "not the year's last month";
    }
}

// The new moons that fix the five later reference epochs (1970, 1957, 1938,
// 1900, 1699): the dates around them are where one count hands over to the
// next.
const long long EPOCH_NEW_MOONS[] = {592527, -410219190, -1009774903, -2208938883, -8551836510};
constexpr long long DAY = 86400;
constexpr long long FIRST_NEW_MOON_OF_1623 = -10950235875;
constexpr long long LAST_PLACED = 32535215999;

std::vector<long long> seam_instants() {
    std::vector<long long> instants;
    for (const long long new_moon : EPOCH_NEW_MOONS) {
        for (long long k = -2; k <= 2; ++k) instants.push_back(new_moon + k * DAY);
    }
    // The first and last days of the range.
    instants.push_back(FIRST_NEW_MOON_OF_1623);
    instants.push_back(FIRST_NEW_MOON_OF_1623 + DAY);
    instants.push_back(LAST_PLACED);
    instants.push_back(LAST_PLACED - DAY);
    // Month 11 of year 123 (30 days): its days 01 and 29, and the day after
    // it; month 12 (29 days) ends the year: 0124-00-00, a December-solstice
    // year start, and 0127-00-00.
    instants.push_back(1700000000);
    instants.push_back(1700000000 + 28 * DAY);
    instants.push_back(1700000000 + 29 * DAY);
    instants.push_back(1704928447 + DAY / 2);
    instants.push_back(1799277154 + DAY / 2);
    return instants;
}

// Dates whose first second the calendar writes at 00:03, not 00:00: the day
// start lies 27 seconds before the older count hands over at the date line.
struct Exception {
    std::string longitude;
    std::string date;
    std::string time;
};
const Exception FIRST_SECOND_NOT_MIDNIGHT[] = {
    {"-180", "0070-00-00", "00:03"}, {"-180", "0057-00-00", "00:03"}, {"-180", "0038-00-00", "00:03"},
    {"-180", "0000-00-00", "00:03"}, {"-180", "-0201-00-00", "00:03"},
};

std::string time_of_first_second(const Kind& kind, const std::string& longitude, const std::string& date) {
    if (!kind.options.empty()) return "00:00";
    for (const Exception& e : FIRST_SECOND_NOT_MIDNIGHT) {
        if (e.longitude == longitude && e.date == date) return e.time;
    }
    return "00:00";
}

TEST(LunisolInstant, RoundTripsOverTheSeams) {
    for (const Kind& kind : {Kind{}, Kind{{"--solar"}}}) {
        for (const std::string longitude : {"0", "180", "-180"}) {
            for (const long long t : seam_instants()) {
                const std::string date = date_at(kind, longitude, t);
                SCOPED_TRACE((kind.options.empty() ? "lunar, " : "solar, ") + longitude + ", " + date + " from " +
                             std::to_string(t));
                const long long s = first_instant(kind, longitude, date);
                EXPECT_LE(s, t);
                EXPECT_EQ(line_at(kind, longitude, s), date + " " + time_of_first_second(kind, longitude, date));
                const auto before = run_program("lunisol", with(kind, {longitude, std::to_string(s - 1)}));
                if (before.exit_code == 130) {
                    // Only the first day of the range has nothing before it.
                    EXPECT_EQ(before.err.substr(0, FATAL.size()), FATAL);
                    EXPECT_NE(before.err.find(" lies before the first instant placed at longitude "), std::string::npos);
                    EXPECT_LT(s, FIRST_NEW_MOON_OF_1623);
                    continue;
                }
                EXPECT_EQ(before.exit_code, 0);
                expect_previous_date(kind, longitude, before.out.substr(0, before.out.rfind(' ')), date);
            }
        }
    }
}

// In solar months the older count begins year 70 at the December solstice
// of 1969, and the 1970 count begins it again at the new moon of 7 January:
// days 00 to 16 of month 00 stand on two days each. --instant gives the
// earlier, so that the day before it is the last day of year 69.
TEST(LunisolInstant, ADateOnTwoDaysIsTheEarlier) {
    struct Case {
        std::string date;
        long long later;   // an instant of the later day with that date
        std::string out;   // the first instant of the earlier one
        std::string before;
    };
    const Case cases[] = {
        {"0070-00-00", 592527, "-864114 1969-12-21T23:58:06Z\n", "0069-03-89 99:99\n"},
        {"0057-00-00", -410219190, "-411177737 1956-12-20T23:57:43Z\n", "0056-03-88 99:99\n"},
        {"0038-00-00", -1009774903, "-1010707316 1937-12-21T23:58:04Z\n", "0037-03-89 99:99\n"},
        {"0000-00-00", -2208938883, "-2209852905 1899-12-21T23:58:15Z\n", "-0001-03-89 99:99\n"},
        {"-0201-00-00", -8551836510, "-8552822484 1698-12-20T23:58:36Z\n", "-0202-03-89 99:99\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        EXPECT_EQ(date_at(Kind{{"--solar"}}, "0", c.later), c.date);
        expect_run("lunisol", {"--solar", "--instant", "0", c.date}, c.out, "", 0);
        const long long s = std::stoll(c.out.substr(0, c.out.find(' ')));
        EXPECT_LT(s, c.later - 10 * DAY);
        expect_run("lunisol", {"--solar", "0", std::to_string(s - 1)}, c.before, "", 0);
    }
}

}  // namespace
