// A host for tests: records what the system writes and how it exits, can
// refuse an allocation, says whether standard output is a terminal, and
// answers with the environment a test sets. Every other call goes to the
// POSIX host.
//
// An exit does not end the process: it throws HostExit, which unwinds back to
// the test (a test may throw; the system never does). It carries the reason
// the exit was given, so a test knows which fatal error fired.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace test_support {

struct HostExit {
    std::int64_t code;
    std::string message;  // the fatal error's message; empty for other exits
};

struct HostRecord {
    std::string out;             // bytes written to handle 1
    std::string err;             // bytes written to handle 2
    std::uint64_t writes = 0;    // write calls, any handle
    std::uint64_t allocations = 0;  // alloc calls seen since reset
    std::uint64_t live_blocks = 0;  // blocks allocated and not yet freed
    std::uint64_t refuse_allocation = 0;  // refuse the n-th alloc call (1-based); 0 refuses none
    std::uint64_t writes_after_refusal = 0;  // writes to handle 1 after the refused allocation
    bool refused = false;
    bool fail_writes = false;    // report every write to handle 1 as failed
    bool stdout_terminal = false;  // the answer for handle 1; handle 2 is never a terminal
    std::map<std::string, std::string> environment;  // the variables set, none unless a test sets them
};

// The record the host fills; reset() clears it.
HostRecord& host_record();
void reset_host_record();

}  // namespace test_support
