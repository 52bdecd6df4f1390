// lunigrid's month box laid out from plain records: a view, a date and its
// month's grid.
#include <gtest/gtest.h>

#include <string>

#include "grid.hpp"

namespace api = lunisol::api;
namespace lunigrid = lunisol::lunigrid;
using lunisol::MonthKind;

namespace {

// Both escapes are matched byte for byte, here and in the expected text. screen_lines erases only
// these two, so an escape of another colour would stay in the line and make the width checks fail.
const std::string RED = "\x1b[91m";
const std::string RESET = "\x1b[0m";

// What the box shows of the date: the year, month and day, and the time of
// day in ten-thousandths.
struct Shown {
    std::int64_t year;
    std::int32_t month;
    std::int32_t day;
    std::int32_t ten_thousandths;
};

struct Box {
    lunigrid::View view;
    lunisol::CalendarDate date;
    lunisol::MonthGrid grid;
};

// The box of a month of the kind whose grid shows days 0 to last_day.
Box box_of(MonthKind kind, std::int32_t last_day, Shown shown) {
    Box box;
    box.view.kind = kind;
    box.date.kind = kind;
    box.date.year = shown.year;
    box.date.year_since_1970 = shown.year - 70;
    box.date.month = shown.month;
    box.date.day = shown.day;
    box.date.ten_thousandths = shown.ten_thousandths;
    box.grid.kind = kind;
    box.grid.weekdays = lunisol::weekday_names(kind);
    box.grid.columns = static_cast<std::int32_t>(box.grid.weekdays.size());
    box.grid.last_day = last_day;
    box.grid.rows = lunisol::grid_rows(last_day + 1, kind);
    return box;
}

std::string grid_of(const Box& box) {
    api::Text out;
    lunigrid::append_month_grid(out, box.view, box.date, box.grid);
    return std::string(out.data(), out.size());
}

// The lines as the terminal shows them: escapes gone, split at line ends.
std::vector<std::string> screen_lines(std::string text) {
    for (const std::string& escape : {RED, RESET}) {
        // The search restarts from the beginning after each erasure; it ends because every pass
        // shortens the text.
        for (std::size_t at = text.find(escape); at != std::string::npos; at = text.find(escape)) {
            text.erase(at, escape.size());
        }
    }
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', from)) {
        lines.push_back(text.substr(from, end - from));
        from = end + 1;
    }
    // Text after the last line end is not pushed as a line, so this check is what catches an
    // unterminated one.
    EXPECT_EQ(from, text.size()) << "the output ends with a line end";
    return lines;
}

// Every line of the box after the opening empty one is W + 5 wide on screen,
// the labelled lines with one trailing blank more.
void expect_even_lines(const std::string& out, std::size_t width) {
    const std::vector<std::string> lines = screen_lines(out);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "");
    for (std::size_t i = 1; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        // The labelled lines end in " | " and the others in "|": at width 24 that is 30 characters
        // against 29.
        const bool labelled = lines[i].rfind("  | Date", 0) == 0 || lines[i].rfind("  | Time", 0) == 0;
        EXPECT_EQ(lines[i].size(), width + 5 + (labelled ? 1 : 0));
    }
}

TEST(MonthGrid, WorkedLunarBoxOfThirtyDays) {
    const std::string expected =
        "\n"
        "  +-------------------------+\n"
        "  | Date         " + RED + "0125-03-12" + RESET + " | \n"
        "  +-------------------------+\n"
        "  | So Me Ve Te Ma Ju Sa Lu |\n"
        "  | 00 01 02 03 04 05 06    |\n"
        "  | 07 08 09 10 11 " + RED + "12" + RESET + " 13 14 |\n"
        "  | 15 16 17 18 19 20 21    |\n"
        "  | 22 23 24 25 26 27 28 29 |\n"
        "  +-------------------------+\n"
        "  | Time              " + RED + "34:56" + RESET + " | \n"
        "  +-------------------------+\n";
    EXPECT_EQ(grid_of(box_of(MonthKind::Lunar, 29, {125, 3, 12, 3456})), expected);
}

