/*
 * Judges whether a bare number, already read as seconds from 1970, was more likely meant as a
 * date, a year or a coordinate. misread_line gathers the hints first and builds a line only when
 * there is at least one; warn_if_misread puts the program's name before it and writes it to
 * standard error. The instant itself is never changed here.
 */
#include "cli/misread.hpp"

#include <cmath>
#include <string>

#include "api/failure.hpp"
#include "api/host.hpp"
#include "api/number.hpp"
#include "api/shown.hpp"

namespace lunisol::cli {

namespace {

// Three years of 365.25 days either side of 1970-01-01T00:00:00Z.
constexpr Timestamp NEAR_1970 = 3 * 31557600;
// The Gregorian years whose dates the programs place.
constexpr std::int64_t FIRST_PLACED_YEAR = 1623;
constexpr std::int64_t LAST_PLACED_YEAR = 3000;
// The largest year number of the calendar in lunar months.
constexpr std::int64_t LAST_LUNISOL_YEAR = 1100;

struct Coordinates {
    std::string_view program;
    std::string_view words;
};
// Names are matched exactly; a program without an entry gets the general words of
// coordinate_words.
constexpr Coordinates COORDINATES[] = {
    {"lunisol", "lunisol takes the longitude alone, before the instant"},
    {"lunigrid", "lunigrid takes the latitude and the longitude, before the instant"},
    {"lunical", "lunical takes the longitude alone, before the two instants"},
};

std::string_view coordinate_words(std::string_view program) {
    for (const Coordinates& c : COORDINATES) {
        if (c.program == program) return c.words;
    }
    return "a coordinate comes before the instant";
}

// Pads with zeros up to `width` and never cuts: 7 at width 2 gives "07", while width 1 adds
// nothing.
void append_number(api::Text& out, std::int64_t value, std::size_t width) {
    const std::string digits = std::to_string(value);
    if (digits.size() < width) out.append(width - digits.size(), '0');
    out.append(digits);
}

bool all_digits(std::string_view text) {
    if (text.empty()) return false;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// Expects digits only and does not check for overflow; its caller tests the text first and passes
// at most four digits at a time.
std::int64_t digits_value(std::string_view digits) {
    std::int64_t value = 0;
    for (const char c : digits) value = value * 10 + (c - '0');
    return value;
}

bool is_leap(std::int64_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// "20270107" as the date 2027-01-07 of a year the programs place.
bool is_yyyymmdd(std::string_view text, std::int64_t& year, std::int64_t& month, std::int64_t& day) {
    // The fixed length comes first, so the three substr calls below split the text exactly into
    // year, month and day.
    if (text.size() != 8 || !all_digits(text)) return false;
    year = digits_value(text.substr(0, 4));
    month = digits_value(text.substr(4, 2));
    day = digits_value(text.substr(6, 2));
    constexpr std::int64_t DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must be proved to lie in 1 to 12 here, because the next line indexes DAYS with it.
    if (year < FIRST_PLACED_YEAR || year > LAST_PLACED_YEAR || month < 1 || month > 12 || day < 1) return false;
    // "20280229" passes, as 28 + 1 days are allowed in a leap year; "20270229" does not.
    return day <= DAYS[month - 1] + (month == 2 && is_leap(year) ? 1 : 0);
}

// Every hint brings its own leading "; ", so hints can be chained in any number after the closing
// parenthesis of the line.
void append_hint(api::Text& out, std::string_view hint) {
    out.append("; ");
    out.append(hint);
}

// "write 0127-00-00 for year 127"
void append_lunisol_year(api::Text& out, std::int64_t year) {
    out.append("; write ");
    append_number(out, year, 4);
    out.append("-00-00 for year ");
    append_number(out, year, 1);
}

}  // namespace

std::optional<api::Text> misread_line(std::string_view program, std::string_view text, Timestamp instant) {
    // A leading "@" says outright that seconds are meant. It is also the form the line recommends,
    // so following that advice silences it.
    if (text.empty() || text.front() == '@') return std::nullopt;
    const std::optional<double> value = api::parse_decimal(text);
    // The window is 94672800 seconds either side of 1970. "20270107" falls inside it, whereas a
    // present-day count such as 1700000000 lies outside and passes without a line.
    if (!value || !std::isfinite(*value) || instant < -NEAR_1970 || instant > NEAR_1970) return std::nullopt;

    api::Text hints;
    std::int64_t year = 0;
    std::int64_t month = 0;
    std::int64_t day = 0;
    const std::optional<std::int64_t> whole = api::parse_integer(text);
    if (is_yyyymmdd(text, year, month, day)) {
        hints.append("; write ");
        append_number(hints, year, 4);
        hints.push_back('-');
        append_number(hints, month, 2);
        hints.push_back('-');
        append_number(hints, day, 2);
        hints.append(" for that date");
    } else if (whole && *whole >= FIRST_PLACED_YEAR && *whole <= LAST_PLACED_YEAR) {
        hints.append("; write ");
        append_number(hints, *whole, 4);
        hints.append("-01-01 for 1 January ");
        append_number(hints, *whole, 1);
        // For "2027" the second hint names lunisol year 2027 - 1900 = 127, written 0127-00-00.
        append_lunisol_year(hints, *whole - 1900);
    } else if (whole && *whole >= 1 && *whole <= LAST_LUNISOL_YEAR) {
        append_lunisol_year(hints, *whole);
    }
    // A decimal point, unless an exponent says the number was meant as one.
    const bool fraction =
        text.find('.') != std::string_view::npos && text.find_first_of("eE") == std::string_view::npos;
    // Tested apart from the dates and years above, so "127" gets both a year hint and a coordinate
    // hint. "500.5" qualifies by its decimal point alone, "1.5e3" does not.
    if (fraction || (*value >= -180 && *value <= 180)) {
        append_hint(hints, coordinate_words(program));
        if (program == "lunigrid" && text == "-3") append_hint(hints, "--3 shows the month before and after");
    }
    // A number such as 5000 lies near 1970 but resembles nothing else, so it gets no line.
    if (hints.empty()) return std::nullopt;

    api::Text line;
    api::append_shown(line, text);
    line.append(" is read as ");
    // The sign is told by "before" or "after" instead; negating cannot overflow, as the instant
    // was held to the window above.
    const std::int64_t seconds = instant < 0 ? -instant : instant;
    append_number(line, seconds, 1);
    line.append(seconds == 1 ? " second " : " seconds ");
    line.append(instant < 0 ? "before" : "after");
    line.append(" 1970 (");
    line.append(utc_text(instant));
    line.push_back(')');
    line.append(hints);
    line.append("; @");
    api::append_shown(line, text);
    line.append(" means these seconds\n");
    return line;
}

void warn_if_misread(std::string_view text, Timestamp instant) {
    const std::string_view program = api::failure_report_name();
    const std::optional<api::Text> line = misread_line(program, text, instant);
    if (!line) return;
    api::Text out;
    // Without a program name the line starts directly with the number.
    if (!program.empty()) {
        out.append(program);
        out.append(": ");
    }
    out.append(*line);
    // A warning is no part of the output: a write that fails changes nothing.
    api::host_write(api::STDERR_HANDLE, out.data(), out.size());
}

}  // namespace lunisol::cli
