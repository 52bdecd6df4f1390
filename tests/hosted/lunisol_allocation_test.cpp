// The lunisol program with each of its allocations refused in turn.
#include <gtest/gtest.h>

#include "support/program_sweep.hpp"


namespace {

TEST(LunisolAllocations, EveryRefusalEndsInTheAllocationReport) {
    const std::vector<std::vector<std::string>> runs = {
        {"lunisol", "13.4", "1700000000"},
        {"lunisol", "-179.9", "-10950000000"},
        {"lunisol", "0"},  // the clock
        {"lunisol", "--help"},
    };
    for (const auto& words : runs) {
        SCOPED_TRACE(testing::PrintToString(words));
        EXPECT_GT(test_support::sweep_allocations(words), 0u);
    }
}

TEST(LunisolAllocations, RunsEndAsTheProgramSays) {
    test_support::reset_host_record();
    const test_support::HostedRun run = test_support::run_main({"lunisol", "13.4", "1700000000"});
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.out, "0123-11-01 97:39\n");
    EXPECT_EQ(test_support::host_record().writes, 1u);  // the whole output, once it is made
}

}  // namespace
