// The command-line conventions the programs share: options anywhere on the
// line, read through one table per program; --help and --version; the usage
// for a line that lacks an argument; and the coordinates of a place.
//
// Every argument that begins with "--" is an option (a number never does).
// An option of the table is a flag ("--solar") or takes a value
// ("--color=never"); any other option, a flag given a value, and a value the
// option does not know are ignored without a word. Giving an option twice
// changes nothing, or the last value counts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <string_view>

#include "api/failure.hpp"
#include "api/host.hpp"
#include "api/memory.hpp"
#include "api/output.hpp"
#include "lunisol/lunisol.hpp"

namespace lunisol::cli {

using api::exit_process;
using api::HostArgument;
using api::make_text;
using api::Text;
using api::Vector;
using api::write_output;

// What the line asks of the program besides its normal run: the first of
// --help and --version on the line is the one answered.
enum class Request : std::uint8_t { Run, Help, Version };

// One option of a program's table. `apply` takes the value (empty for a
// flag) into the settings, which it leaves as they are for a value it does
// not know.
template <typename Settings>
struct Option {
    std::string_view name;        // "--color"
    std::string_view value_name;  // "WHEN", written --color=WHEN; empty for a flag
    std::string_view help;        // its line in the --help text
    void (*apply)(Settings& settings, std::string_view value);
};

// The texts a program shows of itself.
struct ProgramTexts {
    std::string_view usage;    // "Usage: ...\n"
    std::string_view about;    // the lines that follow the usage in the help
    std::string_view version;  // "<program> <version>\n"
};

bool is_option(std::string_view argument);

// The value that `argument` gives the option `name`: the empty text for a
// flag given alone, the text after "=" for an option that takes a value.
// Absent when the argument is not this option.
std::optional<std::string_view> option_value(std::string_view argument, std::string_view name, bool takes_value);

// The help's line for one option: two blanks, the option as written, blanks
// up to `column` (counted from the line's start; one at least), the help
// text, a line end.
void append_help_line(Text& text, std::string_view name, std::string_view value_name, std::string_view help,
                      std::size_t column);

// Sets the request unless the line has already made one.
inline void ask(Request& request, Request wanted) {
    if (request == Request::Run) {
        request = wanted;
    }
}

// The two options every program has; Settings holds a `Request request`.
template <typename Settings>
constexpr Option<Settings> help_option() {
    return {"--help", "", "print this help and exit", [](Settings& settings, std::string_view) {
                ask(settings.request, Request::Help);
            }};
}
template <typename Settings>
constexpr Option<Settings> version_option() {
    return {"--version", "", "print the version and exit", [](Settings& settings, std::string_view) {
                ask(settings.request, Request::Version);
            }};
}

// Reads the whole line, the program's name included: every option is taken
// off it and applied in the order given, and the other arguments are given
// back in order, as the positional ones (the program's name first).
template <typename Settings, std::size_t N>
Vector<std::string_view> read_command_line(const HostArgument* arguments, std::uint64_t count,
                                           const Option<Settings> (&table)[N], Settings& settings) {
    Vector<std::string_view> positional;
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::string_view argument = argument_text(arguments[i]);
        if (!is_option(argument)) {
            positional.push_back(argument);
            continue;
        }
        for (const Option<Settings>& option : table) {
            if (const auto value = option_value(argument, option.name, !option.value_name.empty())) {
                option.apply(settings, *value);
                break;
            }
        }
    }
    return positional;
}

// The usage, the lines about the program, an empty line, and one line for
// each option of the table, in one write to standard output.
template <typename Settings, std::size_t N>
void write_help(const ProgramTexts& texts, const Option<Settings> (&table)[N]) {
    // The help texts line up two blanks after the longest option.
    std::size_t widest = 0;
    for (const Option<Settings>& option : table) {
        const std::size_t width = option.name.size() + (option.value_name.empty() ? 0 : 1 + option.value_name.size());
        widest = width > widest ? width : widest;
    }
    Text text = make_text(texts.usage);
    text.append(texts.about);
    text.push_back('\n');
    for (const Option<Settings>& option : table) {
        append_help_line(text, option.name, option.value_name, option.help, 2 + widest + 2);
    }
    write_output(text);
}

// Answers --help or --version and ends the program with 0, when the line
// asked for one; returns otherwise.
template <typename Settings, std::size_t N>
void answer_request(Request request, const ProgramTexts& texts, const Option<Settings> (&table)[N]) {
    if (request == Request::Help) {
        write_help(texts, table);
        exit_process(0);
    }
    if (request == Request::Version) {
        write_output(texts.version);
        exit_process(0);
    }
}

// A line without the arguments it needs: the usage on standard error, and
// the exit code of a fatal error; standard output stays empty.
[[noreturn]] void fail_with_usage(const ProgramTexts& texts);

// The value of a checked call of the calendar, or the fatal error with the
// call's reason.
template <typename T>
T value_or_fatal(Result<T> result) {
    if (!result) api::on_fatal_error(result.error().reason);
    return std::move(result).value();
}

// A latitude in degrees north, finite and within [-90, 90]; any other text
// is the fatal error.
double parse_latitude_or_fatal(std::string_view text);

// A longitude in degrees east, finite and within [-180, 180]; any other text
// is the fatal error.
double parse_longitude_or_fatal(std::string_view text);

}  // namespace lunisol::cli
