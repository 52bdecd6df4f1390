// A main operation that throws what liblunisol throws at an impossible
// state, under the programs' process entry (run by throwing_entry.cmake).
#include <stdexcept>

#include "api/host.hpp"

void program_main(const lunisol::api::HostArgument* /*arguments*/, std::uint64_t /*count*/) {
    throw std::logic_error("lunisol: next day not found");
}
