// The stand-in host's definition of the one entry point: every call goes to
// the POSIX host. Test hosts define api::host_call themselves instead.
#include "host/posix_host.hpp"

std::uint64_t lunisol::api::host_call(HostCall call, std::uint64_t first, std::uint64_t second, std::uint64_t third) {
    return host::posix_call(call, first, second, third);
}
