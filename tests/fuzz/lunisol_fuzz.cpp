// The whole command line of lunisol: the input is its arguments after the
// program's name, separated by NUL bytes (at most eight of them); for inputs
// whose length is a multiple of three NO_COLOR is set.
//
// Checked: the command-line rules every program keeps (fuzz_support.hpp's
// check_command_line): --help and --version, a line on each unknown option,
// the usage for an option that refuses its argument, for a missing
// longitude (and with --instant a missing date) and, after a line that
// names it, for an argument too many, where a date and a time as two
// arguments are one instant; nothing on standard output after a failure,
// the fatal report's reason after the program's name, and no escape at all
// under NO_COLOR. A longitude that is not finite or lies outside
// [-180, 180] fails. A successful run prints:
//   - with --json, one JSON document and no escape byte;
//   - with --instant, "<seconds> <ISO 8601 UTC>", and lunisol at those
//     seconds prints the date asked for, at the time of day asked for or,
//     without one, at 00:00 to 00:03;
//   - with --format, one line; otherwise one date line of the program's
//     shape, "[-]HHYY-MM-DD CC:BB".
// An instant "@N" gives what N gives, a date and a time as two arguments
// what they give as one; an instant that read_instant reads within the
// calendar's range is placed.
// A line that names a place or a time zone (--place, --tz, or a word where
// the first coordinate stands) reads the system's time-zone database; of
// it only what every run keeps is checked (fuzz_support.hpp's check_report).
#include <cctype>
#include <cmath>
#include <string>

#include "api/number.hpp"
#include "calendar/civil.hpp"
#include "calendar/lunisol.hpp"
#include "cli/instant.hpp"
#include "fuzz_support.hpp"
#include "json_check.hpp"

namespace api = lunisol::api;

