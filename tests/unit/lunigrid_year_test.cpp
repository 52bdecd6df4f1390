// lunigrid's year view laid out from a plain record.
#include "year_grid.hpp"

#include "lunisol/lunisol.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lunisol::lunigrid {
namespace {

std::string plain(const api::Text& text) { return std::string(text.data(), text.size()); }

TEST(GridRows, WeeksAndRowsOfTen) {
    struct Case {
        MonthKind mode;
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
        const MonthKind kind = c.mode;
        for (const GridRow& row : grid_rows(c.length, kind)) rows.emplace_back(row.first_day, row.days);
        EXPECT_EQ(rows, c.rows);
    }
}

YearView view_of(MonthKind mode, std::vector<std::int32_t> lengths) {
    YearView view;
    view.mode = mode;
    view.year = api::make_text("-0201");
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        view.months.push_back({static_cast<std::int32_t>(i), api::make_text("1699-01-0" + std::to_string(i)), lengths[i]});
    }
    view.next_month = {api::make_text("-0201-01-00"), api::make_text("1699-01-30"), api::make_text("-8549322514"),
                       api::make_text("1699-01-30T12:11:26Z")};
    view.next_year = {api::make_text(""), api::make_text("3001-01-16"), api::make_text("32536483201"),
                      api::make_text("3001-01-15T12:00:01Z")};
    return view;
}

// A band whose months differ in length: the short ones end early, the long
// one goes on alone; today is lit in its own month only.
TEST(LayOutYear, BandsOfMonthsOfAnyLength) {
    YearView view = view_of(MonthKind::Lunar, {31, 5, 29, 30});
    view.today_month = 1;
    view.today_day = 3;
    EXPECT_EQ(plain(lay_out_year(view)),
              "                                 Year -0201\n"
              "\n"
              "  Next month  -0201-01-00  1699-01-30  -8549322514  1699-01-30T12:11:26Z\n"
              "  Next year                3001-01-16  32536483201  3001-01-15T12:00:01Z\n"
              "\n"
              "  Month 00     1699-01-00   Month 01     1699-01-01   Month 02     1699-01-02\n"
              "  So Me Ve Te Ma Ju Sa Lu   So Me Ve Te Ma Ju Sa Lu   So Me Ve Te Ma Ju Sa Lu\n"
              "  00 01 02 03 04 05 06      00 01 02 \x1b[91m03\x1b[0m 04            00 01 02 03 04 05 06\n"
              "  07 08 09 10 11 12 13 14                             07 08 09 10 11 12 13 14\n"
              "  15 16 17 18 19 20 21                                15 16 17 18 19 20 21\n"
              "  22 23 24 25 26 27 28 29                             22 23 24 25 26 27 28\n"
              "  30\n"
              "\n"
              "  Month 03     1699-01-03\n"
              "  So Me Ve Te Ma Ju Sa Lu\n"
              "  00 01 02 03 04 05 06\n"
              "  07 08 09 10 11 12 13 14\n"
              "  15 16 17 18 19 20 21\n"
              "  22 23 24 25 26 27 28 29\n");
    view.highlight = false;
    EXPECT_EQ(plain(lay_out_year(view)).find('\x1b'), std::string::npos);
}

TEST(LayOutYear, SolarMonthsTwoABand) {
    const std::string page = plain(lay_out_year(view_of(MonthKind::Solar, {89, 92, 94, 90})));
    EXPECT_NE(page.find("\n  Month 00           1699-01-00   Month 01           1699-01-01\n"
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
