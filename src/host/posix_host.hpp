// The stand-in host for Linux: the host calls over POSIX.
#pragma once

#include <cstdint>

#include "api/host.hpp"

namespace lunisol::host {

// Carries out one host call. Negative results are -errno (or -1) as a word.
std::uint64_t posix_call(api::HostCall call, std::uint64_t first, std::uint64_t second, std::uint64_t third);

// The text the clock device holds now: the real-time clock as decimal
// seconds with six decimals, such as "1766358000.123456".
std::string_view clock_text(char (&buffer)[32]);

}  // namespace lunisol::host
