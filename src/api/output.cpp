/*
 * Hands each piece of output to the host in one call and treats any result but the full byte count
 * as fatal. The raw result goes to the failure path, which sorts it into a known error, a short
 * count or a bare error number.
 */
#include "api/output.hpp"

#include <cerrno>
#include <charconv>

#include "api/failure.hpp"
#include "api/host.hpp"

namespace lunisol::api {

namespace {

// `code` is the positive error number, so it is negated before it is compared with a host result.
struct WriteFailure {
    std::int64_t code;
    std::string_view reason;
};

// The reasons a write to standard output fails in practice, by the error
// number the host hands back negated.
constexpr WriteFailure WRITE_FAILURES[] = {
    {EPIPE, "cannot write to standard output: broken pipe"},
    {ENOSPC, "cannot write to standard output: no space left on device"},
    {EFBIG, "cannot write to standard output: file too large"},
    {EIO, "cannot write to standard output: input/output error"},
    {EBADF, "cannot write to standard output: bad file descriptor"},
    {EDQUOT, "cannot write to standard output: disk quota exceeded"},
    {EAGAIN, "cannot write to standard output: resource temporarily unavailable"},
    {EACCES, "cannot write to standard output: permission denied"},
    {EPERM, "cannot write to standard output: operation not permitted"},
    {EINVAL, "cannot write to standard output: invalid argument"},
    {ENXIO, "cannot write to standard output: no such device or address"},
};

[[noreturn]] void write_failed(std::int64_t written) {
    for (const WriteFailure& failure : WRITE_FAILURES) {
        if (written == -failure.code) on_fatal_error(failure.reason);
    }
    // Codes in the table are positive, so a count from 0 up matches none of them and arrives here.
    if (written >= 0) on_fatal_error("cannot write to standard output: a write took only part of its bytes");
    // Any other error by its number.
    constexpr std::string_view LEAD = "cannot write to standard output: error ";
    // 24 characters hold the 20 digits of the largest 64-bit value, so the conversion cannot run
    // out of room.
    char text[LEAD.size() + 24];
    LEAD.copy(text, LEAD.size());
    // Subtracting as unsigned turns -5 into 5 and is defined even for the lowest int64, whose
    // signed negation would overflow.
    const std::to_chars_result end = std::to_chars(text + LEAD.size(), text + sizeof text, 0 - static_cast<std::uint64_t>(written));
    on_fatal_error(std::string_view(text, static_cast<std::size_t>(end.ptr - text)));
}

}  // namespace

void write_output(std::string_view bytes) {
    const std::int64_t written = host_write(STDOUT_HANDLE, bytes.data(), bytes.size());
    if (written < 0 || static_cast<std::uint64_t>(written) != bytes.size()) write_failed(written);
}

}  // namespace lunisol::api
