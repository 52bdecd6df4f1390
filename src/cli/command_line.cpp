#include "cli/command_line.hpp"

#include <cmath>

#include "api/failure.hpp"
#include "api/number.hpp"

namespace lunisol::cli {

bool is_option(std::string_view argument) { return argument.size() >= 2 && argument.substr(0, 2) == "--"; }

std::optional<std::string_view> option_value(std::string_view argument, std::string_view name, bool takes_value) {
    if (!takes_value) {
        return argument == name ? std::optional<std::string_view>(std::string_view()) : std::nullopt;
    }
    if (argument.size() <= name.size() || argument.substr(0, name.size()) != name || argument[name.size()] != '=') {
        return std::nullopt;
    }
    return argument.substr(name.size() + 1);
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

namespace {

double parse_degrees_or_fatal(std::string_view text, double limit, std::string_view not_a_number,
                              std::string_view not_a_place) {
    const double degrees = api::parse_decimal_or_fatal(text, not_a_number);
    if (!std::isfinite(degrees) || degrees < -limit || degrees > limit) {
        api::on_fatal_error(not_a_place);
    }
    return degrees;
}

}  // namespace

double parse_latitude_or_fatal(std::string_view text) {
    return parse_degrees_or_fatal(text, 90, "Could not parse latitude", "latitude outside [-90, 90]");
}

double parse_longitude_or_fatal(std::string_view text) {
    return parse_degrees_or_fatal(text, 180, "Could not parse longitude", "longitude outside [-180, 180]");
}

}  // namespace lunisol::cli
