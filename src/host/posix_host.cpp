#include "host/posix_host.hpp"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

#include "api/fs/file.hpp"
#include "host/posix_zone.hpp"

namespace lunisol::host {

namespace {

// Handles of opened clock devices are numbered from here, far above any
// descriptor the kernel hands out. Each holds the clock text taken at open.
constexpr std::int64_t CLOCK_HANDLE_BASE = std::int64_t{1} << 40;
// How many clocks can be open at once; a ninth open gets -EMFILE until one is closed.
constexpr int CLOCK_HANDLES = 8;

// One open clock. The offset never passes the length, which do_read relies on when it subtracts
// them; the text has the size clock_text demands.
struct ClockHandle {
    bool open = false;
    char text[32] = {};
    std::size_t length = 0;
    std::size_t offset = 0;
};
ClockHandle clock_handles[CLOCK_HANDLES];

// ENOENT, which is 2, becomes -2 and so the word 0xFFFFFFFFFFFFFFFE; an errno of 0 becomes -1, so
// a failure never looks like success. Call it right after the failing function, before another can
// change errno.
std::uint64_t failure() { return static_cast<std::uint64_t>(-static_cast<std::int64_t>(errno != 0 ? errno : 1)); }

std::uint64_t result(std::int64_t value) { return static_cast<std::uint64_t>(value); }

// Borrows the caller's bytes without copying them, and they need not end in a zero.
std::string_view view(std::uint64_t address, std::uint64_t length) {
    return {reinterpret_cast<const char*>(static_cast<std::uintptr_t>(address)), static_cast<std::size_t>(length)};
}

// The kernel wants a zero-terminated path; a path with a zero byte in it
// names nothing.
bool to_c_path(std::string_view path, std::string& out) {
    // Without this, the kernel would stop at the zero and "a\0b" would open "a".
    if (path.find('\0') != std::string_view::npos) {
        return false;
    }
    out.assign(path.data(), path.size());
    return true;
}

bool is_clock(std::string_view path) { return path == api::CLOCK_DEVICE_PATH; }

// Descriptor 3 gives an index far below 0, and base + 8 gives 8, one past the table: both are no
// clock. Nor is a closed slot, whose handle then fails the callers' descriptor range test and ends
// as -EBADF.
ClockHandle* clock_handle(std::int64_t handle) {
    const std::int64_t index = handle - CLOCK_HANDLE_BASE;
    if (index < 0 || index >= CLOCK_HANDLES || !clock_handles[index].open) {
        return nullptr;
    }
    return &clock_handles[index];
}

std::uint64_t do_info(std::string_view path, std::uint64_t record_address) {
    auto* record = reinterpret_cast<api::PathInfo*>(static_cast<std::uintptr_t>(record_address));
    if (is_clock(path)) {
        char buffer[32];
        // Measures a text made for this question and dropped; an open afterwards takes its own.
        record->size = static_cast<std::uint32_t>(clock_text(buffer).size());
        record->kind = static_cast<std::uint8_t>(api::PathKind::device);
        return 0;
    }
    std::string c_path;
    if (!to_c_path(path, c_path)) {
        return result(-EINVAL);
    }
    struct stat status {};
    // stat follows symbolic links, so a link is described by what it points to.
    if (::stat(c_path.c_str(), &status) != 0) {
        return failure();
    }
    const auto size = static_cast<unsigned long long>(status.st_size);
    // The record has 32 bits for the size, so a file of 5 GiB is given as 4294967295 rather than
    // wrapped to 1 GiB.
    record->size = size > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<std::uint32_t>(size);
    // Whatever is neither a directory nor a regular file, such as a pipe or a socket, counts as a
    // device.
    const api::PathKind kind = S_ISDIR(status.st_mode)   ? api::PathKind::directory
                              : S_ISREG(status.st_mode) ? api::PathKind::regular_file
                                                        : api::PathKind::device;
    record->kind = static_cast<std::uint8_t>(kind);
    return 0;
}

std::uint64_t do_open(std::string_view path, std::uint64_t flags) {
    if (is_clock(path)) {
        // The lowest free slot is taken, so handles are reused after a close.
        for (int i = 0; i < CLOCK_HANDLES; ++i) {
            if (!clock_handles[i].open) {
                ClockHandle& clock = clock_handles[i];
                clock.open = true;
                clock.length = clock_text(clock.text).size();
                clock.offset = 0;
                return result(CLOCK_HANDLE_BASE + i);
            }
        }
        return result(-EMFILE);
    }
    std::string c_path;
    if (!to_c_path(path, c_path)) {
        return result(-EINVAL);
    }
    // O_CLOEXEC keeps the descriptor from passing to a program started by exec.
    int mode = O_RDONLY | O_CLOEXEC;
    // With O_DIRECTORY, opening something that is not a directory fails instead of giving a
    // descriptor.
    if (flags == api::OPEN_DIRECTORY) {
        mode |= O_DIRECTORY;
    }
    const int descriptor = ::open(c_path.c_str(), mode);
    return descriptor < 0 ? failure() : result(descriptor);
}

std::uint64_t do_read(std::int64_t handle, std::uint64_t buffer, std::uint64_t length) {
    void* bytes = reinterpret_cast<void*>(static_cast<std::uintptr_t>(buffer));
    if (ClockHandle* clock = clock_handle(handle)) {
        // Each read goes on where the last one ended: 17 characters read 10 at a time give 10,
        // then 7, then 0 for the end.
        const std::size_t count = std::min<std::size_t>(static_cast<std::size_t>(length), clock->length - clock->offset);
        std::memcpy(bytes, clock->text + clock->offset, count);
        clock->offset += count;
        return result(static_cast<std::int64_t>(count));
    }
    // Tested before the cast to int, which would turn 4294967297 into 1, standard output.
    if (handle < 0 || handle > 0x7FFFFFFF) {
        return result(-EBADF);
    }
    ssize_t count;
    // A read broken off by a signal before any byte came is made again. A count below the length,
    // or 0 at the end of a file, is passed on as it is.
    do {
        count = ::read(static_cast<int>(handle), bytes, static_cast<std::size_t>(length));
    } while (count < 0 && errno == EINTR);
    return count < 0 ? failure() : result(count);
}

std::uint64_t do_write(std::int64_t handle, std::uint64_t address, std::uint64_t count) {
    if (handle < 0 || handle > 0x7FFFFFFF) {
        return result(-EBADF);
    }
    // The system writes each piece with one call; the host sees it through,
    // so that one call either writes every byte or reports the failure (the
    // error of the write that failed, whatever went before it). A handle
    // opened without blocking (a pipe or terminal the parent shares, made
    // non-blocking there) takes its bytes when it has room: the write waits
    // for that room instead of failing.
    const char* bytes = reinterpret_cast<const char*>(static_cast<std::uintptr_t>(address));
    std::size_t done = 0;
    while (done < count) {
        const ssize_t written = ::write(static_cast<int>(handle), bytes + done, static_cast<std::size_t>(count) - done);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            if (errno == EAGAIN || errno == EWOULDBLOCK) {
                pollfd room{static_cast<int>(handle), POLLOUT, 0};
                if (::poll(&room, 1, -1) >= 0 || errno == EINTR) continue;
            }
            return failure();
        }
        done += static_cast<std::size_t>(written);
    }
    return result(static_cast<std::int64_t>(done));
}

std::uint64_t do_close(std::int64_t handle) {
    if (ClockHandle* clock = clock_handle(handle)) {
        // Frees the slot for the next open. Closing the same handle again finds no clock and gets
        // -EBADF.
        clock->open = false;
        return 0;
    }
    if (handle < 0 || handle > 0x7FFFFFFF) {
        return result(-EBADF);
    }
    // Not repeated on EINTR: Linux has released the descriptor by then, and a second close could
    // hit one opened since.
    return ::close(static_cast<int>(handle)) == 0 ? 0 : failure();
}

std::uint64_t do_terminal(std::int64_t handle) {
    if (clock_handle(handle) != nullptr) {
        return 0;
    }
    if (handle < 0 || handle > 0x7FFFFFFF) {
        return result(-EBADF);
    }
    if (::isatty(static_cast<int>(handle)) == 1) {
        return 1;
    }
    // isatty answers ENOTTY for an open handle that is no terminal.
    return errno == EBADF ? failure() : 0;
}

// The variable's value, or an error: -EINVAL for a name that cannot be one,
// -ENOENT for one that is not set. The failure reports ask too, so no memory
// is taken: a name too long for the buffer names no variable the system asks
// for.
struct EnvironmentValue {
    const char* value = nullptr;
    std::int64_t error = 0;
};

EnvironmentValue environment_value(std::string_view name) {
    char c_name[64];
    if (name.size() >= sizeof c_name || name.find('\0') != std::string_view::npos) {
        return {nullptr, -EINVAL};
    }
    std::memcpy(c_name, name.data(), name.size());
    c_name[name.size()] = '\0';
    const char* value = std::getenv(c_name);
    return value == nullptr ? EnvironmentValue{nullptr, -ENOENT} : EnvironmentValue{value, 0};
}

std::uint64_t do_environment(std::string_view name) {
    const EnvironmentValue found = environment_value(name);
    return found.value == nullptr ? result(found.error)
                                  : result(static_cast<std::int64_t>(std::strlen(found.value)));
}

// The environment call's value copied out: the third word addresses
// {buffer address, capacity}.
std::uint64_t do_environment_value(std::string_view name, std::uint64_t span_address) {
    const EnvironmentValue found = environment_value(name);
    if (found.value == nullptr) {
        return result(found.error);
    }
    const char* const value = found.value;
    const auto* span = reinterpret_cast<const std::uint64_t*>(static_cast<std::uintptr_t>(span_address));
    const std::size_t length = std::strlen(value);
    std::memcpy(reinterpret_cast<void*>(static_cast<std::uintptr_t>(span[0])), value,
                std::min(length, static_cast<std::size_t>(span[1])));
    return result(static_cast<std::int64_t>(length));
}

std::uint64_t do_alloc(std::uint64_t size, std::uint64_t alignment) {
    std::size_t align = static_cast<std::size_t>(alignment);
    // A power of two shares no bit with the number below it: 16 & 15 is 0, but 24 & 23 is 16, so
    // 24 is refused.
    if (align == 0 || (align & (align - 1)) != 0) {
        return 0;
    }
    // posix_memalign takes no alignment smaller than a pointer. Raising 4 to 8 still satisfies the
    // caller, as a multiple of 8 is one of 4.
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

// The view points into the caller's buffer. Microseconds are cut, not rounded, and padded to six
// digits: 42999 nanoseconds give "000042". Even the longest seconds, 20 characters with the sign,
// leave room.
std::string_view clock_text(char (&buffer)[32]) {
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const int length = std::snprintf(buffer, sizeof buffer, "%lld.%06ld", static_cast<long long>(now.tv_sec),
                                     static_cast<long>(now.tv_nsec / 1000));
    return {buffer, length > 0 ? static_cast<std::size_t>(length) : 0};
}

std::uint64_t posix_call(api::HostCall call, std::uint64_t first, std::uint64_t second, std::uint64_t third) {
    errno = 0;
    switch (call) {
        case api::HostCall::exit:
            // A failure's reason, in the second and third words, is not shown.
            ::_exit(static_cast<int>(first));
        case api::HostCall::read:
            return do_read(static_cast<std::int64_t>(first), second, third);
        case api::HostCall::write:
            return do_write(static_cast<std::int64_t>(first), second, third);
        case api::HostCall::open:
            return do_open(view(first, second), third);
        case api::HostCall::close:
            return do_close(static_cast<std::int64_t>(first));
        case api::HostCall::info:
            return do_info(view(first, second), third);
        case api::HostCall::terminal:
            return do_terminal(static_cast<std::int64_t>(first));
        case api::HostCall::environment:
            return do_environment(view(first, second));
        case api::HostCall::environment_value:
            return do_environment_value(view(first, second), third);
        case api::HostCall::zone:
            return zone_call(view(first, second), third);
        case api::HostCall::alloc:
            return do_alloc(first, second);
        case api::HostCall::free:
            std::free(reinterpret_cast<void*>(static_cast<std::uintptr_t>(first)));
            return 0;
    }
    return result(-ENOSYS);
}

}  // namespace lunisol::host