namespace {

bool digit_run(std::string_view text, std::size_t& at, std::size_t at_least) {
    const std::size_t from = at;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
    return at - from >= at_least;
}

bool literal(std::string_view text, std::size_t& at, char c) {
    if (at < text.size() && text[at] == c) {
        ++at;
        return true;
    }
    return false;
}

// "-"? hundreds(2+) year(2) "-" month(2+) "-" day(2+) " " CC(2) ":" BB(2) "\n".
// The hundreds and the two year digits run together: four or more digits.
bool has_date_shape(std::string_view text) {
    std::size_t at = 0;
    literal(text, at, '-');
    if (!digit_run(text, at, 4)) return false;
    if (!literal(text, at, '-') || !digit_run(text, at, 2) || !literal(text, at, '-') || !digit_run(text, at, 2)) {
        return false;
    }
    const std::size_t time_from = at;
    if (!literal(text, at, ' ') || !digit_run(text, at, 2) || at - time_from != 3) return false;
    const std::size_t fraction_from = at;
    if (!literal(text, at, ':') || !digit_run(text, at, 2) || at - fraction_from != 3) return false;
    return literal(text, at, '\n') && at == text.size();
}

// "<seconds> <YYYY-MM-DDTHH:MM:SSZ>\n", the same second twice: the seconds.
std::optional<std::int64_t> instant_line(std::string_view text) {
    const std::size_t blank = text.find(' ');
    if (blank == std::string_view::npos || text.size() < blank + 22 || text.back() != '\n') return std::nullopt;
    std::optional<std::int64_t> seconds;
    std::string utc;
    fuzz::hosted_library_call([&] {
        seconds = api::parse_integer(text.substr(0, blank));
        std::string written;
        if (seconds) calendar::append_iso8601_utc(written, *seconds);
        utc = written;
    });
    if (!seconds || text.substr(blank + 1) != utc + "\n") return std::nullopt;
    return seconds;
}

struct Options {
    bool instant = false;
    bool json = false;
    bool solar = false;
    bool format = false;
};

Options options_of(const std::vector<std::string_view>& words) {
    Options options;
    for (const std::string_view word : words) {
        options.instant = options.instant || word == "--instant";
        options.json = options.json || word == "--json";
        options.solar = options.solar || word == "--solar";
        options.format = options.format || word.substr(0, 9) == "--format=";
    }
    return options;
}

void check_instant_of_date(const std::vector<std::string_view>& positional, const Options& options,
                           const fuzz::Run& run) {
    const std::optional<std::int64_t> seconds = instant_line(run.out);
    fuzz::require(seconds.has_value(), "--instant prints seconds and the same instant in UTC", fuzz::shown(run.out));
    std::string date(positional[1]);
    // A named day (today, tomorrow, yesterday) is the clock's, which the line
    // does not tell; a lunisol month stands for its first day.
    if (!date.empty() && std::isalpha(static_cast<unsigned char>(date[0]))) return;
    const std::size_t digits_from = !date.empty() && date[0] == '-' ? 1 : 0;
    if (date.size() == digits_from + 7 && date[digits_from + 4] == '-') date += "-00";
    if (positional.size() == 3) date += " " + std::string(positional[2]);
    const std::string seconds_text = std::to_string(*seconds);
    std::vector<std::string_view> back = {positional[0], seconds_text};
    if (options.solar) back.push_back("--solar");
    const fuzz::Run printed = fuzz::run_program("lunisol", back);
    fuzz::require(printed.exit_code == 0, "the first instant of a date is placed", fuzz::shown(seconds_text));
    const bool with_time = date.find(' ') != std::string::npos;
    const std::string expected = with_time ? date + "\n" : date + " 00:0";
    fuzz::require(printed.out.substr(0, expected.size()) == expected &&
                      (with_time || (printed.out.size() == date.size() + 7 && printed.out[date.size() + 5] <= '3')),
                  "lunisol at the first instant of a date prints that date at its time, or 00:00 to 00:03",
                  fuzz::shown(date) + " gives " + fuzz::shown(printed.out));
}

const std::vector<fuzz::OptionRule> RULES = {
    {"--instant"}, {"--solar"}, {"--format", true}, {"--json"}, {"--help"}, {"--version"},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string_view> words = fuzz::split_words(data, size, 8);
    const bool no_color = size % 3 == 0;
    const fuzz::Run run = fuzz::run_program("lunisol", words, false, no_color);
    const std::vector<std::string_view> positional = fuzz::positional_words(words);
    const Options options = options_of(words);
    fuzz::PositionalOutcome shape;
    if (options.instant) {
        shape.missing = positional.size() < 2;
        if (positional.size() > 3) shape.extra = 3;
    } else {
        shape = fuzz::instant_positional(positional, 1);
    }
    if (no_color) fuzz::require(run.err.find('\x1b') == std::string::npos, "no escape under NO_COLOR", fuzz::shown(run.err));
    if (fuzz::names_place_or_zone(words)) return 0;
    if (!fuzz::check_command_line("lunisol", words, run, RULES, shape)) return 0;
    if (!options.instant && positional.size() == 2) {
        std::optional<double> longitude;
        bool placed = false;
        fuzz::hosted_library_call([&] {
            longitude = api::parse_decimal(positional[0]);
            placed = fuzz::within(longitude, 180) && lunisol::read_instant(positional[1], *longitude).ok();
        });
        if (placed) {
            fuzz::require(*run.exit_code == 0, "an instant read within the calendar's range is placed",
                          fuzz::shown(positional[1]));
        }
    }
    if (*run.exit_code != 0) return 0;
    std::optional<double> longitude;
    fuzz::hosted_library_call([&] { longitude = api::parse_decimal(positional[0]); });
    fuzz::require(fuzz::within(longitude, 180), "a run that succeeds has a longitude within 180 degrees",
                  fuzz::shown(positional[0]));
    if (options.json) {
        fuzz::require(fuzz::is_json_document(run.out), "--json prints one JSON document", fuzz::shown(run.out));
        fuzz::require(run.out.find('\x1b') == std::string::npos, "a JSON document holds no escape byte");
    } else if (options.instant) {
        check_instant_of_date(positional, options, run);
    } else if (options.format) {
        fuzz::require(run.out.back() == '\n', "a format prints one line", fuzz::shown(run.out));
    } else {
        fuzz::require(has_date_shape(run.out), "the output is one date line", fuzz::shown(run.out));
    }
    if (!options.instant && positional.size() == 2 && positional[1].substr(0, 1) == "@") {
        std::vector<std::string_view> plain = words;
        for (std::string_view& word : plain) {
            if (word == positional[1]) word.remove_prefix(1);
        }
        fuzz::require(fuzz::run_program("lunisol", plain).out == run.out, "@N gives what N gives",
                      fuzz::shown(positional[1]));
    }
    if (!options.instant && positional.size() == 3) {
        // The date and the time as one argument, in the place of the date.
        const std::string joined = std::string(positional[1]) + " " + std::string(positional[2]);
        std::vector<std::string_view> one;
        for (const std::string_view word : words) {
            if (word.data() == positional[1].data()) {
                one.push_back(joined);
            } else if (word.data() != positional[2].data()) {
                one.push_back(word);
            }
        }
        fuzz::require(fuzz::run_program("lunisol", one).out == run.out,
                      "a date and a time as two arguments are the instant of both as one", fuzz::shown(joined));
    }
    return 0;
}
