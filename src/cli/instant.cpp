/*
 * Turns the text of an argument into a Timestamp by trying one reader after another:
 * lunisol::read_instant, with "now" replaced by the present's seconds, then the calendar's dates
 * and named days, then trailing steps applied to whatever stands before them. The public overloads
 * differ in where the present comes from and meet in read_with_present. One Present is passed
 * along that path, so an argument is read against a single present. instant_words prepares the
 * text beforehand, joining a date and a time given as two arguments.
 */
#include "cli/instant.hpp"

#include <charconv>
#include <initializer_list>

#include "api/fs/file.hpp"
#include "api/number.hpp"
#include "cli/calendar_units.hpp"
#include "cli/misread.hpp"

namespace lunisol::cli {

namespace {

// A place past the end counts as no digit, so callers may name places without checking the length
// first.
bool digits_at(std::string_view text, std::initializer_list<std::size_t> places) {
    for (const std::size_t at : places) {
        if (at >= text.size() || text[at] < '0' || text[at] > '9') return false;
    }
    return true;
}

// "2027-01-07", the form of a date alone, or of a lunisol date ("0127-03-05",
// "-0001-11-28").
bool looks_like_date(std::string_view text) {
    // Only an eleven-character text loses its minus: "-0001-11-28" becomes "0001-11-28", which the
    // ten-character test then takes.
    if (text.size() == 11 && text.front() == '-') text.remove_prefix(1);
    return text.size() == 10 && digits_at(text, {0, 1, 2, 3, 5, 6, 8, 9}) && text[4] == '-' && text[7] == '-';
}

// "12:00" and whatever may follow it: seconds, a fraction, a zone.
bool looks_like_time(std::string_view text) {
    // The hour is not held below 24, since a lunisol time such as "50:00" must pass too.
    return text.size() >= 5 && digits_at(text, {0, 1, 3, 4}) && text[2] == ':';
}

}  // namespace

Timestamp clock_instant() { return api::truncate_to_int64(api::read_clock_epoch()); }

namespace {

// The present, read from the clock once it is asked for.
struct Present {
    std::optional<Timestamp> instant;
    Timestamp operator()() {
        // The first reading is kept; a second one could fall in a later second and give one
        // argument two presents.
        if (!instant) instant = clock_instant();
        return *instant;
    }
};

// A form that read_instant reads, or "now".
Result<Timestamp> read_plain_instant(std::string_view text, double longitude_deg, InstantRole role,
                                     Present& present) {
    if (text != "now") return lunisol::read_instant(text, longitude_deg, role);
    // The clock's seconds, read as if they had been given.
    char digits[24];
    // A 64-bit integer takes at most 20 characters with its sign, so the conversion always fits.
    const auto written = std::to_chars(digits, digits + sizeof digits, present());
    return lunisol::read_instant(std::string_view(digits, static_cast<std::size_t>(written.ptr - digits)),
                                 longitude_deg, role);
}

Result<Timestamp> read_with_present(std::string_view text, double longitude_deg, const InstantReading& reading,
                                    Present& present) {
    const Result<Timestamp> plain = read_plain_instant(text, longitude_deg, reading.role, present);
    if (plain) {
        warn_if_misread(text, *plain);
        return plain;
    }
    // Only a text that read_instant does not read can be one of the
    // calendar's units, so every instant it reads stays as it was.
    if (std::optional<Result<Timestamp>> day = read_calendar_day(text, longitude_deg, reading.kind, present())) {
        // A present optional settles the matter even when it holds an error: the text had a
        // calendar form, so its own reason is reported.
        return *day;
    }
    const std::optional<SteppedText> steps = split_steps(text);
    // No reader knows the text, so the reason from the first reading stands.
    if (!steps) return plain;
    Timestamp from = 0;
    if (steps->base.empty()) {
        from = reading.steps_from ? *reading.steps_from : present();
    } else {
        Result<Timestamp> base = read_plain_instant(steps->base, longitude_deg, reading.role, present);
        if (!base) {
            std::optional<Result<Timestamp>> day =
                read_calendar_day(steps->base, longitude_deg, reading.kind, present());
            // The base is in no known form either; read_instant's reason for it is returned.
            if (!day) return base;
            base = std::move(*day);
        }
        if (!base) return base;
        from = *base;
    }
    return apply_steps(from, *steps, text, longitude_deg, reading.kind);
}

}  // namespace

Result<Timestamp> read_instant_argument(std::string_view text, double longitude_deg, InstantRole role) {
    return read_instant_argument(text, longitude_deg, InstantReading{role, MonthKind::Lunar, std::nullopt});
}

Result<Timestamp> read_instant_argument(std::string_view text, double longitude_deg, const InstantReading& reading) {
    Present present;
    return read_with_present(text, longitude_deg, reading, present);
}

Result<Timestamp> read_instant_argument(std::string_view text, double longitude_deg, const InstantReading& reading,
                                        Timestamp now) {
    Present present{now};
    return read_with_present(text, longitude_deg, reading, present);
}

Timestamp read_instant_or_fatal(std::string_view text, double longitude_deg, InstantRole role) {
    return value_or_fatal(read_instant_argument(text, longitude_deg, role));
}

Timestamp read_instant_or_fatal(std::string_view text, double longitude_deg, const InstantReading& reading) {
    return value_or_fatal(read_instant_argument(text, longitude_deg, reading));
}

std::optional<Text> instant_words(const ProgramTexts& texts, const Vector<std::string_view>& positional,
                                  std::size_t first) {
    if (positional.size() <= first) return std::nullopt;
    Text text = make_text(positional[first]);
    std::size_t used = first + 1;
    // With "2027-01-07" "12:00" the text becomes "2027-01-07 12:00" and `used` moves from first +
    // 1 to first + 2.
    if (positional.size() > used && looks_like_date(positional[first]) && looks_like_time(positional[used])) {
        text.push_back(' ');
        text.append(positional[used]);
        ++used;
    }
    refuse_extra_arguments(texts, positional, used);
    return text;
}

}  // namespace lunisol::cli
