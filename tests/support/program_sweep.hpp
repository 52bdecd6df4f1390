// Runs a program's main operation over the recording host, refusing the
// n-th allocation for n = 1, 2, ... until a run needs no more.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "api/failure.hpp"
#include "api/heap/heap.hpp"
#include "api/host.hpp"
#include "support/expect_run.hpp"
#include "support/recording_host.hpp"

namespace api = lunisol::api;

namespace test_support {

struct HostedRun {
    std::int64_t exit_code = -1;
    std::string out;
    std::string err;
    std::string message;  // the fatal error's, if one ended the run
};

inline HostedRun run_main(const std::vector<std::string>& words) {
    std::vector<api::HostArgument> arguments;
    for (const std::string& word : words) {
        arguments.push_back({reinterpret_cast<std::uintptr_t>(word.data()), word.size()});
    }
    HostedRun run;
    // The program's blocks are the host's, as in the process; the test's own
    // are not.
    api::take_new_from_host(true);
    try {
        program_main(arguments.data(), arguments.size());
    } catch (const HostExit& exit) {
        api::take_new_from_host(false);
        run.exit_code = exit.code;
        run.message = exit.message;
    }
    api::take_new_from_host(false);
    run.out = host_record().out;
    run.err = host_record().err;
    return run;
}

// A command line that must end in the fatal error: run as a process, it
// writes exactly the fatal-error report, its reason after the program's
// name, and nothing else; run as the main operation over the recording
// host, its failure is the one named.
inline void expect_fatal_run(const std::string& program, const std::vector<std::string>& arguments,
                             const std::string& message) {
    expect_run(program, arguments, "", std::string(api::FATAL_ERROR_TEXT) + program + ": " + message + "\n",
               api::FATAL_ERROR_EXIT_CODE);
    std::vector<std::string> words = {program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    reset_host_record();
    EXPECT_EQ(run_main(words).message, message) << program << " " << testing::PrintToString(arguments);
}

// Every refusal ends in exactly the allocation report, with nothing written
// to standard output after it; the run that needs no refused block ends as
// it does without refusals. Gives the number of allocations of that run.
inline std::uint64_t sweep_allocations(const std::vector<std::string>& words) {
    reset_host_record();
    const HostedRun normal = run_main(words);
    const std::uint64_t allocations = host_record().allocations;
    EXPECT_EQ(host_record().live_blocks, 0u) << "blocks left unreleased";
    for (std::uint64_t n = 1; n <= allocations; ++n) {
        SCOPED_TRACE("refusing allocation " + std::to_string(n));
        reset_host_record();
        host_record().refuse_allocation = n;
        const HostedRun run = run_main(words);
        EXPECT_TRUE(host_record().refused);
        EXPECT_EQ(run.exit_code, api::ALLOCATION_FAILURE_EXIT_CODE);
        EXPECT_EQ(run.err, std::string(api::ALLOCATION_FAILURE_TEXT));
        EXPECT_EQ(host_record().writes_after_refusal, 0u);
        EXPECT_EQ(normal.out.compare(0, run.out.size(), run.out), 0) << "output before the refusal differs";
        if (testing::Test::HasFailure()) break;
    }
    reset_host_record();
    host_record().refuse_allocation = allocations + 1;
    const HostedRun last = run_main(words);
    EXPECT_FALSE(host_record().refused);
    EXPECT_EQ(last.exit_code, normal.exit_code);
    EXPECT_EQ(last.out, normal.out);
    return allocations;
}

}  // namespace test_support
