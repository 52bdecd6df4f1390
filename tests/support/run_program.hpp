// Runs a built program with arguments and, optionally, standard input, and
// captures what it writes and how it ends.
#pragma once

#include <string>
#include <vector>

namespace test_support {

struct ProgramRun {
    std::string out;
    std::string err;
    int exit_code = -1;  // -1 when the program did not exit normally (a signal)
};

// `program` is "lunisol", "lunigrid" or "lunical"; the arguments follow the
// name. The program sees the test's environment without NO_COLOR, and the
// variables given ("NO_COLOR=1").
ProgramRun run_program(const std::string& program, const std::vector<std::string>& arguments,
                       const std::vector<std::string>& variables = {});

// The same with standard output sent to the file at `stdout_path` instead
// (its bytes are not captured).
ProgramRun run_program_to(const std::string& program, const std::vector<std::string>& arguments,
                          const std::string& stdout_path, const std::vector<std::string>& variables = {});

// The full path of a built program.
std::string program_path(const std::string& program);

}  // namespace test_support
