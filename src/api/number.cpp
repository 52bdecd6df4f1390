#include "api/number.hpp"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>

// fmt compiled into this file (its header-only form), so that neither the
// library nor the programs link anything of it.
#define FMT_HEADER_ONLY 1
// fmt's own checks, which a build without NDEBUG would have print to the
// standard error and end the process, are left out in every build: the
// library never writes or ends its caller, and the writer's tests hold it to
// std::to_chars.
#define FMT_ASSERT(condition, message) static_cast<void>(sizeof(condition))
// No locale: the texts are the same in every locale (no 'L' format), and
// without one fmt does not bring in the C++ library's locales, whose tables
// a static program would otherwise relocate at every start and which made
// up about 90 KB of the WebAssembly module.
#define FMT_STATIC_THOUSANDS_SEPARATOR ','
#include <fmt/compile.h>
#include <fmt/format.h>

#include "api/failure.hpp"

namespace lunisol::api {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool equals_ignoring_case(std::string_view text, std::string_view word) {
    if (text.size() != word.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (lower(text[i]) != word[i]) {
            return false;
        }
    }
    return true;
}

std::size_t count_digits(std::string_view text, std::size_t from) {
    std::size_t end = from;
    while (end < text.size() && is_digit(text[end])) {
        ++end;
    }
    return end - from;
}

// The decimal order of magnitude of a number already known to be valid and
// non-zero, up to a constant that does not matter: positive for a value that
// overflows, negative for one that underflows. from_chars says only that the
// value is out of range, not on which side.
bool magnitude_is_large(std::string_view digits_and_exponent) {
    std::int64_t position = 0;  // digits before the point, less leading zeros
    bool seen_point = false;
    bool seen_nonzero = false;
    std::size_t i = 0;
    for (; i < digits_and_exponent.size(); ++i) {
        const char c = digits_and_exponent[i];
        if (c == '.') {
            seen_point = true;
        } else if (is_digit(c)) {
            if (!seen_nonzero && c == '0') {
                if (seen_point) {
                    --position;
                }
                continue;
            }
            seen_nonzero = true;
            if (!seen_point) {
                ++position;
            }
        } else {
            break;
        }
    }
    std::int64_t exponent = 0;
    if (i < digits_and_exponent.size()) {  // at "e" or "E"
        ++i;
        bool negative = false;
        if (i < digits_and_exponent.size() && (digits_and_exponent[i] == '+' || digits_and_exponent[i] == '-')) {
            negative = digits_and_exponent[i] == '-';
            ++i;
        }
        constexpr std::int64_t cap = std::int64_t{1} << 40;  // far past any double's range
        for (; i < digits_and_exponent.size(); ++i) {
            exponent = std::min(cap, exponent * 10 + (digits_and_exponent[i] - '0'));
        }
        if (negative) {
            exponent = -exponent;
        }
    }
    return position + exponent > 0;
}

// The correctly rounded double of a text already read as digits with an
// optional point and exponent; result_out_of_range beyond the double range
// and below its smallest subnormal. The C++ library of the WebAssembly build
// has no from_chars for doubles; its C library's strtod rounds correctly too.
std::errc read_double(std::string_view body, double& value) {
#if defined(__cpp_lib_to_chars)
    const auto [end, error] = std::from_chars(body.data(), body.data() + body.size(), value,
                                              std::chars_format::general);
    if (error != std::errc{}) {
        return error;
    }
    return end == body.data() + body.size() ? std::errc{} : std::errc::invalid_argument;
#else
    // On the standard allocator: liblunisol has no host.
    const std::string terminated(body.data(), body.size());
    errno = 0;
    char* end = nullptr;
    value = std::strtod(terminated.c_str(), &end);
    if (end != terminated.c_str() + terminated.size()) {
        return std::errc::invalid_argument;
    }
    return errno == ERANGE && (value == 0 || std::isinf(value)) ? std::errc::result_out_of_range : std::errc{};
#endif
}

}  // namespace

