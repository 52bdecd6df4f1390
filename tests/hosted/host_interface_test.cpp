// The failure reports, memory and checked output, over a host that records
// every write and exit.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "api/failure.hpp"
#include "api/fs/file.hpp"
#include "api/host.hpp"
#include "api/memory.hpp"
#include "api/output.hpp"
#include "support/recording_host.hpp"

namespace api = lunisol::api;

namespace {

using test_support::host_record;
using test_support::HostExit;

// Runs `action`, which must end in a host exit, and gives the exit code.
template <typename Action>
std::int64_t exit_code_of(Action action) {
    try {
        action();
    } catch (const HostExit& exit) {
        return exit.code;
    }
    ADD_FAILURE() << "no exit";
    return -1;
}

class HostInterface : public testing::Test {
   protected:
    void SetUp() override { test_support::reset_host_record(); }
};

TEST_F(HostInterface, FailureReportsWriteTheirFixedTextOnly) {
    EXPECT_EQ(exit_code_of([] { api::on_fatal_error("anything"); }), 130);
    EXPECT_EQ(host_record().err, std::string("\x1b[91mError:\x1b[m An exception occured\n", 36));
    EXPECT_EQ(host_record().out, "");
    EXPECT_EQ(host_record().writes, 1u);

    test_support::reset_host_record();
    EXPECT_EQ(exit_code_of([] { api::on_allocation_failure(12, 8); }), 200);
    EXPECT_EQ(host_record().err, std::string("\x1b[91mError:\x1b[m Could not allocate\n", 34));
    EXPECT_EQ(host_record().writes, 1u);
}

TEST_F(HostInterface, RefusedResizeKeepsTheOldBlock) {
    char* block = static_cast<char*>(api::allocate(8, 1));
    ASSERT_NE(block, nullptr);
    std::memcpy(block, "lunisol!", 8);
    host_record().refuse_allocation = host_record().allocations + 1;
    EXPECT_EQ(api::resize(block, 8, 1, 64), nullptr);
    EXPECT_EQ(std::string(block, 8), "lunisol!");
    api::release(block, 8, 1);
    EXPECT_EQ(host_record().live_blocks, 0u);
}

TEST_F(HostInterface, ResizeCopiesTheSmallerSizeAndReleasesTheOld) {
    char* block = static_cast<char*>(api::allocate(8, 1));
    ASSERT_NE(block, nullptr);
    std::memcpy(block, "abcdefgh", 8);
    char* smaller = static_cast<char*>(api::resize(block, 8, 1, 3));
    ASSERT_NE(smaller, nullptr);
    EXPECT_EQ(std::string(smaller, 3), "abc");
    EXPECT_EQ(host_record().live_blocks, 1u);
    api::release(smaller, 3, 1);
    EXPECT_EQ(host_record().live_blocks, 0u);
}

TEST_F(HostInterface, ZeroBytesNeverReachTheHost) {
    EXPECT_EQ(api::allocate(0, 1), nullptr);
    api::release(nullptr, 0, 1);
    api::Text empty;
    empty.shrink_to_fit();
    EXPECT_EQ(host_record().allocations, 0u);
}

TEST_F(HostInterface, ContainerWithoutMemoryEndsInTheAllocationReport) {
    host_record().refuse_allocation = 1;
    EXPECT_EQ(exit_code_of([] {
                  api::Text text(1000, 'x');
                  (void)text;
              }),
              200);
    EXPECT_EQ(host_record().err, std::string(api::ALLOCATION_FAILURE_TEXT));
}

TEST_F(HostInterface, FailedOutputWriteIsAFatalError) {
    api::write_output("fine");
    EXPECT_EQ(host_record().out, "fine");
    host_record().fail_writes = true;
    EXPECT_EQ(exit_code_of([] { api::write_output("lost"); }), 130);
    EXPECT_EQ(host_record().err, std::string(api::FATAL_ERROR_TEXT));
}

// Standard output is a terminal when the test says so; the other handles are
// the POSIX host's, and a handle that is no terminal, or no handle at all,
// reads as no terminal.
TEST_F(HostInterface, TerminalQuestion) {
    EXPECT_FALSE(api::host_is_terminal(api::STDOUT_HANDLE));
    host_record().stdout_terminal = true;
    EXPECT_TRUE(api::host_is_terminal(api::STDOUT_HANDLE));
    EXPECT_FALSE(api::host_is_terminal(api::STDERR_HANDLE));

    const std::int64_t file = api::host_open("/proc/self/exe", api::OPEN_FILE);
    ASSERT_GE(file, 0);
    const std::int64_t clock = api::host_open(api::CLOCK_DEVICE_PATH, api::OPEN_DEVICE);
    ASSERT_GE(clock, 0);
    EXPECT_FALSE(api::host_is_terminal(file));
    EXPECT_FALSE(api::host_is_terminal(clock));
    api::host_close(clock);
    api::host_close(file);
    EXPECT_FALSE(api::host_is_terminal(file));  // closed
    EXPECT_FALSE(api::host_is_terminal(-1));
    EXPECT_FALSE(api::host_is_terminal(std::int64_t{1} << 50));
}

}  // namespace
