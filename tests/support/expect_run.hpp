// A program run checked whole: the bytes on both outputs and the exit code.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/run_program.hpp"

namespace test_support {

inline void expect_run(const std::string& program, const std::vector<std::string>& arguments,
                       const std::string& out, const std::string& err, int exit_code) {
    SCOPED_TRACE(program + " " + testing::PrintToString(arguments));
    const ProgramRun run = run_program(program, arguments);
    EXPECT_EQ(run.out, out);
    EXPECT_EQ(run.err, err);
    EXPECT_EQ(run.exit_code, exit_code);
}

}  // namespace test_support
