// Fatal paths asserted by the failure that fired, over the recording host.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "api/failure.hpp"
#include "support/recording_host.hpp"

namespace test_support {

// Runs `action`, which must end in the fatal-error report, and gives the
// message the report was given. The report itself must be exactly the fixed
// text on standard error, with nothing on standard output; an action that
// returns fails the test.
template <typename Action>
std::string fatal_message_of(Action&& action) {
    reset_host_record();
    try {
        action();
    } catch (const HostExit& exit) {
        EXPECT_EQ(exit.code, lunisol::api::FATAL_ERROR_EXIT_CODE);
        EXPECT_EQ(host_record().err, lunisol::api::FATAL_ERROR_TEXT);
        EXPECT_EQ(host_record().out, "");
        return exit.message;
    }
    ADD_FAILURE() << "returned instead of ending in the fatal-error report";
    return "";
}

}  // namespace test_support
