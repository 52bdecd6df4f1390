#include "api/number.hpp"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>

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

void append(ShortestDecimal& out, std::string_view text) {
    std::memcpy(out.bytes + out.size, text.data(), text.size());
    out.size += text.size();
}

bool reads_back(const char* text, double value) { return std::strtod(text, nullptr) == value; }

// Adds one to the last digit of "d.ddde+XX" (a magnitude), carrying; false
// where the carry would need another digit in front.
bool next_up(char* scientific) {
    char* at = std::strchr(scientific, 'e');
    while (at != scientific) {
        --at;
        if (*at == '.') continue;
        if (*at == '-') return false;
        if (*at != '9') {
            ++*at;
            return true;
        }
        *at = '0';
    }
    return false;
}

}  // namespace

ShortestDecimal shortest_decimal_by_printf(double value) {
    ShortestDecimal out;
    if (std::isnan(value)) {
        append(out, std::signbit(value) ? "-nan" : "nan");
        return out;
    }
    if (std::isinf(value)) {
        append(out, value < 0 ? "-inf" : "inf");
        return out;
    }
    if (value == 0) {
        append(out, std::signbit(value) ? "-0" : "0");
        return out;
    }
    // The fewest significant digits that read back as the value; 17 always
    // do. snprintf only formats here, into the buffer: nothing is read or
    // written outside.
    char scientific[40];
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(scientific, sizeof scientific, "%.*e", precision - 1, value);
        if (precision == 17 || reads_back(scientific, value)) break;
        // At a power of two the doubles below lie twice as close as those
        // above, so the correctly rounded decimal, below the value, can miss
        // while the next one up reads back.
        if (std::fabs(std::strtod(scientific, nullptr)) < std::fabs(value) && next_up(scientific) && reads_back(scientific, value)) break;
    }

    // "-d.ddde+XX": the digits without the point, and the exponent.
    const std::string_view written(scientific);
    const bool negative = written.front() == '-';
    const std::size_t e = written.find('e');
    char digits[20];
    std::size_t count = 0;
    for (std::size_t i = negative ? 1 : 0; i < e; ++i) {
        if (written[i] != '.') digits[count++] = written[i];
    }
    const int exponent = std::atoi(scientific + e + 1);
    const std::size_t magnitude = static_cast<std::size_t>(exponent < 0 ? -exponent : exponent);

    // As to_chars chooses: the plain form when it is no longer than the
    // scientific one.
    const std::size_t scientific_size = count + (count > 1 ? 1 : 0) + 2 + (magnitude >= 100 ? 3 : 2);
    const std::size_t plain_size = exponent >= static_cast<int>(count) - 1 ? magnitude + 1
                                   : exponent >= 0                          ? count + 1
                                                                            : count + 1 + magnitude;
    if (negative) append(out, "-");
    const std::string_view shown(digits, count);
    if (plain_size > scientific_size) {
        append(out, shown.substr(0, 1));
        if (count > 1) {
            append(out, ".");
            append(out, shown.substr(1));
        }
        append(out, exponent < 0 ? "e-" : "e+");
        if (magnitude < 10) append(out, "0");
        char exponent_digits[16];
        std::snprintf(exponent_digits, sizeof exponent_digits, "%zu", magnitude);
        append(out, exponent_digits);
    } else if (exponent >= static_cast<int>(count) - 1) {
        // A whole number, written with all its digits as to_chars does:
        // 2^60 is 1152921504606846976, not 1152921504606847000.
        char whole[32];
        std::snprintf(whole, sizeof whole, "%.0f", std::fabs(value));
        append(out, whole);
    } else if (exponent >= 0) {
        const std::size_t point = magnitude + 1;
        append(out, shown.substr(0, point));
        append(out, ".");
        append(out, shown.substr(point));
    } else {
        append(out, "0.");
        for (std::size_t i = 1; i < magnitude; ++i) append(out, "0");
        append(out, shown);
    }
    return out;
}

ShortestDecimal shortest_decimal(double value) {
#if defined(__cpp_lib_to_chars)
    ShortestDecimal out;
    const auto written = std::to_chars(out.bytes, out.bytes + sizeof out.bytes, value);
    out.size = static_cast<std::size_t>(written.ptr - out.bytes);
    return out;
#else
    return shortest_decimal_by_printf(value);
#endif
}

}  // namespace lunisol::api
