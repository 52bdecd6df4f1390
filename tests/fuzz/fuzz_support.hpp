// Shared by the fuzz targets: runs the system over the recording host and
// checks what every run must satisfy, whatever its input.
//
// A violated invariant prints what was expected and aborts, which libFuzzer
// reports as a finding and saves the input.
#pragma once

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "api/failure.hpp"
#include "api/host.hpp"
#include "api/memory.hpp"
#include "calendar/delta_time.hpp"
#include "support/recording_host.hpp"

namespace api = lunisol::api;
namespace calendar = lunisol::calendar;

namespace fuzz {

[[noreturn]] inline void fail(std::string_view what, std::string_view detail = {}) {
    std::fprintf(stderr, "\n== fuzz invariant violated: %.*s\n%.*s\n", static_cast<int>(what.size()), what.data(),
                 static_cast<int>(detail.size()), detail.data());
    std::abort();
}

inline void require(bool condition, std::string_view what, std::string_view detail = {}) {
    if (!condition) fail(what, detail);
}

// Non-printable bytes as \xNN, for the reports.
inline std::string shown(std::string_view bytes) {
    static constexpr char HEX[] = "0123456789abcdef";
    std::string text = "\"";
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u < 0x7f && c != '\\' && c != '"') {
            text.push_back(c);
        } else {
            text += "\\x";
            text.push_back(HEX[u >> 4]);
            text.push_back(HEX[u & 15]);
        }
    }
    return text + "\"";
}

struct Run {
    std::optional<std::int64_t> exit_code;  // absent when the operation returned
    std::string out;
    std::string err;
};

// One line of printable ASCII and its line end, at the front of `text`;
// absent when the text does not begin with one.
inline std::optional<std::string_view> printable_line(std::string_view text) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos || end == 0) return std::nullopt;
    for (const char c : text.substr(0, end)) {
        if (c < 0x20 || c > 0x7e) return std::nullopt;
    }
    return text.substr(0, end + 1);
}

// Whether the line is a program's word on an option it ignores,
// "<program>: unknown option <argument> ignored".
inline bool is_unknown_option_line(std::string_view line) {
    const std::size_t colon = line.find(": unknown option ");
    return colon != std::string_view::npos && colon > 0 && line.size() > 9 &&
           line.substr(line.size() - 9) == " ignored\n";
}

// The lines on the options ignored at the start of standard error, counted
// and taken off.
inline std::size_t unknown_option_lines(std::string_view& err) {
    std::size_t count = 0;
    while (const std::optional<std::string_view> line = printable_line(err)) {
        if (!is_unknown_option_line(*line)) break;
        err.remove_prefix(line->size());
        ++count;
    }
    return count;
}

// Whether the line is one of a program's warnings, which go before what it
// prints: how a bare number was read ("<program>: 13.4 is read as 13
// seconds after 1970 (...); ...; @13.4 means these seconds"), or an option
// that changes nothing on the line.
inline bool is_warning_line(std::string_view line) {
    const bool misread = line.find(" is read as ") != std::string_view::npos &&
                         line.size() > 21 && line.substr(line.size() - 21) == " means these seconds\n";
    return misread || line.find(": --precise changes nothing without --ephem: ") != std::string_view::npos;
}

// The warnings that follow the lines on the options ignored, taken off.
inline void warning_lines(std::string_view& err) {
    while (const std::optional<std::string_view> line = printable_line(err)) {
        if (!is_warning_line(*line)) break;
        err.remove_prefix(line->size());
    }
}

