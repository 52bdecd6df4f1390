// lunigrid [--solar] [--ephem] <latitude> <longitude> [<timestamp>]
#include "api/host.hpp"
#include "api/output.hpp"

namespace {
constexpr std::string_view USAGE = "Usage: lunigrid <latitude> <longitude> [<timestamp>]\n";
}

void program_main(const api::HostArgument* /*arguments*/, std::uint64_t /*count*/) {
    api::write_output(USAGE);
    api::exit_process(0);
}