// Which cell is today, and where the last row ends.
TEST(MonthGrid, TodayAndTheLastLunarRow) {
    struct Case {
        std::int32_t last_day;
        std::int32_t today;
        std::string first_row;
        std::string last_row;
        bool cell_lit;
    };
    const Case cases[] = {
        {28, 0, "  | " + RED + "00" + RESET + " 01 02 03 04 05 06    |", "  | 22 23 24 25 26 27 28    |", true},
        {28, 28, "  | 00 01 02 03 04 05 06    |", "  | 22 23 24 25 26 27 " + RED + "28" + RESET + "    |", true},
        {29, 29, "  | 00 01 02 03 04 05 06    |", "  | 22 23 24 25 26 27 28 " + RED + "29" + RESET + " |", true},
        {28, 29, "  | 00 01 02 03 04 05 06    |", "  | 22 23 24 25 26 27 28    |", false},  // no such day
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.last_day) + " " + std::to_string(c.today));
        const std::string out = grid_of(box_of(MonthKind::Lunar, c.last_day, {125, 3, c.today, 3456}));
        EXPECT_NE(out.find("\n" + c.first_row + "\n"), std::string::npos);
        EXPECT_NE(out.find("\n" + c.last_row + "\n"), std::string::npos);
        // The date line's and the time line's highlights, and at most one cell.
        std::size_t lit = 0;
        for (std::size_t at = out.find(RED); at != std::string::npos; at = out.find(RED, at + 1)) ++lit;
        EXPECT_EQ(lit, c.cell_lit ? 3u : 2u);
        expect_even_lines(out, 24);
    }
}

TEST(MonthGrid, SolarRowsOfTenFilledToTheEnd) {
    struct Case {
        std::int32_t last_day;
        std::string last_row;
    };
    const Case cases[] = {
        {88, "  | 80 81 82 83 84 85 86 87 88    |"},
        {89, "  | 80 81 82 83 84 85 86 87 88 89 |"},
        {91, "  | 90 91                         |"},
        {93, "  | 90 91 92 93                   |"},
        {98, "  | 90 91 92 93 94 95 96 97 98    |"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.last_day);
        const std::string out = grid_of(box_of(MonthKind::Solar, c.last_day, {123, 2, 5, 1}));
        const std::vector<std::string> lines = screen_lines(out);
        ASSERT_GE(lines.size(), 4u);
        EXPECT_EQ(lines[2], "  | Date               0123-02-05 | ");
        EXPECT_EQ(lines[4], "  | So Me Ve Te Ma Ju Sa Ur Ne Lu |");
        EXPECT_EQ(lines[5], "  | 00 01 02 03 04 05 06 07 08 09 |");
        EXPECT_EQ(lines[lines.size() - 4], c.last_row);
        EXPECT_EQ(lines[lines.size() - 2], "  | Time                    00:01 | ");
        expect_even_lines(out, 30);
    }
}

// A negative year takes one blank of the gap: the date line keeps its width.
TEST(MonthGrid, NegativeYearKeepsTheDateLinesWidth) {
    for (const MonthKind kind : {MonthKind::Lunar, MonthKind::Solar}) {
        const bool solar = kind == MonthKind::Solar;
        const std::string out = grid_of(box_of(kind, solar ? 92 : 28, {-247, 1, 12, 2861}));
        const std::string gap(solar ? 12 : 6, ' ');
        EXPECT_NE(out.find("  | Date " + gap + " " + RED + "-0247-01-12" + RESET + " | \n"), std::string::npos);
        expect_even_lines(out, solar ? 30 : 24);
    }
}

TEST(MonthGrid, LineRulesForTheListingBelow) {
    api::Text out;
    lunigrid::append_border(out, 24);
    // The gap is the width less 8 less the label's length. Here 24 - 8 - 12 = 4, and the line
    // shows 6 blanks because two more are added around the gap. The value is written as given,
    // without a highlight.
    lunigrid::append_labelled_line(out, "Last Quarter", 24 - 8 - 12, "41:07");
    lunigrid::append_labelled_line(out, "Sunrise", 30 - 8 - 7, "23:81");
    EXPECT_EQ(std::string(out.data(), out.size()),
              "  +-------------------------+\n"
              "  | Last Quarter      41:07 | \n"
              "  | Sunrise                 23:81 | \n");
}

}  // namespace