std::optional<double> parse_decimal(std::string_view text) {
    bool negative = false;
    std::string_view body = text;
    if (!body.empty() && (body.front() == '+' || body.front() == '-')) {
        negative = body.front() == '-';
        body.remove_prefix(1);
    }
    if (equals_ignoring_case(body, "inf") || equals_ignoring_case(body, "infinity")) {
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    }
    if (equals_ignoring_case(body, "nan")) {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        return negative ? -nan : nan;
    }

    // digits [ "." digits ] [ exponent ], with digits on at least one side of the point.
    std::size_t at = 0;
    const std::size_t whole = count_digits(body, at);
    at += whole;
    std::size_t fraction = 0;
    if (at < body.size() && body[at] == '.') {
        ++at;
        fraction = count_digits(body, at);
        at += fraction;
    }
    if (whole == 0 && fraction == 0) {
        return std::nullopt;
    }
    if (at < body.size() && (body[at] == 'e' || body[at] == 'E')) {
        ++at;
        if (at < body.size() && (body[at] == '+' || body[at] == '-')) {
            ++at;
        }
        const std::size_t exponent_digits = count_digits(body, at);
        if (exponent_digits == 0) {
            return std::nullopt;
        }
        at += exponent_digits;
    }
    if (at != body.size()) {
        return std::nullopt;
    }

    double value = 0.0;
    const std::errc error = read_double(body, value);
    if (error == std::errc::result_out_of_range) {
        value = magnitude_is_large(body) ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (error != std::errc{}) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

std::optional<std::int64_t> parse_integer(std::string_view text) {
    std::string_view body = text;
    bool negative = false;
    if (!body.empty() && (body.front() == '+' || body.front() == '-')) {
        negative = body.front() == '-';
        body.remove_prefix(1);
    }
    if (body.empty() || count_digits(body, 0) != body.size()) {
        return std::nullopt;
    }
    // Accumulate toward the negative side, which holds one more value.
    std::int64_t value = 0;
    for (const char c : body) {
        const std::int64_t digit = c - '0';
        if (value < (std::numeric_limits<std::int64_t>::min() + digit) / 10) {
            return std::nullopt;
        }
        value = value * 10 - digit;
    }
    if (!negative) {
        if (value == std::numeric_limits<std::int64_t>::min()) {
            return std::nullopt;
        }
        value = -value;
    }
    return value;
}

double parse_decimal_or_fatal(std::string_view text, std::string_view message) {
    const std::optional<double> value = parse_decimal(text);
    if (!value) on_fatal_error(message);
    return *value;
}

std::int64_t parse_integer_or_fatal(std::string_view text, std::string_view message) {
    const std::optional<std::int64_t> value = parse_integer(text);
    if (!value) on_fatal_error(message);
    return *value;
}

std::int64_t checked_add(std::int64_t a, std::int64_t b, std::string_view message) {
    std::int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) on_fatal_error(message);
    return sum;
}

std::int64_t checked_subtract(std::int64_t a, std::int64_t b, std::string_view message) {
    std::int64_t difference = 0;
    if (__builtin_sub_overflow(a, b, &difference)) on_fatal_error(message);
    return difference;
}

std::int64_t checked_multiply(std::int64_t a, std::int64_t b, std::string_view message) {
    std::int64_t product = 0;
    if (__builtin_mul_overflow(a, b, &product)) on_fatal_error(message);
    return product;
}

std::int64_t saturating_add(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) {
        return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    }
    return sum;
}

std::int64_t truncate_to_int64(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    // 2^63 is exact in double; every double below it fits once truncated.
    constexpr double limit = 9223372036854775808.0;
    if (value >= limit) {
        return std::numeric_limits<std::int64_t>::max();
    }
    if (value < -limit) {
        return std::numeric_limits<std::int64_t>::min();
    }
    return static_cast<std::int64_t>(value);
}

std::int64_t round_to_int64(double value) { return truncate_to_int64(std::round(value)); }

namespace {

ShortestDecimal word(std::string_view text) {
    ShortestDecimal out;
    std::memcpy(out.bytes, text.data(), text.size());
    out.size = text.size();
    return out;
}

char* copy(char* to, const char* from, std::size_t count) {
    std::memcpy(to, from, count);
    return to + count;
}

char* zeros(char* to, std::size_t count) {
    std::memset(to, '0', count);
    return to + count;
}

// The digits of a whole double from 2^53 up to 2^74 (the plain layout
// reaches no further: above 10^21 the scientific one is shorter), exactly:
// its 53-bit significand shifted left by at most 21 places, in 128 bits.
__extension__ typedef unsigned __int128 Whole;
char* whole_number(char* to, double value) {
    int binary_exponent = 0;
    const double fraction = std::frexp(value, &binary_exponent);  // in [0.5, 1)
    Whole number = static_cast<Whole>(static_cast<std::uint64_t>(std::ldexp(fraction, 53))) << (binary_exponent - 53);
    char reversed[24];
    std::size_t count = 0;
    do {
        reversed[count++] = static_cast<char>('0' + static_cast<int>(number % 10));
        number /= 10;
    } while (number != 0);
    while (count != 0) *to++ = reversed[--count];
    return to;
}

}  // namespace

