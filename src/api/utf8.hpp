// Well-formed UTF-8, one sequence at a time.
#pragma once

#include <cstddef>
#include <string_view>

namespace lunisol::api {

// The length of the well-formed UTF-8 sequence at the front of `bytes` (1 to
// 4), or 0 when it does not begin with one: an empty text, a stray
// continuation byte, an overlong form, a surrogate, a value above U+10FFFF,
// or a sequence cut short.
std::size_t utf8_sequence_length(std::string_view bytes);

}  // namespace lunisol::api
