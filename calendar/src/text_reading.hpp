// Reading texts the calendar writes, a field at a time from the front.
#pragma once

#include <cstdint>
#include <string_view>

namespace lunisol::calendar::text_reading {

// Reads exactly `count` decimal digits from the front of `text`.
inline bool take_digits(std::string_view& text, std::size_t count, std::int64_t& value) {
    if (text.size() < count) return false;
    value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    text.remove_prefix(count);
    return true;
}

// Takes the byte `c` from the front of `text`, if it is there.
inline bool take(std::string_view& text, char c) {
    if (text.empty() || text.front() != c) return false;
    text.remove_prefix(1);
    return true;
}

}  // namespace lunisol::calendar::text_reading
