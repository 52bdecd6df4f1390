// The host of the WebAssembly build: the host calls inside a browser page
// (or under node, for the tests).
//
// Memory and writes are the POSIX host's over Emscripten's C library, writes
// going to its standard output and error (the console in a browser). The
// page has no files and no clock device of the library's: it takes the time
// from JavaScript and hands instants to the checked calls, which read
// nothing, so open and information calls find nothing. An exit ends the
// runtime: the JavaScript caller of the running call sees an exception
// carrying the exit code, and the module answers no further call.
#include <cerrno>
#include <cstdint>
#include <emscripten/emscripten.h>

#include "api/host.hpp"
#include "host/posix_host.hpp"

namespace {

std::uint64_t result(std::int64_t value) { return static_cast<std::uint64_t>(value); }

bool is_output(std::uint64_t handle) {
    return handle == static_cast<std::uint64_t>(lunisol::api::STDOUT_HANDLE) ||
           handle == static_cast<std::uint64_t>(lunisol::api::STDERR_HANDLE);
}

}  // namespace

std::uint64_t lunisol::api::host_call(HostCall call, std::uint64_t first, std::uint64_t second, std::uint64_t third) {
    switch (call) {
        case HostCall::exit:
            emscripten_force_exit(static_cast<int>(first));
            return 0;
        case HostCall::write:
            return is_output(first) ? host::posix_call(call, first, second, third) : result(-EBADF);
        case HostCall::open:
        case HostCall::info:
            return result(-ENOENT);
        case HostCall::read:
        case HostCall::close:
            return result(-EBADF);
        case HostCall::terminal:
            // Standard output and error are the console, never a terminal.
            return is_output(first) ? 0 : result(-EBADF);
        case HostCall::environment:
        case HostCall::environment_value:
            // The page has no environment of its own.
            return result(-ENOENT);
        case HostCall::zone:
            // The page reads its clocks in the browser.
            return result(-ENOENT);
        case HostCall::alloc:
        case HostCall::free:
            return host::posix_call(call, first, second, third);
    }
    return result(-ENOSYS);
}
