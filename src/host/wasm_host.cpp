// The host of the WebAssembly build: the eight host calls inside a browser
// page (or under node, for the tests), over Emscripten's C library.
//
// The page has no files and no clock device of the library's: it takes the
// time from JavaScript and hands instants to the checked calls, which read
// nothing. Open and information calls therefore find nothing. Writes go to
// Emscripten's standard output and error (the console in a browser), and an
// exit ends the runtime: the JavaScript caller of the running call sees an
// exception carrying the exit code, and the module answers no further call.
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <emscripten/emscripten.h>
#include <unistd.h>

#include "api/host.hpp"

namespace {

std::uint64_t result(std::int64_t value) { return static_cast<std::uint64_t>(value); }

bool is_output(std::uint64_t handle) {
    return handle == static_cast<std::uint64_t>(lunisol::api::STDOUT_HANDLE) ||
           handle == static_cast<std::uint64_t>(lunisol::api::STDERR_HANDLE);
}

std::uint64_t do_write(std::uint64_t handle, std::uint64_t address, std::uint64_t count) {
    if (!is_output(handle)) {
        return result(-EBADF);
    }
    const char* bytes = reinterpret_cast<const char*>(static_cast<std::uintptr_t>(address));
    std::size_t done = 0;
    while (done < count) {
        const ssize_t written =
            ::write(static_cast<int>(handle), bytes + done, static_cast<std::size_t>(count) - done);
        if (written <= 0) {
            return done > 0 ? result(static_cast<std::int64_t>(done)) : result(-EIO);
        }
        done += static_cast<std::size_t>(written);
    }
    return result(static_cast<std::int64_t>(done));
}

std::uint64_t do_alloc(std::uint64_t size, std::uint64_t alignment) {
    std::size_t align = static_cast<std::size_t>(alignment);
    if (align == 0 || (align & (align - 1)) != 0 || size > SIZE_MAX) {
        return 0;
    }
    if (align < sizeof(void*)) {
        align = sizeof(void*);
    }
    void* block = nullptr;
    if (::posix_memalign(&block, align, static_cast<std::size_t>(size)) != 0) {
        return 0;
    }
    return reinterpret_cast<std::uintptr_t>(block);
}

}  // namespace

std::uint64_t lunisol::api::host_call(HostCall call, std::uint64_t first, std::uint64_t second, std::uint64_t third) {
    switch (call) {
        case HostCall::exit:
            emscripten_force_exit(static_cast<int>(first));
            return 0;
        case HostCall::write:
            return do_write(first, second, third);
        case HostCall::open:
        case HostCall::info:
            return result(-ENOENT);
        case HostCall::read:
        case HostCall::close:
            return result(-EBADF);
        case HostCall::terminal:
            // Standard output and error are the console, never a terminal.
            return is_output(first) ? 0 : result(-EBADF);
        case HostCall::alloc:
            return do_alloc(first, second);
        case HostCall::free:
            std::free(reinterpret_cast<void*>(static_cast<std::uintptr_t>(first)));
            return 0;
    }
    return result(-ENOSYS);
}