// The report on standard error must be the one of the exit code, after the
// lines on the options ignored and the warnings:
//   0    nothing more;
//   130  the fatal-error report, its fixed first line and a line of the
//        reason; or the usage line, alone or after a line that names the
//        argument refused;
//   200  the allocation report.
// The first lines of the reports lose their escapes under NO_COLOR.
inline void check_report(const Run& run) {
    const std::string context = "exit " + std::to_string(*run.exit_code) + ", stderr " + shown(run.err);
    std::string_view err = run.err;
    unknown_option_lines(err);
    warning_lines(err);
    const auto lines = [](std::string_view text) {
        std::size_t count = 0;
        while (const std::optional<std::string_view> line = printable_line(text)) {
            text.remove_prefix(line->size());
            ++count;
        }
        return text.empty() ? count : 0;
    };
    const auto after_first_line = [&](std::string_view coloured, std::string_view plain) -> std::optional<std::string_view> {
        for (const std::string_view first : {coloured, plain}) {
            if (err.substr(0, first.size()) == first) return err.substr(first.size());
        }
        return std::nullopt;
    };
    switch (*run.exit_code) {
        case 0:
            require(err.empty(), "exit 0 writes nothing to standard error but the options ignored", context);
            break;
        case api::FATAL_ERROR_EXIT_CODE: {
            if (const std::optional<std::string_view> reason =
                    after_first_line(api::FATAL_ERROR_TEXT, api::PLAIN_FATAL_ERROR_TEXT)) {
                require(lines(*reason) == 1, "the fatal-error report gives its reason in one line", context);
                break;
            }
            const std::size_t usage = err.find("Usage: ");
            require(usage != std::string_view::npos && lines(err) == (usage == 0 ? 1u : 2u) &&
                        (usage == 0 || err.substr(0, usage).find(": ") != std::string_view::npos),
                    "exit 130 comes with the fatal-error report or a usage line, after the argument it names",
                    context);
            break;
        }
        case api::ALLOCATION_FAILURE_EXIT_CODE:
            require(after_first_line(api::ALLOCATION_FAILURE_TEXT, api::PLAIN_ALLOCATION_FAILURE_TEXT) ==
                        std::optional<std::string_view>(""),
                    "exit 200 comes with exactly the allocation report", context);
            break;
        default:
            fail("exit code is one of 0, 130, 200", context);
    }
}

// Runs `operation` over a fresh recording host, which answers that standard
// output is a terminal or not, and that NO_COLOR is set or not, as told.
// Every block the system got from the host must be back when it is done, by
// return or by exit.
template <typename Operation>
Run hosted(Operation&& operation, bool stdout_terminal = false, bool no_color = false) {
    test_support::reset_host_record();
    test_support::host_record().stdout_terminal = stdout_terminal;
    if (no_color) test_support::host_record().environment["NO_COLOR"] = "1";
    Run run;
    try {
        operation();
    } catch (const test_support::HostExit& exit) {
        run.exit_code = exit.code;
    }
    const test_support::HostRecord& record = test_support::host_record();
    run.out = record.out;
    run.err = record.err;
    require(record.live_blocks == 0, "every host block is released",
            std::to_string(record.live_blocks) + " left");
    if (run.exit_code) check_report(run);
    return run;
}

// A library operation either returns or ends in one of the two failure
// reports, and never writes to standard output.
template <typename Operation>
Run hosted_library_call(Operation&& operation) {
    Run run = hosted(operation);
    require(!run.exit_code || *run.exit_code != 0, "a library call never exits with 0");
    require(run.out.empty(), "a library call writes nothing to standard output", shown(run.out));
    if (!run.exit_code) require(run.err.empty(), "a returning library call writes nothing to standard error");
    return run;
}

// The programs' own reading of their arguments, which is a library call but
// for the warnings it writes, as the programs do, on how a number was read.
template <typename Operation>
Run hosted_argument_reading(Operation&& operation) {
    Run run = hosted(operation);
    require(!run.exit_code || *run.exit_code != 0, "an argument's reading never exits with 0");
    require(run.out.empty(), "an argument's reading writes nothing to standard output", shown(run.out));
    if (!run.exit_code) {
        std::string_view err = run.err;
        warning_lines(err);
        require(err.empty(), "a returning argument's reading writes nothing to standard error but its warnings",
                shown(run.err));
    }
    return run;
}

