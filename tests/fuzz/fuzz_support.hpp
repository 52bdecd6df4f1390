// Shared by the fuzz targets: runs the system over the recording host and
// checks what every run must satisfy, whatever its input.
//
// A violated invariant prints what was expected and aborts, which libFuzzer
// reports as a finding and saves the input.
#pragma once

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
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

// The report on standard error must be the one of the exit code, after the
// lines on the options ignored:
//   0    nothing more;
//   130  the fatal-error report, its fixed first line and a line of the
//        reason; or the usage line, alone or after a line that names the
//        argument refused;
//   200  the allocation report.
// The first lines of the reports lose their escapes under NO_COLOR.
inline void check_report(const Run& run) {
    const std::string context = "exit " + std::to_string(*run.exit_code) + ", stderr " + shown(run.err);
    std::string_view err = run.err;
    while (const std::optional<std::string_view> line = printable_line(err)) {
        if (!is_unknown_option_line(*line)) break;
        err.remove_prefix(line->size());
    }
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
// output is a terminal or not as told. Every block the system got from the
// host must be back when it is done, by return or by exit.
template <typename Operation>
Run hosted(Operation&& operation, bool stdout_terminal = false) {
    test_support::reset_host_record();
    test_support::host_record().stdout_terminal = stdout_terminal;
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

// A program's main operation over the recording host, with argument 0 the
// program's name. It must end by an exit; the report is checked.
inline Run run_program(std::string_view name, const std::vector<std::string_view>& words,
                       bool stdout_terminal = false) {
    std::vector<api::HostArgument> arguments;
    arguments.push_back({reinterpret_cast<std::uintptr_t>(name.data()), name.size()});
    for (const std::string_view word : words) {
        arguments.push_back({reinterpret_cast<std::uintptr_t>(word.data()), word.size()});
    }
    return hosted([&] { program_main(arguments.data(), arguments.size()); }, stdout_terminal);
}

// The command-line conventions of both programs: every word that begins
// with "--" is an option, and the first of --help and --version on the line
// is answered whatever else it holds.
inline bool is_option(std::string_view word) { return word.size() >= 2 && word.substr(0, 2) == "--"; }

inline std::vector<std::string_view> positional_words(const std::vector<std::string_view>& words) {
    std::vector<std::string_view> positional;
    for (const std::string_view word : words) {
        if (!is_option(word)) positional.push_back(word);
    }
    return positional;
}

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

// A line without the arguments it needs ends with exit 130 and the usage,
// the first line of the help, on standard error alone.
inline void require_usage_failure(std::string_view name, const Run& run) {
    const Run help = run_program(name, {"--help"});
    const std::string usage = help.out.substr(0, help.out.find('\n') + 1);
    require(run.exit_code == api::FATAL_ERROR_EXIT_CODE && run.out.empty() && run.err == usage,
            "a missing argument is the usage on standard error and exit 130", shown(run.err));
}

// A coordinate that names a place: a number, finite and within the limit.
inline bool within(const std::optional<double>& degrees, double limit) {
    return degrees && *degrees >= -limit && *degrees <= limit;
}

// The arguments of a command line written as NUL-separated words (no real
// argument holds a NUL). At most `limit` words; an input with more is
// cut there.
// A text of the system's, copied out of the host's memory.
inline std::string as_string(const api::Text& text) { return std::string(text.data(), text.size()); }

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
