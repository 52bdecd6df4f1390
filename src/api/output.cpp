/*
 * Hands bytes to the host in one write and treats every count other than the full size as fatal.
 */
#include "api/output.hpp"

#include "api/failure.hpp"
#include "api/host.hpp"

namespace lunisol::api {

void write_output(std::string_view bytes) {
    const std::int64_t written = host_write(STDOUT_HANDLE, bytes.data(), bytes.size());
    if (written < 0 || static_cast<std::uint64_t>(written) != bytes.size()) {
        on_fatal_error("cannot write to standard output");
    }
}

}  // namespace lunisol::api
