// The command-line conventions the programs share: options anywhere on the
// line, read through one table per program; --help and --version; the usage
// for a line that lacks an argument or holds one too many; and the lines on
// standard error that say what was wrong.
//
// Every argument that begins with "--" is an option (a number never does),
// but for a lone "--", which is passed over. An option of the table is a
// flag ("--solar") or takes a value ("--color=never"), which some also take
// as the argument after them ("--tz Europe/Berlin"). A flag given a value,
// an option that takes a value given none or an empty one, and a value the
// option does not take end the program with the usage, after a line that
// names the option. An option the table does not hold is ignored, with a
// line on standard error that says so. Giving an option twice changes
// nothing, or the last value counts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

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

// One option of a program's table.
template <typename Settings>
struct Option {
    std::string_view name;        // "--color"
    std::string_view value_name;  // "WHEN", written --color=WHEN; empty for a flag
    std::string_view help;        // its line in the --help text
    // Takes the value (empty for a flag) into the settings; false for a
    // value the option does not take, which leaves the settings as they are.
    bool (*apply)(Settings& settings, std::string_view value);
    // The values it takes, for the line that refuses another ("always,
    // never or auto").
    std::string_view values = {};
    // Whether the value may also stand as the next argument ("--tz
    // Europe/Berlin" as well as "--tz=Europe/Berlin"), when that argument is
    // not an option itself.
    bool value_may_follow = false;
};

// The texts a program shows of itself.
struct ProgramTexts {
    std::string_view name;     // "lunisol", which begins its lines on standard error
    std::string_view usage;    // "Usage: ...\n"
    std::string_view about;    // the lines that follow the usage in the help
    std::string_view version;  // "<program> <version>\n"
};

bool is_option(std::string_view argument);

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

// The `apply` of a flag that sets a member of the settings.
template <typename Settings, bool Settings::*flag>
bool set_flag(Settings& settings, std::string_view /*value*/) {
    settings.*flag = true;
    return true;
}

// The `apply` of an option whose value is kept as given, in a member of the
// settings.
template <typename Settings, std::optional<std::string_view> Settings::*text>
bool set_text(Settings& settings, std::string_view value) {
    settings.*text = value;
    return true;
}

// The two options every program has; Settings holds a `Request request`.
template <typename Settings>
constexpr Option<Settings> help_option() {
    return {"--help", "", "print this help and exit", [](Settings& settings, std::string_view) {
                ask(settings.request, Request::Help);
                return true;
            }};
}
template <typename Settings>
constexpr Option<Settings> version_option() {
    return {"--version", "", "print the version and exit", [](Settings& settings, std::string_view) {
                ask(settings.request, Request::Version);
                return true;
            }};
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

// A line without the arguments it needs: the usage on standard error, and
// the exit code of a fatal error; standard output stays empty.
[[noreturn]] void fail_with_usage(const ProgramTexts& texts);

// The same after the line "<program>: <reason>", for an argument that does
// not belong on the line.
[[noreturn]] void fail_with_usage(const ProgramTexts& texts, std::string_view reason);

// Appends "<program>: unknown option <argument> ignored" and a line end.
void append_unknown_option(Text& out, const ProgramTexts& texts, std::string_view argument);

// Whether the argument is the option `name`, alone or with "=" and a value.
bool names_option(std::string_view argument, std::string_view name);

// Why an option refuses its argument: "option --solar takes no value",
// "option --color needs a value: --color=WHEN", "invalid value \"nevr\" for
// --color: always, never or auto".
Text takes_no_value(std::string_view name);
Text needs_value(std::string_view name, std::string_view value_name);
Text refused_value(std::string_view name, std::string_view value, std::string_view values);

// Applies the argument, which names the option, to the settings; gives why
// the option refuses it, empty when it takes it.
template <typename Settings>
Text apply_option(const Option<Settings>& option, std::string_view argument, Settings& settings) {
    if (option.value_name.empty()) {
        if (argument.size() != option.name.size()) return takes_no_value(option.name);
        option.apply(settings, {});
        return {};
    }
    // "--color", or "--color=" and the value.
    const std::string_view value =
        argument.size() > option.name.size() ? argument.substr(option.name.size() + 1) : std::string_view();
    if (value.empty()) return needs_value(option.name, option.value_name);
    if (!option.apply(settings, value)) return refused_value(option.name, value, option.values);
    return {};
}

// Applies a value that followed the option as an argument of its own.
template <typename Settings>
Text apply_following_value(const Option<Settings>& option, std::string_view value, Settings& settings) {
    if (value.empty()) return needs_value(option.name, option.value_name);
    if (!option.apply(settings, value)) return refused_value(option.name, value, option.values);
    return {};
}

// Reads the whole line, the program's name included, and gives back the
// positional arguments in order (the program's name first). It first makes
// the program's name the one of its failure reports. Then every option is
// taken off the line and applied in the order given; the line's request of
// --help or --version is answered whatever else the line holds; an option
// the table does not hold gets its line on standard error; and the first
// option that refuses its argument ends the program with the usage.
template <typename Settings, std::size_t N>
Vector<std::string_view> read_command_line(const ProgramTexts& texts, const HostArgument* arguments,
                                           std::uint64_t count, const Option<Settings> (&table)[N],
                                           Settings& settings) {
    api::name_failure_reports(texts.name);
    api::keep_failure_report_colour(false);
    Vector<std::string_view> positional;
    Text unknown;
    Text refused;
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::string_view argument = argument_text(arguments[i]);
        if (!is_option(argument)) {
            positional.push_back(argument);
            continue;
        }
        if (argument == "--") continue;
        bool known = false;
        for (const Option<Settings>& option : table) {
            if (!names_option(argument, option.name)) continue;
            known = true;
            const bool value_follows = option.value_may_follow && argument == option.name && i + 1 < count &&
                                       !is_option(argument_text(arguments[i + 1]));
            Text why = value_follows ? apply_following_value(option, argument_text(arguments[++i]), settings)
                                     : apply_option(option, argument, settings);
            if (refused.empty()) refused = std::move(why);
            break;
        }
        if (!known) append_unknown_option(unknown, texts, argument);
    }
    if (settings.request == Request::Help) {
        write_help(texts, table);
        exit_process(0);
    }
    if (settings.request == Request::Version) {
        write_output(texts.version);
        exit_process(0);
    }
    // Like the failure reports, these lines are a last word: a write that
    // fails changes nothing.
    if (!unknown.empty()) api::host_write(api::STDERR_HANDLE, unknown.data(), unknown.size());
    if (!refused.empty()) fail_with_usage(texts, refused);
    return positional;
}

// The usage, after "<program>: unexpected argument "X"", when the line holds
// more positional arguments than `most` (the program's name counted).
void refuse_extra_arguments(const ProgramTexts& texts, const Vector<std::string_view>& positional,
                            std::size_t most);

// The value of a checked call of the calendar, or the fatal error with the
// call's reason.
template <typename T>
T value_or_fatal(Result<T> result) {
    if (!result) api::on_fatal_error(result.error().reason);
    return std::move(result).value();
}

// A latitude in degrees north, finite and within [-90, 90], and a longitude
// in degrees east, finite and within [-180, 180], as read_latitude and
// read_longitude read them; any other text is the fatal error with their
// reason.
double parse_latitude_or_fatal(std::string_view text);
double parse_longitude_or_fatal(std::string_view text);

}  // namespace lunisol::cli
