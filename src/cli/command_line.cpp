/*
 * Tells options from other arguments, words the reasons for refusing one, and ends the program
 * with the usage when the line cannot be run. The header's read_command_line drives most of it: it
 * sorts the arguments with is_option, matches them with names_option, and keeps the first refusal
 * until the whole line is read. A refusal is a bare reason, without the program's name or a line
 * end, because fail_with_usage adds both.
 */
#include "cli/command_line.hpp"

#include "api/failure.hpp"
#include "api/shown.hpp"

namespace lunisol::cli {

bool is_option(std::string_view argument) { return argument.size() >= 2 && argument.substr(0, 2) == "--"; }

// The character after the name decides, so "--formatted" does not match "--format". The size is
// compared first, which keeps the index inside the argument.
bool names_option(std::string_view argument, std::string_view name) {
    return argument.substr(0, name.size()) == name && (argument.size() == name.size() || argument[name.size()] == '=');
}

Text takes_no_value(std::string_view name) {
    Text text = make_text("option ");
    text.append(name);
    text.append(" takes no value");
    return text;
}

Text needs_value(std::string_view name, std::string_view value_name) {
    Text text = make_text("option ");
    text.append(name);
    text.append(" needs a value: ");
    text.append(name);
    text.push_back('=');
    text.append(value_name);
    return text;
}

Text refused_value(std::string_view name, std::string_view value, std::string_view values) {
    Text text = make_text("invalid value ");
    api::append_quoted(text, value);
    text.append(" for ");
    text.append(name);
    text.append(": ");
    text.append(values);
    return text;
}

void append_unknown_option(Text& out, const ProgramTexts& texts, std::string_view argument) {
    out.append(texts.name);
    out.append(": unknown option ");
    api::append_shown(out, argument);
    out.append(" ignored\n");
}

void append_help_line(Text& text, std::string_view name, std::string_view value_name, std::string_view help,
                      std::size_t column) {
    const std::size_t line_start = text.size();
    text.append("  ");
    text.append(name);
    if (!value_name.empty()) {
        text.push_back('=');
        text.append(value_name);
    }
    const std::size_t written = text.size() - line_start;
    // With column 19, "  --solar" has written 9 characters and gets 10 blanks. The comparison
    // comes first because the sizes are unsigned and the difference would wrap for an entry longer
    // than the column.
    text.append(column > written ? column - written : 1, ' ');
    text.append(help);
    text.push_back('\n');
}

void fail_with_usage(const ProgramTexts& texts) {
    // Like the failure reports, the usage here is the last word: a write that
    // fails changes nothing.
    api::host_write(api::STDERR_HANDLE, texts.usage.data(), texts.usage.size());
    exit_process(api::FATAL_ERROR_EXIT_CODE);
}

void fail_with_usage(const ProgramTexts& texts, std::string_view reason) {
    Text text = make_text(texts.name);
    text.append(": ");
    text.append(reason);
    text.push_back('\n');
    text.append(texts.usage);
    api::host_write(api::STDERR_HANDLE, text.data(), text.size());
    exit_process(api::FATAL_ERROR_EXIT_CODE, reason);
}

void refuse_extra_arguments(const ProgramTexts& texts, const Vector<std::string_view>& positional,
                            std::size_t most) {
    // `most` is a count and so also the index of the first surplus argument: with most = 2,
    // positional[2] is named. A line within the limit returns normally.
    if (positional.size() <= most) return;
    Text reason = make_text("unexpected argument ");
    api::append_quoted(reason, positional[most]);
    fail_with_usage(texts, reason);
}

double parse_latitude_or_fatal(std::string_view text) { return value_or_fatal(read_latitude(text)); }

double parse_longitude_or_fatal(std::string_view text) { return value_or_fatal(read_longitude(text)); }

}  // namespace lunisol::cli
