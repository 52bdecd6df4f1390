// The whole command line of lunisol: the input is its arguments after the
// program's name, separated by NUL bytes (at most eight of them).
//
// Checked: the run ends in an exit with 0 and nothing on standard error, or
// with one of the two failure reports and nothing on standard output; a line
// with --help or --version gets the answer to that option alone; without a
// longitude among the arguments that are no option, the usage on standard
// error and exit 130; a longitude that is not finite or lies outside
// [-180, 180] fails; and a successful run prints one date line of the
// program's shape, "[-]HHYY-MM-DD CC:BB".
#include <cmath>
#include <string>

#include "api/number.hpp"
#include "fuzz_support.hpp"

namespace api = lunisol::api;

namespace {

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
    if (fuzz::answered_help_or_version("lunisol", words, run)) return 0;
    const std::vector<std::string_view> positional = fuzz::positional_words(words);
    if (positional.empty()) {
        fuzz::require_usage_failure("lunisol", run);
        return 0;
    }
    fuzz::require(run.err.substr(0, 7) != "Usage: ", "the usage only for a missing longitude", fuzz::shown(run.err));
    if (*run.exit_code != 0) {
        fuzz::require(run.out.empty(), "a failed run writes nothing to standard output", fuzz::shown(run.out));
        return 0;
    }
    std::optional<double> longitude;
    fuzz::hosted_library_call([&] { longitude = api::parse_decimal(positional[0]); });
    fuzz::require(fuzz::within(longitude, 180), "a run that succeeds has a longitude within 180 degrees",
                  fuzz::shown(positional[0]));
    fuzz::require(has_date_shape(run.out), "the output is one date line", fuzz::shown(run.out));
    return 0;
}
