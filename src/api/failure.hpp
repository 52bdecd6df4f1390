// The two last-resort reports with which every failure in the system ends.
// No error travels up to a caller: an operation gives its value or ends the
// process here. The messages name the failure at its source for the reader of
// the code; the user sees only the fixed texts. The fatal error's message
// goes to the host with the exit, where a test host can read which failure
// fired.
#pragma once

#include <cstddef>
#include <string_view>

namespace lunisol::api {

// Writes "\e[91mError:\e[m An exception occured\n" to standard error and
// exits with code 130, handing the host the message as the exit's reason.
[[noreturn]] void on_fatal_error(std::string_view message);

// Writes "\e[91mError:\e[m Could not allocate\n" to standard error and exits
// with code 200.
[[noreturn]] void on_allocation_failure(std::size_t size, std::size_t alignment);

inline constexpr int FATAL_ERROR_EXIT_CODE = 130;
inline constexpr int ALLOCATION_FAILURE_EXIT_CODE = 200;
inline constexpr std::string_view FATAL_ERROR_TEXT = "\x1b[91mError:\x1b[m An exception occured\n";
inline constexpr std::string_view ALLOCATION_FAILURE_TEXT = "\x1b[91mError:\x1b[m Could not allocate\n";

}  // namespace lunisol::api
