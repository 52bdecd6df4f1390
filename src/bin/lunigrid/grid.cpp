/*
 * Builds the month box by appending to one text, from top to bottom. append_month_grid sets the
 * date line, the weekday header, the rows of days and the time line between borders, and the line
 * helpers also serve the code that continues the box below. Borders carry W + 1 hyphens, so what
 * stands between the bars of a line must come to W + 1 characters too. Helpers that measure text
 * count its bytes, which is why highlighted values get their gap from fixed numbers instead.
 */
#include "grid.hpp"

#include <initializer_list>

namespace lunisol::lunigrid {

namespace {

// Closes the line before and opens the next row.
constexpr std::string_view ROW_START = "|\n  | ";
constexpr std::string_view BLANK_CELL = "   ";

// The pieces with one blank between each two neighbours.
void append_joined(api::Text& out, std::initializer_list<std::string_view> pieces) {
    bool first = true;
    for (const std::string_view piece : pieces) {
        if (!first) out.push_back(' ');
        out.append(piece);
        first = false;
    }
}

// The parts run together, between the highlight's escapes when the box shows
// them.
api::Text highlighted(bool highlight, std::initializer_list<std::string_view> parts) {
    api::Text text = api::make_text(highlight ? HIGHLIGHT : "");
    for (const std::string_view part : parts) {
        text.append(part);
    }
    text.append(highlight ? RESET : "");
    return text;
}

// A cell is two digits and a blank, the same three characters as BLANK_CELL. The blank stays
// outside the escapes, and today is found by comparing digits, so `today` must be two digits as
// well.
void append_day_cell(api::Text& out, std::int32_t day, std::string_view today, bool highlight) {
    const char digits[2] = {static_cast<char>('0' + day / 10 % 10), static_cast<char>('0' + day % 10)};
    const std::string_view number(digits, 2);
    if (highlight && number == today) {
        out.append(highlighted(true, {number}));
    } else {
        out.append(number);
    }
    out.push_back(' ');
}

}  // namespace

api::Text weekday_header(MonthKind mode) {
    api::Text names;
    for (const std::string_view name : weekday_names(mode)) {
        if (!names.empty()) names.push_back(' ');
        names.append(name);
    }
    return names;
}

void append_border(api::Text& out, std::int32_t width) {
    out.append("  +-");
    out.append(static_cast<std::size_t>(width > 0 ? width : 0), '-');
    out.append("+\n");
}

void append_labelled_line(api::Text& out, std::string_view label, std::int32_t gap, std::string_view value) {
    // A gap of zero or less adds no padding, but the joins still leave two blanks between label
    // and value; a longer value then pushes the right bar outward.
    const api::Text gap_text(gap > 0 ? static_cast<std::size_t>(gap) : 0, ' ');
    append_joined(out, {" ", "|", label, std::string_view(gap_text), value, "|", "\n"});
}

void append_value_line(api::Text& out, std::int32_t width, std::string_view label, std::string_view value) {
    // The joins add four blanks between the bars, so label, gap and value must fill W - 3. With W
    // = 24, "Sunrise" (7) and "34:06" (5) leave a gap of 9.
    append_labelled_line(out, label, width - 3 - static_cast<std::int32_t>(label.size() + value.size()), value);
}

void append_beside(api::Text& out, std::string_view text) {
    // Dropping the line end reopens the line. The blank that append_labelled_line leaves after its
    // right bar then separates the frame from the text.
    if (!out.empty() && out.back() == '\n') out.pop_back();
    out.append(text);
    out.push_back('\n');
}

void append_month_grid(api::Text& out, const MonthView& view) {
    const DateFields& date = view.date;
    out.push_back('\n');
    append_border(out, view.width);

    // The date reads as a four-digit year; a leading "-" takes one blank of
    // the gap, so the line keeps its width.
    const api::Text date_value = highlighted(view.highlight,
        {std::string_view(date.hundreds()), std::string_view(date.year()), "-", std::string_view(date.month()), "-", std::string_view(date.day())});
    const bool negative_year = !date.hundreds().empty() && date.hundreds().front() == '-';
    // The value's size would count the escapes, so its visible length is fixed here: "Date" (4)
    // and ten characters of date make 14, and W - 3 - 14 is W - 17.
    append_labelled_line(out, "Date", view.width - 17 - (negative_year ? 1 : 0), std::string_view(date_value));
    append_border(out, view.width);

    // The header stays open: the first row start closes it.
    append_joined(out, {" ", "|", std::string_view(weekday_header(view.mode)), ""});
    // Days count from 00, so the last day plus one is the number of days: 29 gives 30.
    for (const GridRow& row : grid_rows(view.last_day + 1, view.mode)) {
        out.append(ROW_START);
        for (std::int32_t day = row.first_day; day < row.first_day + row.days; ++day) {
            append_day_cell(out, day, std::string_view(date.day()), view.highlight);
        }
        // Fills a short row to the full columns so that its right bar lines up: 7 days in 8
        // columns get one blank cell.
        for (std::int32_t blank = row.days; blank < view.columns; ++blank) {
            out.append(BLANK_CELL);
        }
    }
    out.append("|\n");
    append_border(out, view.width);

    const api::Text time_value = highlighted(view.highlight, {std::string_view(date.hundredths()), ":", std::string_view(date.ten_thousandths())});
    append_labelled_line(out, "Time", view.width - 12, std::string_view(time_value));
    if (!view.time_clock.empty()) append_beside(out, view.time_clock);
    append_border(out, view.width);
}

}  // namespace lunisol::lunigrid
