// The lunigrid program with each of its allocations refused in turn.
#include <gtest/gtest.h>

#include "support/program_sweep.hpp"


namespace {

TEST(LunigridAllocations, EveryRefusalEndsInTheAllocationReport) {
    const std::vector<std::vector<std::string>> runs = {
        {"lunigrid", "52.5", "13.4", "1700000000"},
        {"lunigrid", "--ephem", "52.5", "13.4", "1700000000"},
        {"lunigrid", "--solar", "--ephem", "-33.87", "151.21", "1712534400"},
        {"lunigrid", "--color=never", "52.5", "13.4", "1700000000"},
        {"lunigrid", "--help"},
        {"lunigrid", "52.5"},  // the usage
    };
    for (const auto& words : runs) {
        SCOPED_TRACE(testing::PrintToString(words));
        EXPECT_GT(test_support::sweep_allocations(words), 0u);
    }
}

}  // namespace
