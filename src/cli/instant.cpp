/*
 * Gathers the words of an instant from the command line and turns them into a timestamp.
 * instant_words decides how many arguments belong to the instant, and read_instant_argument hands
 * the text to lunisol::read_instant, with "now" first replaced by the clock's seconds in digits.
 */
#include "cli/instant.hpp"

#include <charconv>
#include <initializer_list>

#include "api/fs/file.hpp"
#include "api/number.hpp"

namespace lunisol::cli {

namespace {

// A place past the end counts as no digit, so callers may pass places the text does not reach.
bool digits_at(std::string_view text, std::initializer_list<std::size_t> places) {
    for (const std::size_t at : places) {
        if (at >= text.size() || text[at] < '0' || text[at] > '9') return false;
    }
    return true;
}

// "2027-01-07", the form of a date alone.
bool looks_like_date(std::string_view text) {
    // The size is tested first, which makes the indexes 4 and 7 valid.
    return text.size() == 10 && digits_at(text, {0, 1, 2, 3, 5, 6, 8, 9}) && text[4] == '-' && text[7] == '-';
}

// "12:00" and whatever may follow it: seconds, a fraction, a zone.
bool looks_like_time(std::string_view text) {
    return text.size() >= 5 && digits_at(text, {0, 1, 3, 4}) && text[2] == ':';
}

}  // namespace

Timestamp clock_instant() { return api::truncate_to_int64(api::read_clock_epoch()); }

Result<Timestamp> read_instant_argument(std::string_view text, double longitude_deg, InstantRole role) {
    if (text != "now") return lunisol::read_instant(text, longitude_deg, role);
    // The clock's seconds, read as if they had been given.
    char digits[24];
    const auto written = std::to_chars(digits, digits + sizeof digits, clock_instant());
    // Going through read_instant gives the clock's value the same range check and role as a typed
    // one.
    return lunisol::read_instant(std::string_view(digits, static_cast<std::size_t>(written.ptr - digits)),
                                 longitude_deg, role);
}

Timestamp read_instant_or_fatal(std::string_view text, double longitude_deg, InstantRole role) {
    return value_or_fatal(read_instant_argument(text, longitude_deg, role));
}

std::optional<Text> instant_words(const ProgramTexts& texts, const Vector<std::string_view>& positional,
                                  std::size_t first) {
    if (positional.size() <= first) return std::nullopt;
    Text text = make_text(positional[first]);
    std::size_t used = first + 1;
    // Two arguments join only when both shapes fit: "2027-01-07" "13:00+01:00" is one instant, but
    // after "1700000000" a "12:00" is left over and refused below.
    if (positional.size() > used && looks_like_date(positional[first]) && looks_like_time(positional[used])) {
        text.push_back(' ');
        text.append(positional[used]);
        ++used;
    }
    refuse_extra_arguments(texts, positional, used);
    return text;
}

}  // namespace lunisol::cli
