// lunisol <longitude> [<timestamp>]: the lunisol date and time of an instant.
#include "api/host.hpp"
#include "api/output.hpp"

namespace {
constexpr std::string_view USAGE = "Usage: lunisol <longitude> [<timestamp>]\n";
}

void program_main(const api::HostArgument* /*arguments*/, std::uint64_t count) {
    if (count < 2) {
        api::write_output(USAGE);
        api::host_exit(0);
    }
    // The date itself comes with the calendar module.
    api::write_output(USAGE);
    for (;;) {
        api::host_exit(0);
    }
}
