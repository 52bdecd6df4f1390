// The number syntax of the command line and the clock, and the saturating
// conversions from double to a 64-bit integer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace lunisol::api {

// Reads a whole text as a decimal floating-point number: an optional "+" or
// "-", then either one of the words inf, infinity, nan in any letter case, or
// decimal digits with an optional "." (digits may be missing on one side of
// the point, not on both) and an optional exponent ("e" or "E", an optional
// sign, one or more digits). Nothing else, no blanks. The value is the
// correctly rounded double; beyond the double range it is the infinity of its
// sign, below the smallest subnormal the zero of its sign.
std::optional<double> parse_decimal(std::string_view text);

// parse_decimal, or the fatal error `message` for a text that is not such a
// number.
double parse_decimal_or_fatal(std::string_view text, std::string_view message);

// Reads a whole text as a signed 64-bit decimal integer: an optional "+" or
// "-", then one or more ASCII digits and nothing else. Absent for any other
// text and for a value outside the signed 64-bit range.
std::optional<std::int64_t> parse_integer(std::string_view text);

// parse_integer, or the fatal error `message`.
std::int64_t parse_integer_or_fatal(std::string_view text, std::string_view message);

// a + b, a - b and a * b in 64 bits, or the fatal error `message` when the
// result does not fit.
std::int64_t checked_add(std::int64_t a, std::int64_t b, std::string_view message);
std::int64_t checked_subtract(std::int64_t a, std::int64_t b, std::string_view message);
std::int64_t checked_multiply(std::int64_t a, std::int64_t b, std::string_view message);

// a + b in 64 bits, or the limit of the range on the side it overflows.
std::int64_t saturating_add(std::int64_t a, std::int64_t b);

// Truncates toward zero and saturates: NaN gives 0, values beyond the signed
// 64-bit range give its nearest limit.
std::int64_t truncate_to_int64(double value);

// Rounds to the nearest integer, halves away from zero, then saturates like
// truncate_to_int64.
std::int64_t round_to_int64(double value);

// A double as the shortest decimal text that reads back as the same double,
// written as std::to_chars writes it without a format: the shorter of the
// plain and the scientific form, the plain one on a tie ("13.4", "-180",
// "1e-07", "1e+21", "0.001", "-0", "inf", "-nan"). The digits are fmt's, so
// the text is the same in every build, the WebAssembly one included, whose
// C++ library has no std::to_chars for doubles.
struct ShortestDecimal {
    char bytes[32] = {};
    std::size_t size = 0;

    std::string_view text() const { return {bytes, size}; }
};
ShortestDecimal shortest_decimal(double value);

}  // namespace lunisol::api
