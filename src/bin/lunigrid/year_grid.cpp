#include "year_grid.hpp"

#include <charconv>

#include "documents/calendar_values.hpp"
#include "grid.hpp"

namespace lunisol::lunigrid {

namespace {

constexpr std::size_t PAGE_COLUMNS = 80;
constexpr std::size_t INDENT = 2;
constexpr std::size_t GAP = 3;  // blanks between two months, past the cells' own trailing blank

std::size_t columns_of(MonthKind kind) { return weekday_names(kind).size(); }

// A month's block is its cells' width: three characters a column, the last
// one a blank.
std::size_t block_width(MonthKind kind) { return 3 * columns_of(kind); }

std::size_t months_per_band(MonthKind kind) {
    const std::size_t stride = block_width(kind) - 1 + GAP;
    return (PAGE_COLUMNS - INDENT + GAP) / stride;
}

// A text longer than the width is kept whole and pushes the rest of the line to the right.
void append_padded(api::Text& line, std::string_view text, std::size_t width) {
    line.append(text);
    if (text.size() < width) line.append(width - text.size(), ' ');
}

// Expects a number from 0 up; from 100 on, just the last two digits appear.
void append_two_digit_number(api::Text& line, std::int32_t number) {
    line.push_back(static_cast<char>('0' + number / 10 % 10));
    line.push_back(static_cast<char>('0' + number % 10));
}

// Called with an empty line, it writes an empty line to the page.
void end_line(api::Text& page, api::Text& line) {
    while (!line.empty() && line.back() == ' ') line.pop_back();
    page.append(line);
    page.push_back('\n');
    line.clear();
}

// The name of a month among months that are not one year's: "0126-11".
api::Text month_name(const CalendarDate& first) { return api::make_text(format_date("%h%y-%m", first)); }

// "Month 00" (or the month's name), blanks, and the Gregorian date of its
// day 0 at the block's right edge, before the block's trailing blank.
void append_month_header(api::Text& line, MonthKind kind, const CalendarDate& first, bool named) {
    api::Text header = named ? month_name(first) : api::make_text("Month ");
    if (!named) append_two_digit_number(header, first.month);
    const std::string day_0 = gregorian_text(gregorian_date(first));
    const std::size_t width = block_width(kind) - 1;
    const std::size_t used = header.size() + day_0.size();
    header.append(used < width ? width - used : 1, ' ');
    header.append(day_0);
    append_padded(line, header, block_width(kind));
}

void append_cells(api::Text& line, MonthKind kind, const GridRow& row, std::int32_t today, bool highlight) {
    for (std::size_t column = 0; column < columns_of(kind); ++column) {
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

// When a month or year begins: its lunisol date (none past the range the
// calendar places), the Gregorian date of that day and the instant, as Unix
// seconds and ISO 8601 UTC.
void append_upcoming(api::Text& page, std::string_view label, const UpcomingStart& start) {
    api::Text line(INDENT, ' ');
    append_padded(line, label, 12);
    append_padded(line, start.date ? documents::date_text(*start.date) : std::string(), 13);
    append_padded(line, gregorian_text(start.gregorian), 12);
    char digits[24];
    const auto written = std::to_chars(digits, digits + sizeof digits, start.instant);
    append_padded(line, std::string_view(digits, static_cast<std::size_t>(written.ptr - digits)), 13);
    line.append(utc_text(start.instant));
    end_line(page, line);
}

}  // namespace

api::Text lay_out_year(const View& view, const CalendarDate& date, const std::vector<CalendarDate>& months,
                       const UpcomingStart& next_month, const UpcomingStart& next_year) {
    const MonthKind kind = date.kind;
    const bool named = view.months > 0;
    const std::size_t per_band = months_per_band(kind);
    const std::size_t shown = months.size() < per_band ? months.size() : per_band;
    const std::size_t page_width = INDENT + shown * (block_width(kind) - 1 + GAP) - GAP;

    // Today's month: the (last) one that begins where the date's does.
    std::size_t today_month = months.size();
    for (std::size_t m = 0; m < months.size(); ++m) {
        if (months[m].month_start == date.month_start && months[m].month == date.month) today_month = m;
    }

    api::Text page;
    api::Text line;
    // The title, centred over the months.
    api::Text title;
    if (!named) {
        title = api::make_text("Year ") + api::make_text(format_date("%h%y", date));
    } else if (!months.empty()) {
        title = month_name(months.front());
        if (months.size() > 1) {
            title.append(" to ");
            title.append(month_name(months.back()));
        }
    }
    line.append(page_width > title.size() ? (page_width - title.size()) / 2 : INDENT, ' ');
    line.append(title);
    end_line(page, line);
    end_line(page, line);
    append_upcoming(page, "Next month", next_month);
    append_upcoming(page, "Next year", next_year);

    for (std::size_t band = 0; band < months.size(); band += per_band) {
        const std::size_t end = band + per_band < months.size() ? band + per_band : months.size();
        end_line(page, line);
        // Every block of the band has as many lines as the longest.
        std::vector<std::vector<GridRow>> rows;
        std::size_t most_rows = 0;
        for (std::size_t m = band; m < end; ++m) {
            rows.push_back(grid_rows(months[m].days_in_month, kind));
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
        each_block([&](std::size_t m) { append_month_header(line, kind, months[m], named); });
        each_block([&](std::size_t) { append_padded(line, weekday_header(kind), block_width(kind)); });
        for (std::size_t r = 0; r < most_rows; ++r) {
            each_block([&](std::size_t m) {
                const std::vector<GridRow>& month_rows = rows[m - band];
                const GridRow row = r < month_rows.size() ? month_rows[r] : GridRow{0, 0};
                append_cells(line, kind, row, m == today_month ? date.day : -1, view.highlight);
            });
        }
    }
    return page;
}

}  // namespace lunisol::lunigrid
