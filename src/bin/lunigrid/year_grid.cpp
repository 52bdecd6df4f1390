#include "year_grid.hpp"

#include <vector>

#include "grid.hpp"
#include "lunisol/lunisol.hpp"

namespace lunisol::lunigrid {

namespace {

constexpr std::size_t PAGE_COLUMNS = 80;
constexpr std::size_t INDENT = 2;
constexpr std::size_t GAP = 3;  // blanks between two months, past the cells' own trailing blank

std::size_t columns_of(MonthKind mode) { return weekday_names(mode).size(); }

// A month's block is its cells' width: three characters a column, the last
// one a blank.
std::size_t block_width(MonthKind mode) { return 3 * columns_of(mode); }

std::size_t months_per_band(MonthKind mode) {
    const std::size_t stride = block_width(mode) - 1 + GAP;
    return (PAGE_COLUMNS - INDENT + GAP) / stride;
}

void append_padded(api::Text& line, std::string_view text, std::size_t width) {
    line.append(text);
    if (text.size() < width) line.append(width - text.size(), ' ');
}

void append_two_digit_number(api::Text& line, std::int32_t number) {
    line.push_back(static_cast<char>('0' + number / 10 % 10));
    line.push_back(static_cast<char>('0' + number % 10));
}

void end_line(api::Text& page, api::Text& line) {
    while (!line.empty() && line.back() == ' ') line.pop_back();
    page.append(line);
    page.push_back('\n');
    line.clear();
}

// "Month 00" (or the month's name), blanks, and the date of its first day at
// the block's right edge, before the block's trailing blank.
void append_month_header(api::Text& line, MonthKind mode, const YearMonth& month, const api::Text* name) {
    api::Text header = name ? *name : api::make_text("Month ");
    if (!name) append_two_digit_number(header, month.number);
    const std::size_t width = block_width(mode) - 1;
    const std::size_t used = header.size() + month.first_day.size();
    header.append(used < width ? width - used : 1, ' ');
    header.append(month.first_day);
    append_padded(line, header, block_width(mode));
}

void append_cells(api::Text& line, MonthKind mode, const GridRow& row, std::int32_t today, bool highlight) {
    for (std::size_t column = 0; column < columns_of(mode); ++column) {
        const std::int32_t day = row.first_day + static_cast<std::int32_t>(column);
        if (static_cast<std::int32_t>(column) >= row.days) {
            line.append("   ");
            continue;
        }
        const bool lit = highlight && day == today;
        if (lit) line.append(HIGHLIGHT);
        append_two_digit_number(line, day);
        if (lit) line.append(RESET);
        line.push_back(' ');
    }
}

void append_upcoming(api::Text& page, std::string_view label, const Upcoming& upcoming) {
    api::Text line(INDENT, ' ');
    append_padded(line, label, 12);
    append_padded(line, upcoming.date, 13);
    append_padded(line, upcoming.gregorian, 12);
    append_padded(line, upcoming.seconds, 13);
    line.append(upcoming.utc);
    end_line(page, line);
}

}  // namespace

api::Text lay_out_year(const YearView& view) {
    const std::size_t per_band = months_per_band(view.mode);
    const std::size_t shown = view.months.size() < per_band ? view.months.size() : per_band;
    const std::size_t page_width = INDENT + shown * (block_width(view.mode) - 1 + GAP) - GAP;

    api::Text page;
    api::Text line;
    // The title, centred over the months.
    const api::Text title = view.title.empty() ? api::make_text("Year ") + view.year : view.title;
    line.append(page_width > title.size() ? (page_width - title.size()) / 2 : INDENT, ' ');
    line.append(title);
    end_line(page, line);
    end_line(page, line);
    append_upcoming(page, "Next month", view.next_month);
    append_upcoming(page, "Next year", view.next_year);

    for (std::size_t band = 0; band < view.months.size(); band += per_band) {
        const std::size_t end = band + per_band < view.months.size() ? band + per_band : view.months.size();
        end_line(page, line);
        // Every block of the band has as many lines as the longest.
        std::vector<std::vector<GridRow>> rows;
        std::size_t most_rows = 0;
        for (std::size_t m = band; m < end; ++m) {
            rows.push_back(grid_rows(view.months[m].length, view.mode));
            most_rows = rows.back().size() > most_rows ? rows.back().size() : most_rows;
        }
        const auto each_block = [&](auto&& append_block) {
            line.append(INDENT, ' ');
            for (std::size_t m = band; m < end; ++m) {
                if (m > band) line.append(GAP - 1, ' ');
                append_block(m);
            }
            end_line(page, line);
        };
        each_block([&](std::size_t m) {
            append_month_header(line, view.mode, view.months[m],
                                m < view.month_names.size() ? &view.month_names[m] : nullptr);
        });
        each_block([&](std::size_t) {
            append_padded(line, weekday_header(view.mode), block_width(view.mode));
        });
        for (std::size_t r = 0; r < most_rows; ++r) {
            each_block([&](std::size_t m) {
                const std::vector<GridRow>& month_rows = rows[m - band];
                const GridRow row = r < month_rows.size() ? month_rows[r] : GridRow{0, 0};
                append_cells(line, view.mode, row, m == view.today_month ? view.today_day : -1, view.highlight);
            });
        }
    }
    return page;
}

}  // namespace lunisol::lunigrid
