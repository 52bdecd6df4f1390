// The host interface: the numbered host calls, behind one entry point.
//
// A call hands over a call number and up to three argument words and gets one
// result word back, like a software interrupt. The typed wrappers below turn
// their arguments into words and read negative results as the signed value of
// the word. Nothing else in the system talks to the host.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace lunisol::api {

enum class HostCall : std::uint64_t {
    exit = 1,
    read = 3,
    write = 4,
    open = 5,
    close = 6,
    info = 7,
    terminal = 8,
    environment = 9,
    environment_value = 10,
    zone = 11,
    alloc = 0x10,
    free = 0x11,
};

// Defined by the host (the stand-in host in src/host/, or a test host).
std::uint64_t host_call(HostCall call, std::uint64_t first = 0, std::uint64_t second = 0,
                        std::uint64_t third = 0);

// What the path information call reports an entry to be, and the open flags
// the host wants for each kind (the third argument of host_open).
enum class PathKind : std::uint8_t { directory = 0, regular_file = 1, device = 2 };
inline constexpr std::uint64_t OPEN_DIRECTORY = 0x20;
inline constexpr std::uint64_t OPEN_DEVICE = 0x40;
inline constexpr std::uint64_t OPEN_FILE = 0;

// The open flags for an entry of the given kind; any kind the host does not
// name opens as a regular file.
constexpr std::uint64_t open_flags_for_kind(std::uint8_t kind) {
    switch (static_cast<PathKind>(kind)) {
        case PathKind::directory: return OPEN_DIRECTORY;
        case PathKind::device: return OPEN_DEVICE;
        default: return OPEN_FILE;
    }
}

// The record that the path information call fills: 40 bytes, little-endian.
// The caller sets the initial values below; after the call only the size and
// the kind are read, and a name block the host left (capacity non-zero) is
// the caller's to release (size = capacity, alignment 1).
struct PathInfo {
    std::uint64_t name_capacity = 0;  // a block of this many bytes at name_address, if non-zero
    std::uint64_t name_address = 1;   // with length 0: the empty text
    std::uint64_t name_length = 0;
    std::uint64_t reserved = 0;
    std::uint32_t size = 0;  // bytes in the entry
    std::uint8_t kind = static_cast<std::uint8_t>(PathKind::regular_file);
    std::uint8_t padding[3] = {0, 0, 0};
};
static_assert(sizeof(PathInfo) == 40, "the host fills exactly 40 bytes");
static_assert(offsetof(PathInfo, size) == 32 && offsetof(PathInfo, kind) == 36, "size at bytes 32-35, kind at 36");

// Standard output and standard error, open when the program starts.
inline constexpr std::int64_t STDOUT_HANDLE = 1;
inline constexpr std::int64_t STDERR_HANDLE = 2;

namespace detail {
inline std::uint64_t word(const void* address) { return reinterpret_cast<std::uintptr_t>(address); }
inline std::int64_t signed_word(std::uint64_t value) { return static_cast<std::int64_t>(value); }
}  // namespace detail

// A failure's exit also carries its reason, a text that names the failure at
// its source, as address and length in the second and third words. It is
// not shown: the stand-in host ignores those words, a test host may record
// them. Other exits carry the empty text.
inline void host_exit(std::int64_t code, std::string_view reason = {}) {
    host_call(HostCall::exit, static_cast<std::uint64_t>(code), detail::word(reason.data()), reason.size());
}

// Ends the process; a host whose exit returns is asked again.
[[noreturn]] inline void exit_process(std::int64_t code, std::string_view reason = {}) {
    for (;;) {
        host_exit(code, reason);
    }
}

// Bytes read, negative on failure.
inline std::int64_t host_read(std::int64_t handle, void* buffer, std::size_t length) {
    return detail::signed_word(
        host_call(HostCall::read, static_cast<std::uint64_t>(handle), detail::word(buffer), length));
}

// Bytes written, negative on failure.
inline std::int64_t host_write(std::int64_t handle, const void* bytes, std::size_t count) {
    return detail::signed_word(
        host_call(HostCall::write, static_cast<std::uint64_t>(handle), detail::word(bytes), count));
}

