// The failure reports, memory and checked output, over a host that records
// every write and exit.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "api/failure.hpp"
#include "api/fs/file.hpp"
#include "api/host.hpp"
#include "api/memory.hpp"
#include "api/output.hpp"
#include "host/posix_host.hpp"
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

// The fatal report's fixed first line, then the reason after the program's
// name; the allocation report alone. With NO_COLOR set and not empty, the
// first lines lose their escapes, unless the program keeps its colour.
TEST_F(HostInterface, FailureReports) {
    struct Case {
        const char* why;
        std::string program;
        const char* no_color;  // the variable's value, nullptr for unset
        bool keep_colour;
        std::string fatal;
        std::string allocation;
    };
    const std::string fatal = "\x1b[91mError:\x1b[m An exception occured\n";
    const std::string allocation = "\x1b[91mError:\x1b[m Could not allocate\n";
    const Case cases[] = {
        {"a program's", "lunisol", nullptr, false, fatal + "lunisol: the reason\n", allocation},
        {"no program's", "", nullptr, false, fatal + "the reason\n", allocation},
        {"NO_COLOR", "lunisol", "1", false, "Error: An exception occured\nlunisol: the reason\n",
         "Error: Could not allocate\n"},
        {"NO_COLOR empty", "lunisol", "", false, fatal + "lunisol: the reason\n", allocation},
        {"NO_COLOR and --color=always", "lunigrid", "1", true, fatal + "lunigrid: the reason\n", allocation},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        api::name_failure_reports(c.program);
        api::keep_failure_report_colour(c.keep_colour);
        const auto set_environment = [&c] {
            test_support::reset_host_record();
            if (c.no_color != nullptr) host_record().environment["NO_COLOR"] = c.no_color;
        };
        set_environment();
        EXPECT_EQ(exit_code_of([] { api::on_fatal_error("the reason"); }), 130);
        EXPECT_EQ(host_record().err, c.fatal);
        EXPECT_EQ(host_record().out, "");
        EXPECT_EQ(host_record().writes, 1u);

        set_environment();
        EXPECT_EQ(exit_code_of([] { api::on_allocation_failure(12, 8); }), 200);
        EXPECT_EQ(host_record().err, c.allocation);
        EXPECT_EQ(host_record().writes, 1u);
    }
    // Without a message, the first line alone.
    test_support::reset_host_record();
    EXPECT_EQ(exit_code_of([] { api::on_fatal_error(""); }), 130);
    EXPECT_EQ(host_record().err, fatal);
    api::name_failure_reports("");
    api::keep_failure_report_colour(false);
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
    EXPECT_EQ(host_record().err,
              std::string(api::FATAL_ERROR_TEXT) + "cannot write to standard output: input/output error\n");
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

// The environment a test sets; a variable it does not set is not set.
TEST_F(HostInterface, EnvironmentQuestion) {
    EXPECT_LT(api::host_environment_length("NO_COLOR"), 0);
    host_record().environment["NO_COLOR"] = "";
    EXPECT_EQ(api::host_environment_length("NO_COLOR"), 0);
    EXPECT_FALSE(api::host_environment_set("NO_COLOR"));
    host_record().environment["NO_COLOR"] = "yes";
    EXPECT_EQ(api::host_environment_length("NO_COLOR"), 3);
    EXPECT_TRUE(api::host_environment_set("NO_COLOR"));
    EXPECT_FALSE(api::host_environment_set("NO_COLOUR"));
}

// The value of a variable, cut to the buffer and its whole length told, as
// the recording host answers and as the POSIX host reads the process's own.
TEST_F(HostInterface, EnvironmentValue) {
    char buffer[8] = {};
    EXPECT_LT(api::host_environment_value("TZDIR", buffer, sizeof buffer), 0);
    host_record().environment["TZDIR"] = "/usr/share/zoneinfo";
    EXPECT_EQ(api::host_environment_value("TZDIR", buffer, sizeof buffer), 19);
    EXPECT_EQ(std::string(buffer, sizeof buffer), "/usr/sha");

    ::setenv("LUNISOL_HOST_TEST", "Europe/Berlin", 1);
    char value[32] = {};
    const std::uint64_t span[2] = {reinterpret_cast<std::uintptr_t>(value), 6};
    const std::string_view name = "LUNISOL_HOST_TEST";
    EXPECT_EQ(lunisol::host::posix_call(api::HostCall::environment_value, reinterpret_cast<std::uintptr_t>(name.data()),
                                        name.size(), reinterpret_cast<std::uintptr_t>(span)),
              13u);
    EXPECT_EQ(std::string(value), "Europe");  // no byte past the capacity
    ::unsetenv("LUNISOL_HOST_TEST");
    EXPECT_EQ(static_cast<std::int64_t>(lunisol::host::posix_call(
                  api::HostCall::environment_value, reinterpret_cast<std::uintptr_t>(name.data()), name.size(),
                  reinterpret_cast<std::uintptr_t>(span))),
              -ENOENT);
}

// The zone call fills its record: the offset, the abbreviation and the name;
// the host's own zone under the name it goes by.
TEST_F(HostInterface, ZoneReading) {
    api::ZoneReading reading;
    reading.instant = 1814400000;  // 2027-07-01T00:00:00Z
    ASSERT_EQ(api::host_zone("America/Sao_Paulo", reading), 0);
    EXPECT_EQ(reading.offset_seconds, -10800);
    EXPECT_EQ(reading.daylight, 0);
    EXPECT_EQ(std::string_view(reading.abbreviation, reading.abbreviation_length), "-03");
    EXPECT_EQ(std::string_view(reading.name, reading.name_length), "America/Sao_Paulo");
    api::ZoneReading unknown;
    EXPECT_LT(api::host_zone("America/Atlantis", unknown), 0);
    EXPECT_LT(api::host_zone(std::string_view("Europe/Berlin\0", 14), unknown), 0);
    api::ZoneReading own;
    ASSERT_EQ(api::host_zone({}, own), 0);
    EXPECT_GT(own.name_length, 0);
}

}  // namespace
