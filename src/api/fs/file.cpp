/*
 * Reads a whole entry through the host, and on top of that a number and the clock. The info call
 * comes first because its size sets the buffer and its kind the open flags. Each return after it
 * goes through discard, and each return after a successful open closes the handle.
 */
#include "api/fs/file.hpp"

#include "api/host.hpp"
#include "api/number.hpp"
#include "api/utf8.hpp"

namespace lunisol::api {

namespace {

// The host may hand a name block back in the record; it is ours to release.
void discard(PathInfo& info) {
    // A capacity of 0 means there is no block to release; setting it to 0 afterwards makes a
    // second call do nothing.
    if (info.name_capacity != 0) {
        release(reinterpret_cast<void*>(static_cast<std::uintptr_t>(info.name_address)),
                static_cast<std::size_t>(info.name_capacity), 1);
        info.name_capacity = 0;
    }
}

// Well-formed UTF-8: no stray continuation bytes, no overlong forms, no
// surrogates, nothing above U+10FFFF.
bool is_utf8(std::string_view bytes) {
    while (!bytes.empty()) {
        const std::size_t length = utf8_sequence_length(bytes);
        if (length == 0) {
            return false;
        }
        bytes.remove_prefix(length);
    }
    return true;
}

}  // namespace

std::optional<Bytes> read_file(std::string_view path) {
    PathInfo info;
    if (host_info(path, &info) < 0) {
        discard(info);
        return std::nullopt;
    }
    const std::int64_t handle = host_open(path, open_flags_for_kind(info.kind));
    if (handle < 0) {
        discard(info);
        return std::nullopt;
    }
    Bytes buffer(info.size, '\0');
    const std::int64_t count = host_read(handle, buffer.data(), buffer.size());
    if (count < 0) {
        host_close(handle);
        discard(info);
        return std::nullopt;
    }
    // The read may give less than the reported size: with 100 reported and 40 read, this drops the
    // 60 zero bytes left at the end.
    buffer.resize(static_cast<std::size_t>(count), '\0');
    host_close(handle);
    discard(info);
    return buffer;
}

double read_number_file(std::string_view path) {
    const std::optional<Bytes> content = read_file(path);
    if (!content) {
        return 0.0;
    }
    const std::string_view text(content->data(), content->size());
    if (!is_utf8(text)) {
        return 0.0;
    }
    // A caller cannot tell a file that holds 0 from one that failed, as both give 0.0.
    return parse_decimal(text).value_or(0.0);
}

double read_clock_epoch() { return read_number_file(CLOCK_DEVICE_PATH); }

}  // namespace lunisol::api