// A program's main operation over the recording host, with argument 0 the
// program's name. It must end by an exit; the report is checked.
inline Run run_program(std::string_view name, const std::vector<std::string_view>& words,
                       bool stdout_terminal = false, bool no_color = false) {
    std::vector<api::HostArgument> arguments;
    arguments.push_back({reinterpret_cast<std::uintptr_t>(name.data()), name.size()});
    for (const std::string_view word : words) {
        arguments.push_back({reinterpret_cast<std::uintptr_t>(word.data()), word.size()});
    }
    Run run = hosted([&] { program_main(arguments.data(), arguments.size()); }, stdout_terminal, no_color);
    if (run.exit_code && *run.exit_code != 0) {
        require(run.out.empty(), "a failed run writes nothing to standard output", shown(run.out));
    }
    // The end of the fatal report's first line, with or without its escapes.
    constexpr std::string_view FIRST_LINE_END = "An exception occured\n";
    const std::size_t first_line_end = run.err.find(FIRST_LINE_END);
    if (run.exit_code == api::FATAL_ERROR_EXIT_CODE && first_line_end != std::string::npos) {
        require(run.err.substr(first_line_end + FIRST_LINE_END.size(), name.size() + 2) == std::string(name) + ": ",
                "the fatal report's reason follows the program's name", shown(run.err));
    }
    return run;
}

// The command-line conventions of the programs: every word that begins
// with "--" is an option (a lone "--" is passed over), and the first of
// --help and --version on the line is answered whatever else it holds.
inline bool is_option(std::string_view word) { return word.size() >= 2 && word.substr(0, 2) == "--"; }

inline std::vector<std::string_view> positional_words(const std::vector<std::string_view>& words) {
    std::vector<std::string_view> positional;
    for (const std::string_view word : words) {
        if (!is_option(word)) positional.push_back(word);
    }
    return positional;
}

