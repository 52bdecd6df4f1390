/*
 * Stands in for the system's host: the single entry point for host calls switches on the call,
 * updates or consults one process-wide record, and passes what it does not answer itself to the
 * POSIX host. A test resets the record, sets its switches, runs the program's code and then reads
 * the record back. While a call is handled, operator new is turned away from the host, so the
 * record's own growth does not re-enter this function and count as the program's.
 */
#include "support/recording_host.hpp"

#include <algorithm>

#include "api/heap/heap.hpp"
#include "api/host.hpp"
#include "host/posix_host.hpp"

namespace test_support {

namespace {
HostRecord record;
}

HostRecord& host_record() { return record; }
// Clears the switches and the environment along with the counts, so a test sets refuse_allocation
// and the like after the reset, as sweep_allocations does.
void reset_host_record() { record = HostRecord{}; }

}  // namespace test_support

namespace {

// The host's own records grow with the C library's blocks, not the host's:
// a block the record takes is none of the system's.
class OwnMemory {
public:
    OwnMemory() : was_(lunisol::api::new_comes_from_host()) { lunisol::api::take_new_from_host(false); }
    // Puts back the earlier setting, not simply true: a call made while new was already off the
    // host leaves it off. Being a destructor, it also runs when the exit case throws.
    ~OwnMemory() { lunisol::api::take_new_from_host(was_); }
    OwnMemory(const OwnMemory&) = delete;
    OwnMemory& operator=(const OwnMemory&) = delete;

private:
    bool was_;
};

}  // namespace

std::uint64_t lunisol::api::host_call(HostCall call, std::uint64_t first, std::uint64_t second, std::uint64_t third) {
    using test_support::record;
    const OwnMemory own_memory;
    switch (call) {
        case HostCall::exit: {
            const char* reason = reinterpret_cast<const char*>(static_cast<std::uintptr_t>(second));
            // The reason comes with a length, and with length 0 its pointer is never read.
            throw test_support::HostExit{static_cast<std::int64_t>(first),
                                         third == 0 ? std::string() : std::string(reason, static_cast<std::size_t>(third))};
        }
        case HostCall::write: {
            ++record.writes;
            const char* bytes = reinterpret_cast<const char*>(static_cast<std::uintptr_t>(second));
            if (first == 1) {
                if (record.refused) {
                    ++record.writes_after_refusal;
                }
                // A failed write still counts in writes and, after a refusal, in
                // writes_after_refusal, but adds nothing to out. The negative result travels in
                // the unsigned return word.
                if (record.fail_writes) {
                    return static_cast<std::uint64_t>(std::int64_t{-5});
                }
                record.out.append(bytes, static_cast<std::size_t>(third));
            } else if (first == 2) {
                record.err.append(bytes, static_cast<std::size_t>(third));
            } else {
                return host::posix_call(call, first, second, third);
            }
            return third;
        }
        case HostCall::alloc: {
            ++record.allocations;
            // The refused call is counted too: with refuse_allocation 3, two calls pass, the third
            // gets 0 and the fourth passes again.
            if (record.refuse_allocation != 0 && record.allocations == record.refuse_allocation) {
                record.refused = true;
                return 0;
            }
            const std::uint64_t block = host::posix_call(call, first, second, third);
            if (block != 0) {
                ++record.live_blocks;
                record.live_bytes += first;
                record.peak_bytes = std::max(record.peak_bytes, record.live_bytes);
            }
            return block;
        }
        case HostCall::terminal:
            if (first == 1 || first == 2) {
                return first == 1 && record.stdout_terminal ? 1 : 0;
            }
            return host::posix_call(call, first, second, third);
        case HostCall::environment: {
            const std::string name(reinterpret_cast<const char*>(static_cast<std::uintptr_t>(first)),
                                   static_cast<std::size_t>(second));
            const auto found = record.environment.find(name);
            // An unset variable gives a negative result, which keeps it apart from one set to
            // empty, whose size is 0.
            return found == record.environment.end() ? static_cast<std::uint64_t>(std::int64_t{-2})
                                                     : found->second.size();
        }
        case HostCall::environment_value: {
            const std::string name(reinterpret_cast<const char*>(static_cast<std::uintptr_t>(first)),
                                   static_cast<std::size_t>(second));
            const auto found = record.environment.find(name);
            if (found == record.environment.end()) return static_cast<std::uint64_t>(std::int64_t{-2});
            // The third word points to two more: the buffer's address and its capacity. A 10-byte
            // value in a 4-byte buffer copies 4 bytes, without a terminator, and returns 10.
            const auto* span = reinterpret_cast<const std::uint64_t*>(static_cast<std::uintptr_t>(third));
            found->second.copy(reinterpret_cast<char*>(static_cast<std::uintptr_t>(span[0])),
                               static_cast<std::size_t>(span[1]));
            return found->second.size();
        }
        case HostCall::free:
            --record.live_blocks;
            record.live_bytes -= second;
            return host::posix_call(call, first, second, third);
        default:
            return host::posix_call(call, first, second, third);
    }
}
