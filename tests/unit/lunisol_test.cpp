#include "calendar/lunisol.hpp"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <string>

#include "calendar/moon_phase.hpp"
#include "reference/differential.hpp"
#include "reference/lunisol_walk.hpp"
#include "support/civil.hpp"
#include "support/fatal.hpp"

namespace lunisol::calendar {
namespace {

std::string format(std::string_view text, Timestamp t, double longitude = 0.0) {
    const std::string date = format_date(text, t, longitude);
    return std::string(date.data(), date.size());
}

constexpr Timestamp T2023 = 1700000000;  // 2023-11-14T22:13:20Z

TEST(FormatCalendarDate, SpecifiersAndPlainText) {
    struct Case {
        const char* format;
        const char* expected;
    };
    // At longitude 13.4, 1700000000 is 0123-11-01 97:39.
    const Case cases[] = {
        {"%x", "1700000000"},
        {"no specifier at all", "no specifier at all"},
        {"%%y", "%23"},                 // no escape: a percent sign, then the year digits
        {"%q%", "%q%"},                 // any other letter stays
        {"%d%d", "0101"},               // every occurrence replaced
        {"%h%y-%m-%d %c:%b", "0123-11-01 97:39"},
        {"%s", "03"},                   // solar months: the fourth month of the year
        {"[%h][%u]", "[00][53]"},       // %u anywhere counts years from 1970
        {"%y%u", "5353"},
        {"%x %y", "1700000000 23"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(format(c.format, T2023, 13.4), c.expected);
    }
}

TEST(FormatCalendarDate, TimeOfDayInWholeNumbers) {
    struct Case {
        Timestamp after_day_start;
        const char* expected;
    };
    const Case cases[] = {
        {0, "00:00"}, {8, "00:00"}, {9, "00:01"}, {37230, "43:09"}, {43200, "50:00"}, {86399, "99:99"},
    };
    // 2024-02-04 at Greenwich: the solar midnight (00:13:51Z) comes after the
    // mean one, and the next one 86405 s later, so the day starts at it and
    // keeps it for a whole day.
    const Timestamp start = day_start(1707048000, 0.0);
    ASSERT_EQ(start, 1707005631);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after_day_start);
        EXPECT_EQ(format("%c:%b", start + c.after_day_start, 0.0), c.expected);
    }
}

TEST(FormatCalendarDate, YearForms) {
    struct Case {
        std::int64_t year;
        const char* format;
        const char* expected;
    };
    const Case cases[] = {
        {124, "%h%y", "0124"},
        {5, "%h%y", "0005"},
        {12345, "%h%y", "12345"},
        {-250, "%h%y-%m", "-0250-00"},
        {-250, "x%y", "-x50"},   // the sign goes at the very start of the text
        {-250, "%m-%d", "00-00"},  // no year field, no sign
        {-5, "a%ub%hc", "-a05b00c"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        CalendarDate date;
        date.year = c.year;
        date.year_since_1970 = c.year;
        const std::string text = lunisol::format_date(c.format, date);
        EXPECT_EQ(std::string(text.data(), text.size()), c.expected);
    }
}

// Any record is written, whatever its fields hold: every year has its
// magnitude (the smallest 64-bit value included), and negative months, days
// and times of day are written as numbers with their sign.
TEST(FormatCalendarDate, RecordsOfAnyFields) {
    constexpr std::int64_t LOWEST = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t HIGHEST = std::numeric_limits<std::int64_t>::max();
    constexpr std::int32_t LOWEST_32 = std::numeric_limits<std::int32_t>::min();
    struct Case {
        std::int64_t year;
        std::int32_t month;
        std::int32_t day;
        std::int32_t ten_thousandths;
        const char* format;
        const char* expected;
    };
    const Case cases[] = {
        {LOWEST, 0, 0, 0, "%h%y", "-9223372036854775808"},
        {LOWEST, 0, 0, 0, "%h|%y|%u", "-92233720368547758|08|08"},
        {LOWEST, 0, 0, 0, "%m-%d", "00-00"},  // no year field, no sign
        {HIGHEST, 0, 0, 0, "%h%y", "9223372036854775807"},
        {LOWEST + 1, 0, 0, 0, "%h%y", "-9223372036854775807"},
        {-1, -1, -7, -1, "%h%y-%m-%d %c:%b", "-0001--01--07 00:-01"},
        {0, LOWEST_32, LOWEST_32, LOWEST_32, "%m %d %c %b", "-2147483648 -2147483648 -21474836 -48"},
        {0, std::numeric_limits<std::int32_t>::max(), 100, 123456, "%s %d %c:%b", "2147483647 100 1234:56"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " " + std::to_string(c.year));
        CalendarDate date;
        date.year = c.year;
        date.year_since_1970 = c.year;
        date.month = c.month;
        date.day = c.day;
        date.ten_thousandths = c.ten_thousandths;
        const std::string text = lunisol::format_date(c.format, date);
        EXPECT_EQ(std::string(text.data(), text.size()), c.expected);
    }
    CalendarDate lowest_instant;
    lowest_instant.instant = LOWEST;
    const std::string text = lunisol::format_date("%x", lowest_instant);
    EXPECT_EQ(std::string(text.data(), text.size()), "-9223372036854775808");
}

TEST(FormatCalendarDate, EpochsAndNegativeYears) {
    // 1653 lies before 1900: year -247 with the 1900 origin.
    const Timestamp t1653 = test_support::unix_time(1653, 2, 10, 6, 13, 20);  // -10000000000
    const std::string date = format("%h%y-%m", t1653, 13.4);
    EXPECT_EQ(date.substr(0, 6), "-0247-");
    EXPECT_EQ(format("x%y", t1653, 13.4), "-x47");
    EXPECT_EQ(format("%m-%d", t1653, 13.4).front(), '0');

    // The first day of the 1970 epoch: day 00 of month 00 of year 70.
    const detail::Epoch epoch1970 = detail::find_epoch(T2023, 0.0);
    EXPECT_EQ(format("%h%y-%m-%d", epoch1970.start + 3600), "0070-00-00");
    EXPECT_EQ(format("%u-%m-%d", epoch1970.start + 3600), "00-00-00");

    // Just after 1970 began, before the day of its first new moon: the 1957 epoch.
    EXPECT_LT(detail::find_epoch(1, 0.0).start, 0);
    EXPECT_EQ(format("%h%y", 1), "0069");
    EXPECT_EQ(format("%u", 1), "-01");
    EXPECT_EQ(format("%u%h", 1), "-0100");  // 1969 with the 1970 origin is year -1
}

TEST(FormatCalendarDate, OutsideTheCalendarsRange) {
    struct Case {
        const char* format;
        Timestamp t;
        const char* message;
    };
    const Case cases[] = {
        {"%x", -20000000000, "too far back in time"},  // 1336
        {"no specifier", -20000000000, "too far back in time"},
        {"%x", END_OF_PLACED_RANGE, "too far ahead in time"},
        {"%x", std::numeric_limits<Timestamp>::max(), "too far ahead in time"},
        {"%x", std::numeric_limits<Timestamp>::min(), "too far back in time"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " " + std::to_string(c.t));
        EXPECT_EQ(test_support::fatal_message_of([&] { format(c.format, c.t); }), c.message);
    }
}

TEST(FormatCalendarDate, EdgesOfTheRange) {
    // The last instant placed, 3000-12-31T23:59:59Z, in the thirteenth month of 1100.
    EXPECT_EQ(format("%h%y-%m", END_OF_PLACED_RANGE - 1), "1100-12");
    const detail::Epoch oldest = detail::find_epoch(-10950000000, 0.0);
    EXPECT_EQ(format("%h%y-%m-%d %c:%b", oldest.start), "-0277-00-00 00:00");
}

// Over a run of years: lunar months of 29 or 30 days, years of 12 or 13
// months; solar months of 88 to 99 days and never more than four a year.
TEST(FormatCalendarDate, MonthAndYearLengths) {
    for (const bool solar : {false, true}) {
        SCOPED_TRACE(solar ? "solar" : "lunar");
        const char* layout = solar ? "%h%y:%s:%d" : "%h%y:%m:%d";
        std::map<std::string, int> last_day;  // by year and month
        std::map<std::string, int> last_month;  // by year
        for (Timestamp t = 1577880000; t < 1577880000 + 12 * 31557600; t += 86400) {  // noon UT from 2020
            const std::string date = format(layout, t, 7.5);
            const std::string year = date.substr(0, 4);
            const int month = std::stoi(date.substr(5, 2));
            const int day = std::stoi(date.substr(8, 2));
            last_day[date.substr(0, 7)] = std::max(last_day[date.substr(0, 7)], day);
            last_month[year] = std::max(last_month[year], month);
        }
        // The first and last month and year of the run are partial.
        last_day.erase(last_day.begin());
        last_day.erase(std::prev(last_day.end()));
        last_month.erase(last_month.begin());
        last_month.erase(std::prev(last_month.end()));
        std::set<int> day_counts, month_counts;
        for (const auto& [month, day] : last_day) day_counts.insert(day);
        for (const auto& [year, month] : last_month) month_counts.insert(month);
        if (solar) {
            EXPECT_GE(*day_counts.begin(), 87);
            EXPECT_LE(*day_counts.rbegin(), 98);
            EXPECT_EQ(month_counts, (std::set<int>{3}));
        } else {
            EXPECT_EQ(day_counts, (std::set<int>{28, 29}));
            EXPECT_EQ(month_counts, (std::set<int>{11, 12}));
        }
    }
}

// The closed-form count relies on next_new_moon of one new moon being the
// next lunation's, over the whole range.
TEST(DayCount, NewMoonsFollowTheLunations) {
    for (double k = -4664; k <= 12400; k += 1) {
        const Timestamp moon = moon_phase_time(MoonPhase::NewMoon, k);
        ASSERT_EQ(next_new_moon(moon), moon_phase_time(MoonPhase::NewMoon, k + 1)) << "k = " << k;
    }
}

TEST(DayCount, ClosedFormEqualsTheWalk) {
    const reference::DifferentialResult result = reference::run_differential(4000, 20261222, 40);
    EXPECT_GE(result.cases, 3000u);
    EXPECT_EQ(result.disagreement_count, 0u);
    for (const reference::Disagreement& d : result.disagreements) {
        ADD_FAILURE() << d.timestamp << " at " << d.longitude_deg << (d.solar_months ? " solar" : " lunar")
                      << ": walk " << d.walked << ", closed form " << d.counted;
    }
}

TEST(DayCount, WholeTextsEqualTheWalk) {
    const char* formats[] = {"%h%y-%m-%d %c:%b", "%h:%y:%s:%d:%c:%b", "%u-%m-%d", "%x", "%%y%%%h%x%q%", "%x%h%xy"};
    const Timestamp instants[] = {-10950000000, -8551872000 + 86400 * 40, -2208988800, -1, 0, 592527,
                                  T2023, 1766358000, 4102444800, END_OF_PLACED_RANGE - 1};
    const double longitudes[] = {-180, -179.9, -74, 0, 13.4, 151.21, 179.9, 180};
    for (const char* f : formats) {
        for (const Timestamp t : instants) {
            for (const double longitude : longitudes) {
                SCOPED_TRACE(std::string(f) + " " + std::to_string(t) + " " + std::to_string(longitude));
                const std::string walked = reference::format_by_walk(f, t, longitude);
                EXPECT_EQ(format(f, t, longitude), std::string(walked.data(), walked.size()));
            }
        }
    }
}

// Formats of specifier bytes, percent signs and other letters, replaced in
// one pass, against one pass per specifier in the written order.
TEST(FormatCalendarDate, AnyFormatReplacesLikeOnePassPerSpecifier) {
    constexpr char ALPHABET[] = "%%%%hyumsdcbxq-:";
    std::mt19937 random(7);
    const Timestamp instants[] = {-10940000000, -2208988800, 0, T2023};
    for (std::size_t n = 0; n < 400; ++n) {
        std::string f;
        for (std::size_t length = random() % 12; length > 0; --length) {
            f.push_back(ALPHABET[random() % (sizeof ALPHABET - 1)]);
        }
        const Timestamp t = instants[static_cast<std::size_t>(n) % std::size(instants)];
        SCOPED_TRACE(f + " " + std::to_string(t));
        const std::string walked = reference::format_by_walk(f, t, 13.4);
        EXPECT_EQ(format(f, t, 13.4), std::string(walked.data(), walked.size()));
    }
}

}  // namespace
}  // namespace lunisol::calendar
