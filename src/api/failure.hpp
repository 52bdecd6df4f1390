// The two last-resort reports with which every failure in the system ends.
// No error travels up to a caller: an operation gives its value or ends the
// process here. The fatal error's report says why, in a line after its
// fixed first line; the message also goes to the host with the exit, where a
// test host can read which failure fired.
#pragma once

#include <cstddef>
#include <string_view>

namespace lunisol::api {

// Writes "\e[91mError:\e[m An exception occured\n" to standard error, then
// the line "<program>: <message>\n" (the message alone when no program is
// named, nothing when it is empty), and exits with code 130, handing the
// host the message as the exit's reason. That is the programs' fatal error;
// liblunisol, which other programs link, throws std::logic_error instead
// (api/thrown/failure.cpp).
[[noreturn]] void on_fatal_error(std::string_view message);

// Writes "\e[91mError:\e[m Could not allocate\n" to standard error and exits
// with code 200.
[[noreturn]] void on_allocation_failure(std::size_t size, std::size_t alignment);

// The name that begins the line of the reason, the program's ("lunisol").
// The text must outlive the process's last report (a literal).
void name_failure_reports(std::string_view program);
std::string_view failure_report_name();

// Both reports write "Error:" without its escapes when the environment
// variable NO_COLOR is set and not empty, unless the program was asked for
// colour in so many words (--color=always), which it says here.
void keep_failure_report_colour(bool keep);

// Whether the reports write their escapes: see keep_failure_report_colour.
bool failure_reports_in_colour();

inline constexpr int FATAL_ERROR_EXIT_CODE = 130;
inline constexpr int ALLOCATION_FAILURE_EXIT_CODE = 200;
inline constexpr std::string_view FATAL_ERROR_TEXT = "\x1b[91mError:\x1b[m An exception occured\n";
inline constexpr std::string_view ALLOCATION_FAILURE_TEXT = "\x1b[91mError:\x1b[m Could not allocate\n";
inline constexpr std::string_view PLAIN_FATAL_ERROR_TEXT = "Error: An exception occured\n";
inline constexpr std::string_view PLAIN_ALLOCATION_FAILURE_TEXT = "Error: Could not allocate\n";

}  // namespace lunisol::api