ShortestDecimal shortest_decimal(double value) {
    if (std::isnan(value)) return word(std::signbit(value) ? "-nan" : "nan");
    if (std::isinf(value)) return word(value < 0 ? "-inf" : "inf");
    if (value == 0) return word(std::signbit(value) ? "-0" : "0");
    const double magnitude_value = std::fabs(value);

    // fmt finds the fewest significant digits that read back as the value
    // (the same in every build: no C or C++ library call is involved), and
    // lays them out its own way: "123.45" and "0.00012345" from 1e-4 up to
    // 1e16, a whole number padded with zeros ("1000"), and "1.2345e+16",
    // "1e-05" beyond. Only its digits and their decimal exponent are taken
    // from that text.
    char written[40];  // fmt's longest, "1.2345678901234567e-308", is 23
    const char* const written_end = fmt::format_to(written, FMT_COMPILE("{}"), magnitude_value);
    const char* at = written;
    char digits[24];
    std::size_t count = 0;
    int exponent = -1;  // of the first significant digit
    for (; at != written_end && *at != '.' && *at != 'e'; ++at) {
        digits[count++] = *at;
        ++exponent;
    }
    if (at != written_end && *at == '.') {
        ++at;
        if (digits[0] == '0') {  // "0.000ddd"
            count = 0;
            exponent = -1;
            for (; *at == '0'; ++at) --exponent;
        }
        for (; at != written_end && *at != 'e'; ++at) digits[count++] = *at;
    }
    if (at != written_end) {  // "e+XX", "e-XXX"
        const bool negative = at[1] == '-';
        int shown = 0;
        for (at += 2; at != written_end; ++at) shown = shown * 10 + (*at - '0');
        exponent += negative ? -shown : shown;
    }
    while (digits[count - 1] == '0') --count;  // a whole number's padding
    const std::size_t magnitude = static_cast<std::size_t>(exponent < 0 ? -exponent : exponent);

    // Laid out as std::to_chars lays out a double without a format: the
    // plain form when it is no longer than the scientific one, whose
    // exponent has a sign and at least two digits.
    const std::size_t scientific_size = count + (count > 1 ? 1 : 0) + 2 + (magnitude >= 100 ? 3 : 2);
    const std::size_t plain_size = exponent >= static_cast<int>(count) - 1 ? magnitude + 1
                                   : exponent >= 0                          ? count + 1
                                                                            : count + 1 + magnitude;
    ShortestDecimal out;
    char* to = out.bytes;
    if (value < 0) *to++ = '-';
    if (plain_size > scientific_size) {
        *to++ = digits[0];
        if (count > 1) {
            *to++ = '.';
            to = copy(to, digits + 1, count - 1);
        }
        *to++ = 'e';
        *to++ = exponent < 0 ? '-' : '+';
        if (magnitude < 10) *to++ = '0';
        to = fmt::format_to(to, FMT_COMPILE("{}"), magnitude);
    } else if (exponent >= static_cast<int>(count) - 1) {
        // A whole number, with all its digits as to_chars writes it: 2^60
        // is 1152921504606846976, not 1152921504606847000. Below 2^53 the
        // doubles lie at most 1 apart, so the shortest digits padded with
        // zeros are the value itself; above, its exact digits.
        if (magnitude_value < 9007199254740992.0) {
            to = zeros(copy(to, digits, count), magnitude + 1 - count);
        } else {
            to = whole_number(to, magnitude_value);
        }
    } else if (exponent >= 0) {
        const std::size_t point = magnitude + 1;
        to = copy(to, digits, point);
        *to++ = '.';
        to = copy(to, digits + point, count - point);
    } else {
        *to++ = '0';
        *to++ = '.';
        to = copy(zeros(to, magnitude - 1), digits, count);
    }
    out.size = static_cast<std::size_t>(to - out.bytes);
    return out;
}

}  // namespace lunisol::api
