// Whole-file reading over the host calls, and the clock device.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "api/memory.hpp"

namespace lunisol::api {

// The record that the host's path information call fills: 40 bytes,
// little-endian. Only the size and the kind are read after the call.
struct PathInfo {
    std::uint64_t name_capacity = 0;  // a block of this many bytes at name_address, if non-zero
    std::uint64_t name_address = 1;   // with length 0: the empty text
    std::uint64_t name_length = 0;
    std::uint64_t reserved = 0;
    std::uint32_t size = 0;  // bytes in the entry
    std::uint8_t kind = 1;   // 0 directory, 1 regular file, 2 device
    std::uint8_t padding[3] = {0, 0, 0};
};
static_assert(sizeof(PathInfo) == 40, "the host fills exactly 40 bytes");

// The open flags for an entry of the given kind.
std::uint64_t open_flags_for_kind(std::uint8_t kind);

using Bytes = Vector<char>;

// The whole content of the entry at `path`, read with one info, one open and
// one read of the reported size. Absent on any failure; an allocation failure
// ends the process.
std::optional<Bytes> read_file(std::string_view path);

// The whole content of the entry at `path` read as one number of the decimal
// syntax (see api/number.hpp), or 0.0 when the entry cannot be read, is not
// UTF-8 or does not hold exactly such a number (no blanks or line ends).
double read_number_file(std::string_view path);

inline constexpr std::string_view CLOCK_DEVICE_PATH = "/dev/clk/epoch";

// Seconds since 1970-01-01T00:00:00 UTC from the clock device, or 0.0 when
// they cannot be had.
double read_clock_epoch();

}  // namespace lunisol::api
