// lunigrid's year view laid out from a view and plain records of the
// months' first instants.
#include "year_grid.hpp"

#include "lunisol/lunisol.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lunisol::lunigrid {
namespace {

// Copies by size, so the text needs no terminator.
std::string plain(const api::Text& text) { return std::string(text.data(), text.size()); }

TEST(GridRows, WeeksAndRowsOfTen) {
    struct Case {
        MonthKind kind;
        std::int32_t length;
        std::vector<std::pair<std::int32_t, std::int32_t>> rows;  // first day, days
    };
    const Case cases[] = {
        {MonthKind::Lunar, 30, {{0, 7}, {7, 8}, {15, 7}, {22, 8}}},
        {MonthKind::Lunar, 29, {{0, 7}, {7, 8}, {15, 7}, {22, 7}}},
        {MonthKind::Lunar, 31, {{0, 7}, {7, 8}, {15, 7}, {22, 8}, {30, 1}}},  // the first month of an epoch at the date line
        {MonthKind::Lunar, 5, {{0, 5}}},                                      // cut short where an epoch takes over
        {MonthKind::Solar, 89, {{0, 10}, {10, 10}, {20, 10}, {30, 10}, {40, 10}, {50, 10}, {60, 10}, {70, 10}, {80, 9}}},
        {MonthKind::Solar, 17, {{0, 10}, {10, 7}}},
        {MonthKind::Solar, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        std::vector<std::pair<std::int32_t, std::int32_t>> rows;
        for (const GridRow& row : grid_rows(c.length, c.kind)) rows.emplace_back(row.first_day, row.days);
        EXPECT_EQ(rows, c.rows);
    }
}

// 1699-01-04T00:00:00Z: at longitude 0 a day that begins then has its
// middle on that Gregorian date.
constexpr Timestamp JANUARY_1699 = -8551872000;

// A year -201 of months of the lengths, month i beginning on 1699-01-0(i+1),
// the date shown day `today` of month `today_month`.
struct Year {
    View view;
    CalendarDate date;
    std::vector<CalendarDate> months;
    UpcomingStart next_month;
    UpcomingStart next_year;
};

Year year_of(MonthKind kind, std::vector<std::int32_t> lengths, std::size_t today_month, std::int32_t today) {
    Year year;
    year.view.kind = kind;
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        CalendarDate first;
        first.kind = kind;
        first.year = -201;
        first.year_since_1970 = -271;
        first.month = static_cast<std::int32_t>(i);
        first.days_in_month = lengths[i];
        first.instant = first.day_start = first.month_start = JANUARY_1699 + static_cast<Timestamp>(i) * 86400;
        year.months.push_back(first);
    }
    year.date = year.months[today_month];
    year.date.day = today;
    // The next year's first instant lies past the range the calendar places:
    // it has no lunisol date.
    CalendarDate next;
    next.year = -201;
    next.month = 1;
    year.next_month = {-8549322514, next, {1699, 1, 30}};
    year.next_year = {32536468801, std::nullopt, {3001, 1, 16}};
    return year;
}

std::string page_of(const Year& year) {
    return plain(lay_out_year(year.view, year.date, year.months, year.next_month, year.next_year));
}

// A band whose months differ in length: the short ones end early, the long
// one goes on alone; today is lit in its own month only.
TEST(LayOutYear, BandsOfMonthsOfAnyLength) {
    Year year = year_of(MonthKind::Lunar, {31, 5, 29, 30}, 1, 3);
    EXPECT_EQ(page_of(year),
              "                                 Year -0201\n"
              "\n"
              "  Next month  -0201-01-00  1699-01-30  -8549322514  1699-01-30T12:11:26Z\n"
              "  Next year                3001-01-16  32536468801  3001-01-15T12:00:01Z\n"
              "\n"
              "  Month 00     1699-01-01   Month 01     1699-01-02   Month 02     1699-01-03\n"
              "  So Me Ve Te Ma Ju Sa Lu   So Me Ve Te Ma Ju Sa Lu   So Me Ve Te Ma Ju Sa Lu\n"
              "  00 01 02 03 04 05 06      00 01 02 \x1b[91m03\x1b[0m 04            00 01 02 03 04 05 06\n"
              "  07 08 09 10 11 12 13 14                             07 08 09 10 11 12 13 14\n"
              "  15 16 17 18 19 20 21                                15 16 17 18 19 20 21\n"
              "  22 23 24 25 26 27 28 29                             22 23 24 25 26 27 28\n"
              "  30\n"
              "\n"
              "  Month 03     1699-01-04\n"
              "  So Me Ve Te Ma Ju Sa Lu\n"
              "  00 01 02 03 04 05 06\n"
              "  07 08 09 10 11 12 13 14\n"
              "  15 16 17 18 19 20 21\n"
              "  22 23 24 25 26 27 28 29\n");
    year.view.highlight = false;
    EXPECT_EQ(page_of(year).find('\x1b'), std::string::npos);
}

TEST(LayOutYear, SolarMonthsTwoABand) {
    const std::string page = page_of(year_of(MonthKind::Solar, {89, 92, 94, 90}, 0, 0));
    EXPECT_NE(page.find("\n  Month 00           1699-01-01   Month 01           1699-01-02\n"
                        "  So Me Ve Te Ma Ju Sa Ur Ne Lu   So Me Ve Te Ma Ju Sa Ur Ne Lu\n"),
              std::string::npos)
        << page;
    EXPECT_NE(page.find("\n  80 81 82 83 84 85 86 87 88      80 81 82 83 84 85 86 87 88 89\n"
                        "                                  90 91\n\n  Month 02"),
              std::string::npos)
        << page;
}

}  // namespace
}  // namespace lunisol::lunigrid
