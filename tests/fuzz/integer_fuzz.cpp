// The integer syntax of lunigrid's timestamp (api::parse_integer) on
// arbitrary bytes.
//
// Checked: a text is accepted exactly when it is an optional sign and one or
// more ASCII digits whose value fits in 64 signed bits, the value is the C
// library's, and the plain decimal that reprints it gives it back.
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>

#include "api/number.hpp"
#include "fuzz_support.hpp"

namespace api = lunisol::api;

namespace {

bool has_integer_syntax(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (i == text.size()) return false;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::optional<std::int64_t> value;
    fuzz::hosted_library_call([&] { value = api::parse_integer(text); });

    if (!has_integer_syntax(text)) {
        fuzz::require(!value, "a text off the syntax is refused", fuzz::shown(text));
        return 0;
    }
    // Only signs and digits here, so strtoll reads the whole text.
    errno = 0;
    const long long expected = std::strtoll(text.c_str(), nullptr, 10);
    const bool in_range = errno != ERANGE;
    fuzz::require(value.has_value() == in_range,
                  in_range ? "a value in range is accepted" : "a value out of range is refused", fuzz::shown(text));
    if (!value) return 0;
    fuzz::require(*value == expected, "the value is the text's",
                  fuzz::shown(text) + " gave " + std::to_string(*value));

    const std::string again = std::to_string(*value);
    std::optional<std::int64_t> reread;
    fuzz::hosted_library_call([&] { reread = api::parse_integer(again); });
    fuzz::require(reread == value, "an accepted integer reprints to the same value", again);
    return 0;
}