// Whether the line names a place of the time-zone database (a word that
// begins with a letter and is no number where the first coordinate stands,
// or --place) or a zone (--tz): such a line reads the system's database, and
// of its run only what every run keeps is checked (check_report).
inline bool names_place_or_zone(const std::vector<std::string_view>& words) {
    for (const std::string_view word : words) {
        for (const std::string_view option : {std::string_view("--place"), std::string_view("--tz")}) {
            if (word.substr(0, option.size()) == option && (word.size() == option.size() || word[option.size()] == '=')) {
                return true;
            }
        }
    }
    const std::vector<std::string_view> positional = positional_words(words);
    if (positional.empty() || positional[0].empty()) return false;
    const char first = positional[0][0];
    const bool letter = (first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z');
    std::optional<double> number;
    hosted_library_call([&] { number = api::parse_decimal(positional[0]); });
    return letter && !number;
}

// An option of a program's table: a flag, or an option that takes a value,
// any value that is not empty or one of `values`.
struct OptionRule {
    std::string_view name;
    bool takes_value = false;
    std::vector<std::string_view> values = {};
};

// What the options of a line come to by a program's rules: how many it does
// not know, and whether one refuses its argument (a flag given a value, an
// option without its value, a value it does not take).
struct OptionsOutcome {
    std::size_t unknown = 0;
    bool refused = false;
};

inline OptionsOutcome options_outcome(const std::vector<std::string_view>& words, const std::vector<OptionRule>& rules) {
    OptionsOutcome outcome;
    for (const std::string_view word : words) {
        if (!is_option(word) || word == "--") continue;
        const OptionRule* rule = nullptr;
        for (const OptionRule& candidate : rules) {
            if (word.substr(0, candidate.name.size()) == candidate.name &&
                (word.size() == candidate.name.size() || word[candidate.name.size()] == '=')) {
                rule = &candidate;
            }
        }
        if (rule == nullptr) {
            ++outcome.unknown;
            continue;
        }
        const std::string_view value = word.size() > rule->name.size() ? word.substr(rule->name.size() + 1) : "";
        const bool taken = rule->takes_value ? !value.empty() && (rule->values.empty() ||
                                                                  std::find(rule->values.begin(), rule->values.end(),
                                                                            value) != rule->values.end())
                                             : word.size() == rule->name.size();
        outcome.refused = outcome.refused || !taken;
    }
    return outcome;
}

// What the positional arguments of a line come to: the run as asked, the
// usage for a missing one, or the usage that names the positional argument
// at `extra`, the first one too many.
struct PositionalOutcome {
    bool missing = false;
    std::optional<std::size_t> extra;
};

// "2027-01-07" and "12:00...", which two arguments make one instant of.
inline bool date_and_time(std::string_view date, std::string_view time) {
    const auto digits = [](std::string_view text, std::initializer_list<std::size_t> places) {
        for (const std::size_t at : places) {
            if (at >= text.size() || text[at] < '0' || text[at] > '9') return false;
        }
        return true;
    };
    return date.size() == 10 && digits(date, {0, 1, 2, 3, 5, 6, 8, 9}) && date[4] == '-' && date[7] == '-' &&
           time.size() >= 5 && digits(time, {0, 1, 3, 4}) && time[2] == ':';
}

// The positional arguments of a program whose instant, if any, stands at
// `instant_at`: one argument, or a date and a time as two.
inline PositionalOutcome instant_positional(const std::vector<std::string_view>& positional, std::size_t instant_at) {
    PositionalOutcome outcome;
    if (positional.size() < instant_at) {
        outcome.missing = true;
        return outcome;
    }
    std::size_t used = positional.size() > instant_at ? instant_at + 1 : instant_at;
    if (positional.size() > used && date_and_time(positional[instant_at], positional[used])) ++used;
    if (positional.size() > used) outcome.extra = used;
    return outcome;
}

inline std::string usage_of(std::string_view name);

// Checks what the command line of every program promises and says whether
// the run is one the target checks further: false when the line asked for
// the help, the version or the usage, which this checks whole. A line that
// asks for neither writes one line on standard error for each option the
// program does not know, before anything else there; an option that refuses
// its argument, a missing argument and one too many end in the usage (after
// a line that names the option or the argument), exit 130, nothing written
// to standard output.
inline bool check_command_line(std::string_view name, const std::vector<std::string_view>& words, const Run& run,
                               const std::vector<OptionRule>& rules, const PositionalOutcome& positional);


// Whether a line asking for --help or --version got the same answer as that
// option alone, on standard output with exit 0. False when it asks neither.
inline bool answered_help_or_version(std::string_view name, const std::vector<std::string_view>& words,
                                     const Run& run) {
    for (const std::string_view word : words) {
        if (word == "--help" || word == "--version") {
            const Run alone = run_program(name, {word});
            require(word == "--version" || alone.out.substr(0, 7) == "Usage: ", "--help begins with the usage",
                    shown(alone.out));
            require(run.exit_code == 0 && run.out == alone.out && run.err.empty(),
                    "--help and --version answer whatever else the line holds", shown(run.out));
            return true;
        }
    }
    return false;
}

// The usage, the first line of the help.
inline std::string usage_of(std::string_view name) {
    const Run help = run_program(name, {"--help"});
    return help.out.substr(0, help.out.find('\n') + 1);
}

inline bool check_command_line(std::string_view name, const std::vector<std::string_view>& words, const Run& run,
                               const std::vector<OptionRule>& rules, const PositionalOutcome& positional) {
    require(run.exit_code.has_value(), "the program ends by an exit");
    if (answered_help_or_version(name, words, run)) return false;
    const OptionsOutcome options = options_outcome(words, rules);
    std::string_view err = run.err;
    require(unknown_option_lines(err) == options.unknown, "one line for each option the program does not know",
            shown(run.err));
    warning_lines(err);
    const std::string usage = usage_of(name);
    const std::string context = shown(run.err);
    if (options.refused || positional.missing || positional.extra) {
        require(run.exit_code == api::FATAL_ERROR_EXIT_CODE && run.out.empty(),
                "a line the program refuses is exit 130 with nothing written", context);
    }
    if (options.refused) {
        require(err.substr(0, name.size() + 2) == std::string(name) + ": " &&
                    err.size() > usage.size() && err.substr(err.size() - usage.size()) == usage,
                "an option that refuses its argument is the usage after a line that names it", context);
        return false;
    }
    if (positional.missing) {
        require(err == usage, "a missing argument is the usage alone", context);
        return false;
    }
    if (positional.extra) {
        const std::vector<std::string_view> arguments = positional_words(words);
        const std::string start = std::string(name) + ": unexpected argument \"";
        require(err.substr(0, start.size()) == start && err.size() > usage.size() &&
                    err.substr(err.size() - usage.size()) == usage,
                "an argument too many is the usage after a line that names it", context);
        // The argument is named as it was given, unless it needs escapes.
        const std::string_view extra = arguments[*positional.extra];
        const bool plain = extra.size() <= 40 && std::all_of(extra.begin(), extra.end(), [](char c) {
                               return c >= 0x20 && c <= 0x7e && c != '"' && c != '\\';
                           });
        if (plain) {
            // lunical goes on to say why where the line looks like lunigrid's.
            const std::string_view named = err.substr(start.size(), extra.size() + 2);
            require(named == std::string(extra) + "\"\n" || named == std::string(extra) + "\":",
                    "the line names the first argument too many", context);
        }
        return false;
    }
    require(err.substr(0, 7) != "Usage: " && err.find("\nUsage: ") == std::string_view::npos,
            "the usage only for a line the program refuses", context);
    return true;
}

// A coordinate that names a place: a number, finite and within the limit.
inline bool within(const std::optional<double>& degrees, double limit) {
    return degrees && *degrees >= -limit && *degrees <= limit;
}

// An input of the form "<timestamp> <longitude>\n<rest>": the instant and
// the place, the header text for messages, and the rest. Absent for any other
// input.
struct PlacedInput {
    calendar::Timestamp timestamp;
    double longitude;
    std::string_view longitude_text;
    std::string_view rest;
};

inline std::optional<PlacedInput> placed_input(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t line_end = input.find('\n');
    if (line_end == std::string_view::npos) return std::nullopt;
    const std::string_view header = input.substr(0, line_end);
    PlacedInput placed{0, 0, {}, input.substr(line_end + 1)};
    const char* const end = header.data() + header.size();
    const auto [after_time, time_error] = std::from_chars(header.data(), end, placed.timestamp);
    if (time_error != std::errc{} || after_time == end || *after_time != ' ') return std::nullopt;
    const auto [after_longitude, longitude_error] = std::from_chars(after_time + 1, end, placed.longitude);
    if (longitude_error != std::errc{} || after_longitude != end) return std::nullopt;
    placed.longitude_text = std::string_view(after_time + 1, static_cast<std::size_t>(end - (after_time + 1)));
    return placed;
}

// The arguments of a command line written as NUL-separated words (no real
// argument holds a NUL). At most `limit` words; an input with more is
// cut there.
inline std::vector<std::string_view> split_words(const std::uint8_t* data, std::size_t size, std::size_t limit) {
    std::vector<std::string_view> words;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (text.empty()) return words;
    std::size_t from = 0;
    while (words.size() < limit) {
        const std::size_t end = text.find('\0', from);
        words.push_back(text.substr(from, end == std::string_view::npos ? std::string_view::npos : end - from));
        if (end == std::string_view::npos) break;
        from = end + 1;
    }
    return words;
}

}  // namespace fuzz