// A handle, negative on failure.
inline std::int64_t host_open(std::string_view path, std::uint64_t flags) {
    return detail::signed_word(host_call(HostCall::open, detail::word(path.data()), path.size(), flags));
}

inline void host_close(std::int64_t handle) {
    host_call(HostCall::close, static_cast<std::uint64_t>(handle));
}

// Fills the 40-byte path information record at `record`; negative on failure.
inline std::int64_t host_info(std::string_view path, void* record) {
    return detail::signed_word(
        host_call(HostCall::info, detail::word(path.data()), path.size(), detail::word(record)));
}

// Whether the handle is a terminal: the host answers 1 for a terminal, 0 for
// anything else (a file, a pipe), negative for a handle that is not open. A
// failure reads as no terminal, so output meant for one is left plain.
inline bool host_is_terminal(std::int64_t handle) {
    return detail::signed_word(host_call(HostCall::terminal, static_cast<std::uint64_t>(handle))) == 1;
}

// The length in bytes of the value of the environment variable `name`,
// negative when the variable is not set (or the host has no environment).
inline std::int64_t host_environment_length(std::string_view name) {
    return detail::signed_word(host_call(HostCall::environment, detail::word(name.data()), name.size()));
}

// Whether the variable is set to a text that is not empty, as NO_COLOR asks
// to be read.
inline bool host_environment_set(std::string_view name) { return host_environment_length(name) > 0; }

// Copies the value of the environment variable `name` into the buffer, up to
// `capacity` bytes; the value's whole length, negative when the variable is
// not set. The third word is the address of the two words {buffer address,
// capacity}.
inline std::int64_t host_environment_value(std::string_view name, char* buffer, std::size_t capacity) {
    const std::uint64_t span[2] = {detail::word(buffer), capacity};
    return detail::signed_word(host_call(HostCall::environment_value, detail::word(name.data()), name.size(),
                                         detail::word(span)));
}

// The record that the zone call fills: how a time zone's clock reads at an
// instant. The caller sets the instant; the host sets the rest.
struct ZoneReading {
    std::int64_t instant = 0;          // in: Unix seconds
    std::int32_t offset_seconds = 0;   // the clock's lead on UTC, seconds east
    std::uint8_t daylight = 0;         // 1 while daylight-saving time is kept
    std::uint8_t abbreviation_length = 0;
    std::uint8_t name_length = 0;
    std::uint8_t padding = 0;
    char abbreviation[16] = {};        // "CET", "+03", not zero-terminated
    char name[96] = {};                // the zone's name, "Europe/Berlin"
};
static_assert(sizeof(ZoneReading) == 128, "the host fills exactly 128 bytes");

// Reads the clock of the zone `name` (an IANA name of the system's time-zone
// database, "Europe/Berlin") at the record's instant; the empty name is the
// host's own zone, whose name the host then gives in the record. Negative
// when the host knows no such zone (or has no zones at all, or the instant
// lies beyond what the host can tell).
inline std::int64_t host_zone(std::string_view name, ZoneReading& reading) {
    return detail::signed_word(
        host_call(HostCall::zone, detail::word(name.data()), name.size(), detail::word(&reading)));
}

// The address of a new block, nullptr when the host has no memory for it.
inline void* host_alloc(std::size_t size, std::size_t alignment) {
    return reinterpret_cast<void*>(static_cast<std::uintptr_t>(host_call(HostCall::alloc, size, alignment)));
}

inline void host_free(void* address, std::size_t size, std::size_t alignment) {
    host_call(HostCall::free, detail::word(address), size, alignment);
}

// One program argument as the host passes it: address and length, the text
// not zero-terminated.
struct HostArgument {
    std::uint64_t address;
    std::uint64_t length;
};

inline std::string_view argument_text(const HostArgument& argument) {
    return {reinterpret_cast<const char*>(static_cast<std::uintptr_t>(argument.address)),
            static_cast<std::size_t>(argument.length)};
}

}  // namespace lunisol::api

// The program's main operation, called by the host with the argument list
// (argument 0 is the program's name). It ends the process itself.
[[noreturn]] void program_main(const lunisol::api::HostArgument* arguments, std::uint64_t count);
