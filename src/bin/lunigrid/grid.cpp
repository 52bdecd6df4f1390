#include "grid.hpp"

#include <initializer_list>

#include "api/memory.hpp"
#include "api/output.hpp"

namespace lunisol::lunigrid {

namespace {

constexpr std::string_view LUNAR_WEEKDAYS = "So Me Ve Te Ma Ju Sa Lu";
constexpr std::string_view SOLAR_WEEKDAYS = "So Me Ve Te Ma Ju Sa Ur Ne Lu";
// Closes the line before and opens the next row.
constexpr std::string_view ROW_START = "|\n  | ";
constexpr std::string_view BLANK_CELL = "   ";

// A piece of no bytes needs no write.
void write_piece(std::string_view piece) {
    if (!piece.empty()) {
        api::write_output(piece);
    }
}

// The pieces with one blank written between each two neighbours.
void write_joined(std::initializer_list<std::string_view> pieces) {
    bool first = true;
    for (const std::string_view piece : pieces) {
        if (!first) {
            write_piece(" ");
        }
        write_piece(piece);
        first = false;
    }
}

api::Text blanks(std::int32_t count) { return api::Text(count > 0 ? static_cast<std::size_t>(count) : 0, ' '); }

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

void write_day_cell(std::int32_t day, std::string_view today, bool highlight) {
    const char digits[2] = {static_cast<char>('0' + day / 10), static_cast<char>('0' + day % 10)};
    const std::string_view number(digits, 2);
    if (highlight && number == today) {
        api::Text cell = highlighted(true, {number});
        cell.push_back(' ');
        write_piece(std::string_view(cell));
    } else {
        const char cell[3] = {digits[0], digits[1], ' '};
        write_piece(std::string_view(cell, 3));
    }
}

// Lunar weeks of 7, 8, 7 and 8 days: rows open before days 0, 7, 15 and 22,
// and the rows of seven leave their last column blank.
void write_lunar_row_break(std::int32_t day) {
    if (day == 0 || day == 15) {
        write_piece(ROW_START);
    } else if (day == 7 || day == 22) {
        write_piece(BLANK_CELL);
        write_piece(ROW_START);
    }
}

// Blank cells that complete the last row.
std::int32_t trailing_blank_cells(const MonthView& view) {
    if (view.mode == Mode::Solar) {
        return view.last_day > 89 ? 99 - view.last_day : 89 - view.last_day;
    }
    return view.last_day == 28 ? 1 : 0;
}

}  // namespace

void write_border(std::int32_t width) {
    write_piece("  +-");
    write_piece(std::string_view(api::Text(static_cast<std::size_t>(width > 0 ? width : 0), '-')));
    write_piece("+");
    write_piece("\n");
}

void write_labelled_line(std::string_view label, std::int32_t gap, std::string_view value) {
    const api::Text gap_text = blanks(gap);
    write_joined({" ", "|", label, std::string_view(gap_text), value, "|", "\n"});
}

void print_month_grid(const MonthView& view) {
    const DateFields& date = view.date;
    write_piece("\n");
    write_border(view.width);

    // The date reads as a four-digit year; a leading "-" takes one blank of
    // the gap, so the line keeps its width.
    const api::Text date_value = highlighted(view.highlight,
        {std::string_view(date.hundreds()), std::string_view(date.year()), "-", std::string_view(date.month()), "-", std::string_view(date.day())});
    const bool negative_year = !date.hundreds().empty() && date.hundreds().front() == '-';
    write_labelled_line("Date", view.width - 17 - (negative_year ? 1 : 0), std::string_view(date_value));
    write_border(view.width);

    // The header stays open: the first row start closes it.
    write_joined({" ", "|", view.mode == Mode::Solar ? SOLAR_WEEKDAYS : LUNAR_WEEKDAYS, ""});
    for (std::int32_t day = 0; day <= view.last_day; ++day) {
        if (view.mode == Mode::Solar) {
            if (day % 10 == 0) {
                write_piece(ROW_START);
            }
        } else {
            write_lunar_row_break(day);
        }
        write_day_cell(day, std::string_view(date.day()), view.highlight);
    }
    for (std::int32_t cell = trailing_blank_cells(view); cell > 0; --cell) {
        write_piece(BLANK_CELL);
    }
    write_piece("|\n");
    write_border(view.width);

    const api::Text time_value = highlighted(view.highlight, {std::string_view(date.hundredths()), ":", std::string_view(date.ten_thousandths())});
    write_labelled_line("Time", view.width - 12, std::string_view(time_value));
    write_border(view.width);
}

}  // namespace lunisol::lunigrid
