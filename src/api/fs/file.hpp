// Whole-file reading over the host calls, and the clock device.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "api/host.hpp"
#include "api/memory.hpp"

namespace lunisol::api {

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
