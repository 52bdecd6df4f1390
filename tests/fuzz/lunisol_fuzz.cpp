// The whole command line of lunisol: the input is its arguments after the
// program's name, separated by NUL bytes (at most eight of them).
//
// Checked: the run ends in an exit with 0 and nothing on standard error, or
// with one of the two failure reports and nothing on standard output; without
// arguments the output is the usage text; otherwise a successful run prints
// one date line of the program's shape, "[-]HHYY-MM-DD CC:BB", when the
// longitude is a finite number of degrees within 180 (further out, or NaN,
// the fields need not be in range: the longitude is not checked).
#include <cmath>
#include <string>

#include "api/number.hpp"
#include "fuzz_support.hpp"

namespace api = lunisol::api;

namespace {

constexpr std::string_view USAGE = "Usage: lunisol <longitude> [<timestamp>]\n";

bool digit_run(std::string_view text, std::size_t& at, std::size_t at_least) {
    const std::size_t from = at;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
    return at - from >= at_least;
}

bool literal(std::string_view text, std::size_t& at, char c) {
    if (at < text.size() && text[at] == c) {
        ++at;
        return true;
    }
    return false;
}

// "-"? hundreds(2+) year(2) "-" month(2+) "-" day(2+) " " CC(2) ":" BB(2) "\n".
// The hundreds and the two year digits run together: four or more digits.
bool has_date_shape(std::string_view text) {
    std::size_t at = 0;
    literal(text, at, '-');
    if (!digit_run(text, at, 4)) return false;
    if (!literal(text, at, '-') || !digit_run(text, at, 2) || !literal(text, at, '-') || !digit_run(text, at, 2)) {
        return false;
    }
    const std::size_t time_from = at;
    if (!literal(text, at, ' ') || !digit_run(text, at, 2) || at - time_from != 3) return false;
    const std::size_t fraction_from = at;
    if (!literal(text, at, ':') || !digit_run(text, at, 2) || at - fraction_from != 3) return false;
    return literal(text, at, '\n') && at == text.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string_view> words = fuzz::split_words(data, size, 8);
    const fuzz::Run run = fuzz::run_program("lunisol", words);
    fuzz::require(run.exit_code.has_value(), "the program ends by an exit");
    if (*run.exit_code != 0) {
        fuzz::require(run.out.empty(), "a failed run writes nothing to standard output", fuzz::shown(run.out));
        return 0;
    }
    if (words.empty()) {
        fuzz::require(run.out == USAGE, "without arguments the output is the usage text", fuzz::shown(run.out));
        return 0;
    }
    std::optional<double> longitude;
    fuzz::hosted_library_call([&] { longitude = api::parse_decimal(words[0]); });
    fuzz::require(longitude.has_value(), "a run that succeeds has read its longitude", fuzz::shown(words[0]));
    if (std::isfinite(*longitude) && std::fabs(*longitude) <= 180) {
        fuzz::require(has_date_shape(run.out), "the output is one date line", fuzz::shown(run.out));
    }
    return 0;
}
