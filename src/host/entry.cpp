// The process entry of the stand-in host: builds the argument list of
// (address, length) pairs and hands over to the program's main operation.
#include <csignal>
#include <cstring>
#include <exception>
#include <vector>

#include "api/failure.hpp"
#include "api/heap/heap.hpp"
#include "api/host.hpp"

namespace api = lunisol::api;

int main(int argc, char** argv) {
    // From here on every block of the program is the host's.
    api::take_new_from_host(true);
    // A closed pipe, or a file grown to its size limit, then shows as a
    // failed write, which the program reports, rather than ending the
    // process by a signal.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    std::vector<api::HostArgument> arguments;
    arguments.reserve(static_cast<std::size_t>(argc));
    for (int i = 0; i < argc; ++i) {
        arguments.push_back({reinterpret_cast<std::uintptr_t>(argv[i]), std::strlen(argv[i])});
    }
    // liblunisol throws where the programs' own calendar ends the process
    // (an impossible state, src/api/thrown/); a program linked with it
    // still ends in the fatal report.
    try {
        program_main(arguments.data(), arguments.size());
    } catch (const std::exception& fault) {
        api::on_fatal_error(fault.what());
    }
}
