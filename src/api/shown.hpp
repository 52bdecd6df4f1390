// A text that was given, as a message shows it: printable ASCII as it is,
// any other byte (and the backslash and the double quote, so that the text
// reads back unambiguously) as \xNN, cut after 40 bytes with "..." after it.
// Shown bare, for a text that was read, or quoted between double quotes, for
// one that could not be, which may be empty or a blank.
#pragma once

#include <cstddef>
#include <string_view>

namespace lunisol::api {

inline constexpr std::size_t SHOWN_BYTES = 40;

// Appends the bytes, escaped and cut, without the "..." of a cut text.
template <typename String>
void append_escaped(String& out, std::string_view bytes) {
    static constexpr char HEX[] = "0123456789abcdef";
    for (const char c : bytes.substr(0, SHOWN_BYTES)) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u < 0x7f && c != '"' && c != '\\') {
            out.push_back(c);
        } else {
            out.push_back('\\');
            out.push_back('x');
            out.push_back(HEX[u >> 4]);
            out.push_back(HEX[u & 15]);
        }
    }
}

template <typename String>
void append_shown(String& out, std::string_view bytes) {
    append_escaped(out, bytes);
    if (bytes.size() > SHOWN_BYTES) out.append("...");
}

template <typename String>
void append_quoted(String& out, std::string_view bytes) {
    out.push_back('"');
    append_escaped(out, bytes);
    out.push_back('"');
    if (bytes.size() > SHOWN_BYTES) out.append("...");
}

}  // namespace lunisol::api
