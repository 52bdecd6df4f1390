// Instants in the calendar's own units, as the programs read them
// (cli::read_instant_argument with the present given): lunisol dates and
// months, today and its neighbours, steps of days, months and years, and the
// line on how a bare number near 1970 was read. The library is the oracle:
// date_at of each instant must give the date asked for, and the instant
// before a first instant must lie in another date.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "cli/instant.hpp"
#include "cli/misread.hpp"
#include "lunisol/lunisol.hpp"

namespace lunisol {
namespace {

constexpr double BERLIN = 13.4;
constexpr Timestamp NOW = 1700000000;  // 0123-11-01 97:39 in lunar months at 13.4, 0123-03-52 97:39 in solar

Result<Timestamp> read(const std::string& text, MonthKind kind = MonthKind::Lunar,
                       InstantRole role = InstantRole::Placed, std::optional<Timestamp> steps_from = std::nullopt) {
    return cli::read_instant_argument(text, BERLIN, cli::InstantReading{role, kind, steps_from}, NOW);
}

CalendarDate date_of(Timestamp instant, MonthKind kind) { return date_at(instant, BERLIN, kind).value(); }

bool same_date(const CalendarDate& a, const CalendarDate& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

// What an instant must be: the first of its date, or the present's time of
// day (its seconds since the solar midnight) kept.
enum class Time { FirstInstant, KeptFromNow, Given };

struct Form {
    const char* text;
    MonthKind kind;
    DateName date;
    Time time;
};

TEST(CalendarUnits, EveryFormNamesItsDate) {
    constexpr MonthKind L = MonthKind::Lunar;
    constexpr MonthKind S = MonthKind::Solar;
    const Form forms[] = {
        {"0127-03-00", L, {127, 3, 0, {}}, Time::FirstInstant},
        {"0127-03", L, {127, 3, 0, {}}, Time::FirstInstant},  // a month: its day 00
        {"0127-03-05", L, {127, 3, 5, {}}, Time::FirstInstant},
        {"0127-03-05 50:00", L, {127, 3, 5, 5000}, Time::Given},
        {"-0001-11-28", L, {-1, 11, 28, {}}, Time::FirstInstant},
        {"-0247-01", L, {-247, 1, 0, {}}, Time::FirstInstant},
        {"1100-00-00", L, {1100, 0, 0, {}}, Time::FirstInstant},  // the last year a lunisol date can name
        {"0127-02-50", S, {127, 2, 50, {}}, Time::FirstInstant},  // solar months have 88 to 94 days
        {"today", L, {123, 11, 1, {}}, Time::FirstInstant},
        {"tomorrow", L, {123, 11, 2, {}}, Time::FirstInstant},
        {"yesterday", L, {123, 11, 0, {}}, Time::FirstInstant},
        {"yesterday", S, {123, 3, 51, {}}, Time::FirstInstant},
        {"+3d", L, {123, 11, 4, {}}, Time::KeptFromNow},
        {"+3days", L, {123, 11, 4, {}}, Time::KeptFromNow},
        {"-2d", L, {123, 10, 29, {}}, Time::KeptFromNow},  // back over a month's start (of 30 days)
        {"-1m", L, {123, 10, 1, {}}, Time::KeptFromNow},
        {"+1month", L, {123, 12, 1, {}}, Time::KeptFromNow},
        {"+1y", L, {124, 11, 1, {}}, Time::KeptFromNow},
        {"+1m", S, {124, 0, 52, {}}, Time::KeptFromNow},  // solar month 03 to month 00 of the next year
        {"today+1m", L, {123, 12, 1, {}}, Time::FirstInstant},
        {"now+1d", L, {123, 11, 2, {}}, Time::KeptFromNow},
        {"1700000000+1d", L, {123, 11, 2, {}}, Time::KeptFromNow},
        {"0127-03-05-2d", L, {127, 3, 3, {}}, Time::FirstInstant},
        {"0127-03+1m+2d", L, {127, 4, 2, {}}, Time::FirstInstant},  // steps in the order written
        {"0127-03-05+0y", L, {127, 3, 5, {}}, Time::FirstInstant},
    };
    const CalendarDate now_lunar = date_of(NOW, MonthKind::Lunar);
    const CalendarDate now_solar = date_of(NOW, MonthKind::Solar);
    for (const Form& form : forms) {
        SCOPED_TRACE(form.text);
        const Result<Timestamp> instant = read(form.text, form.kind);
        ASSERT_TRUE(instant) << instant.error().reason;
        const CalendarDate date = date_of(*instant, form.kind);
        EXPECT_EQ(date.year, form.date.year);
        EXPECT_EQ(date.month, form.date.month);
        EXPECT_EQ(date.day, form.date.day);
        switch (form.time) {
            case Time::FirstInstant:
                EXPECT_FALSE(same_date(date_of(*instant - 1, form.kind), date)) << "the second before is another date";
                EXPECT_EQ(*instant, instant_of(DateName{date.year, date.month, date.day, {}}, BERLIN, form.kind).value());
                break;
            case Time::KeptFromNow: {
                const CalendarDate& now = form.kind == MonthKind::Solar ? now_solar : now_lunar;
                EXPECT_EQ(date.seconds_into_day, now.seconds_into_day);
                break;
            }
            case Time::Given:
                EXPECT_EQ(date.ten_thousandths, *form.date.ten_thousandths);
                EXPECT_NE(date_of(*instant - 1, form.kind).ten_thousandths, date.ten_thousandths);
                break;
        }
    }
}

// Every text that read_instant reads stays as it reads it.
TEST(CalendarUnits, TheInstantsReadBeforeStayAsTheyWere) {
    for (const char* text : {"1700000000", "@1700000000", "1.7e9", "2027-01-07", "2027-01-07T12:00Z",
                             "2027-01-07 12:00", "-86400", "1622-12-31T23:30Z"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(read(text).value(), read_instant(text, BERLIN).value());
        EXPECT_EQ(read(text, MonthKind::Solar, InstantRole::RangeEnd).value(),
                  read_instant(text, BERLIN, InstantRole::RangeEnd).value());
    }
    EXPECT_EQ(read("now").value(), NOW);
}

// The months that follow one another with the lengths asked for, from the
// month of 2027-01-07 on.
std::vector<CalendarDate> months_from(std::int32_t count) {
    std::vector<CalendarDate> months{date_of(date_of(1799280000, MonthKind::Lunar).month_start, MonthKind::Lunar)};
    while (months.size() < static_cast<std::size_t>(count)) {
        months.push_back(date_of(next_month_start(months.back()).value(), MonthKind::Lunar));
    }
    return months;
}

// A month step keeps the day number, or takes the last day of a shorter
// month; a year step keeps the month and the day, each clamped.
TEST(CalendarUnits, StepsClampToTheLastDay) {
    const std::vector<CalendarDate> months = months_from(40);
    int long_to_short = 0;
    int short_to_long = 0;
    for (std::size_t i = 0; i + 1 < months.size(); ++i) {
        const CalendarDate& month = months[i];
        const CalendarDate& next = months[i + 1];
        const std::string last = write_date(DateName{month.year, month.month, month.days_in_month - 1, {}});
        SCOPED_TRACE(last);
        const CalendarDate forward = date_of(read(last + "+1m").value(), MonthKind::Lunar);
        EXPECT_EQ(forward.year, next.year);
        EXPECT_EQ(forward.month, next.month);
        EXPECT_EQ(forward.day, std::min(month.days_in_month, next.days_in_month) - 1);
        const std::string next_last = write_date(DateName{next.year, next.month, next.days_in_month - 1, {}});
        const CalendarDate back = date_of(read(next_last + "-1m").value(), MonthKind::Lunar);
        EXPECT_EQ(back.month, month.month);
        EXPECT_EQ(back.day, std::min(month.days_in_month, next.days_in_month) - 1);
        long_to_short += month.days_in_month > next.days_in_month;
        short_to_long += month.days_in_month < next.days_in_month;
    }
    // The table above holds both kinds of neighbours.
    EXPECT_GT(long_to_short, 0);
    EXPECT_GT(short_to_long, 0);

    // Month 12 of a year of thirteen months, a year on: the last month of a
    // year of twelve.
    bool found = false;
    for (std::int64_t year = 120; year < 140 && !found; ++year) {
        const CalendarDate start = date_of(instant_of(DateName{year, 0, 0, {}}, BERLIN).value(), MonthKind::Lunar);
        const CalendarDate next_start =
            date_of(instant_of(DateName{year + 1, 0, 0, {}}, BERLIN).value(), MonthKind::Lunar);
        if (months_of_year(start).value().size() != 13 || months_of_year(next_start).value().size() != 12) continue;
        found = true;
        const std::string text = write_date(DateName{year, 12, 5, {}}) + "+1y";
        SCOPED_TRACE(text);
        const CalendarDate stepped = date_of(read(text).value(), MonthKind::Lunar);
        EXPECT_EQ(stepped.year, year + 1);
        EXPECT_EQ(stepped.month, 11);
        EXPECT_EQ(stepped.day, 5);
    }
    EXPECT_TRUE(found);
}

// A range's end given as steps alone counts from the range's start.
TEST(CalendarUnits, StepsAloneCountFromTheGivenStart) {
    const Timestamp year_127 = instant_of(DateName{127, 0, 0, {}}, BERLIN).value();
    const Timestamp year_128 = instant_of(DateName{128, 0, 0, {}}, BERLIN).value();
    EXPECT_EQ(read("+1y", MonthKind::Lunar, InstantRole::RangeEnd, year_127).value(), year_128);
    // Without a start given, from the present.
    EXPECT_EQ(date_of(read("+1y", MonthKind::Lunar, InstantRole::RangeEnd).value(), MonthKind::Lunar).year, 124);
}

TEST(CalendarUnits, Refusals) {
    struct Case {
        const char* text;
        Timestamp now;
        ErrorCode code;
        std::string reason;
    };
    const std::string not_instant = " is not an instant such as 1700000000, @1700000000, 2027-01-07 or 2027-01-07T12:00Z";
    const Case cases[] = {
        {"+600001d", NOW, ErrorCode::InstantAfterRange,
         "+600001d lies after the last instant placed (3000-12-31T23:59:59Z)"},
        {"-1200y", NOW, ErrorCode::InstantBeforeRange,
         "-1200y lies before the first instant placed at longitude 13.4 (1622-12-31T23:10:50Z)"},
        {"tomorrow", LAST_PLACED_INSTANT, ErrorCode::InstantAfterRange,
         "tomorrow lies after the last instant placed (3000-12-31T23:59:59Z)"},
        {"0127-03-40", NOW, ErrorCode::NoSuchDate, "the calendar never writes 0127-03-40 at longitude 13.4"},
        {"0127-13", NOW, ErrorCode::NoSuchDate, "the calendar never writes 0127-13-00 at longitude 13.4"},
        // Years past the calendar's are Gregorian, read as before.
        {"1200-03-05", NOW, ErrorCode::InstantBeforeRange,
         "1200-03-05 lies before the first instant placed at longitude 13.4 (1622-12-31T23:10:50Z)"},
        {"+12345678d", NOW, ErrorCode::UnreadableDate, "\"+12345678d\"" + not_instant},  // eight digits: no step
        {"1d", NOW, ErrorCode::UnreadableDate, "\"1d\"" + not_instant},                  // a step has a sign
        {"+1w", NOW, ErrorCode::UnreadableDate, "\"+1w\"" + not_instant},
        {"+1d+", NOW, ErrorCode::UnreadableDate, "\"+1d+\"" + not_instant},
        {"abc+1d", NOW, ErrorCode::UnreadableDate, "\"abc\"" + not_instant},  // the base named
        {"Today", NOW, ErrorCode::UnreadableDate, "\"Today\"" + not_instant},
        {"0127-3-05", NOW, ErrorCode::UnreadableDate, "\"0127-3-05\"" + not_instant},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Result<Timestamp> instant =
            cli::read_instant_argument(c.text, BERLIN, cli::InstantReading{}, c.now);
        ASSERT_FALSE(instant);
        EXPECT_EQ(instant.error().code, c.code);
        EXPECT_EQ(instant.error().reason, c.reason);
    }
}

TEST(MisreadNumbers, TheLineSaysHowAndWhatToTypeInstead) {
    struct Case {
        const char* program;
        const char* text;
        Timestamp instant;
        const char* line;  // nullptr: none
    };
    const Case cases[] = {
        {"lunisol", "13.4", 13,
         "13.4 is read as 13 seconds after 1970 (1970-01-01T00:00:13Z); lunisol takes the longitude alone, before "
         "the instant; @13.4 means these seconds\n"},
        {"lunigrid", "127", 127,
         "127 is read as 127 seconds after 1970 (1970-01-01T00:02:07Z); write 0127-00-00 for year 127; lunigrid "
         "takes the latitude and the longitude, before the instant; @127 means these seconds\n"},
        {"lunisol", "20270107", 20270107,
         "20270107 is read as 20270107 seconds after 1970 (1970-08-23T14:35:07Z); write 2027-01-07 for that date; "
         "@20270107 means these seconds\n"},
        {"lunical", "2027", 2027,
         "2027 is read as 2027 seconds after 1970 (1970-01-01T00:33:47Z); write 2027-01-01 for 1 January 2027; "
         "write 0127-00-00 for year 127; @2027 means these seconds\n"},
        {"lunigrid", "-3", -3,
         "-3 is read as 3 seconds before 1970 (1969-12-31T23:59:57Z); lunigrid takes the latitude and the "
         "longitude, before the instant; --3 shows the month before and after; @-3 means these seconds\n"},
        {"lunisol", "-1.9", -1,
         "-1.9 is read as 1 second before 1970 (1969-12-31T23:59:59Z); lunisol takes the longitude alone, before "
         "the instant; @-1.9 means these seconds\n"},
        {"lunical", "0", 0,
         "0 is read as 0 seconds after 1970 (1970-01-01T00:00:00Z); lunical takes the longitude alone, before the "
         "two instants; @0 means these seconds\n"},
        {"lunisol", "500.5", 500,
         "500.5 is read as 500 seconds after 1970 (1970-01-01T00:08:20Z); lunisol takes the longitude alone, "
         "before the instant; @500.5 means these seconds\n"},
        {"lunisol", "94672800.5", 94672800,  // three years of 365.25 days: still near 1970
         "94672800.5 is read as 94672800 seconds after 1970 (1972-12-31T18:00:00Z); lunisol takes the longitude "
         "alone, before the instant; @94672800.5 means these seconds\n"},
        {"lunisol", "94672801.5", 94672801, nullptr},
        {"lunisol", "@13.4", 13, nullptr},       // seconds meant
        {"lunisol", "1700000000", 1700000000, nullptr},
        {"lunisol", "-86400", -86400, nullptr},  // a day before 1970, nothing else
        {"lunisol", "500000", 500000, nullptr},
        {"lunisol", "1.5e3", 1500, nullptr},     // an exponent: meant as a number
        {"lunisol", "19701301", 19701301, nullptr},  // no month 13
        {"lunisol", "nan", 0, nullptr},
        {"lunisol", "2027-01-07", 1799323200, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<api::Text> line = cli::misread_line(c.program, c.text, c.instant);
        if (c.line == nullptr) {
            EXPECT_FALSE(line) << std::string(line->data(), line->size());
        } else {
            ASSERT_TRUE(line);
            EXPECT_EQ(std::string(line->data(), line->size()), c.line);
        }
    }
}

}  // namespace
}  // namespace lunisol
