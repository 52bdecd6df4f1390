// The decimal number syntax of the command line (api::parse_decimal) on
// arbitrary bytes.
//
// Checked: a text is accepted exactly when it has the syntax (an independent
// reading of the grammar below); an accepted value is the C library's
// correctly rounded one, to the bit and with its sign; and the shortest text
// that reprints it is accepted again and gives back the same double.
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "api/number.hpp"
#include "fuzz_support.hpp"

namespace api = lunisol::api;

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool same_word(std::string_view text, std::string_view lower_word) {
    if (text.size() != lower_word.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
        if (c != lower_word[i]) return false;
    }
    return true;
}

// sign? ( inf | infinity | nan | digits "."? digits? | "." digits ) ( [eE] sign? digits )?
// where the exponent only follows the digit forms.
bool has_decimal_syntax(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const std::string_view body = text.substr(i);
    if (same_word(body, "inf") || same_word(body, "infinity") || same_word(body, "nan")) return true;
    bool digits = false;
    while (i < text.size() && is_digit(text[i])) ++i, digits = true;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && is_digit(text[i])) ++i, digits = true;
    }
    if (!digits) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        const std::size_t exponent_start = i;
        while (i < text.size() && is_digit(text[i])) ++i;
        if (i == exponent_start) return false;
    }
    return i == text.size();
}

bool same_double(double a, double b) {
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b) && std::signbit(a) == std::signbit(b);
    std::uint64_t bits_a = 0;
    std::uint64_t bits_b = 0;
    std::memcpy(&bits_a, &a, sizeof a);
    std::memcpy(&bits_b, &b, sizeof b);
    return bits_a == bits_b;
}

std::string shortest(double value) {
    char digits[64];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    return std::string(digits, result.ptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::optional<double> value;
    fuzz::hosted_library_call([&] { value = api::parse_decimal(text); });

    const bool valid = has_decimal_syntax(text);
    fuzz::require(value.has_value() == valid,
                  valid ? "a text of the syntax is accepted" : "a text off the syntax is refused", fuzz::shown(text));
    if (!value) return 0;

    // glibc's strtod rounds correctly and reads this grammar the same way
    // (it accepts more, but no text of it gets here); the text has no NUL
    // once accepted, so c_str() ends where it does.
    const double expected = std::strtod(text.c_str(), nullptr);
    fuzz::require(same_double(*value, expected), "the value is the correctly rounded double",
                  fuzz::shown(text) + " gave " + shortest(*value) + ", expected " + shortest(expected));

    const std::string again = shortest(*value);
    std::optional<double> reread;
    fuzz::hosted_library_call([&] { reread = api::parse_decimal(again); });
    fuzz::require(reread.has_value() && same_double(*reread, *value),
                  "an accepted number reprints to the same double", fuzz::shown(text) + " reprinted as " + again);
    return 0;
}
