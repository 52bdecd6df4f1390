// Fatal paths asserted by the failure that fired, over the recording host.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "api/failure.hpp"
#include "support/recording_host.hpp"

namespace test_support {

// The fatal-error report of a message: the fixed first line, then the
// message after the name of the program the reports were last named for.
inline std::string fatal_report(const std::string& message) {
    const std::string_view name = lunisol::api::failure_report_name();
    return std::string(lunisol::api::FATAL_ERROR_TEXT) + (name.empty() ? "" : std::string(name) + ": ") + message +
           "\n";
}

// Runs `action`, which must end in the fatal-error report, and gives the
// message the report was given. The report itself must be exactly the fixed
// line and the message's on standard error, with nothing on standard
// output; an action that returns fails the test.
template <typename Action>
std::string fatal_message_of(Action&& action) {
    reset_host_record();
    try {
        action();
    } catch (const HostExit& exit) {
        EXPECT_EQ(exit.code, lunisol::api::FATAL_ERROR_EXIT_CODE);
        EXPECT_EQ(host_record().err, fatal_report(exit.message));
        EXPECT_EQ(host_record().out, "");
        return exit.message;
    }
    ADD_FAILURE() << "returned instead of ending in the fatal-error report";
    return "";
}

}  // namespace test_support
