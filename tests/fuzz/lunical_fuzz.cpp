// The whole command line of lunical: the input is its arguments after the
// program's name, separated by NUL bytes (at most eight of them).
//
// Checked: a line with --help or --version gets the answer to that option
// alone; without exactly three arguments that are no option, the usage on
// standard error and exit 130; a failed run leaves standard output empty; a
// run succeeds exactly when the longitude is a place and the range lies
// within 1623-01-01T00:00:00Z (or the calendar's first instant at the
// longitude, where that is earlier) to 3001-01-01T00:00:00Z, in order; and a
// successful run writes one calendar whose every line holds at most 75
// octets and ends in CRLF, with its BEGIN and END lines balanced.
//
// A range wider than MAX_SPAN is cut to MAX_SPAN, its end given as @SECONDS,
// so that one input stays within libFuzzer's time limit under the
// sanitizers; the program tests export the whole range.
#include <algorithm>
#include <string>
#include <vector>

#include "api/number.hpp"
#include "cli/instant.hpp"
#include "fuzz_support.hpp"
#include "lunisol/lunisol.hpp"

namespace cli = lunisol::cli;

namespace {

constexpr std::int64_t FIRST_ALLOWED = -10950249600;  // 1623-01-01T00:00:00Z
constexpr std::int64_t END_ALLOWED = 32535216000;     // 3001-01-01T00:00:00Z
constexpr std::int64_t MAX_SPAN = 4 * 31557600;       // four years

// Lines ending in CRLF, at most 75 octets each, and BEGIN:X ... END:X
// nested, from BEGIN:VCALENDAR to END:VCALENDAR.
void require_calendar(std::string_view text) {
    std::vector<std::string_view> open;
    bool closed = false;
    while (!text.empty()) {
        const std::size_t end = text.find("\r\n");
        fuzz::require(end != std::string_view::npos, "every line ends in CRLF", fuzz::shown(text.substr(0, 80)));
        const std::string_view line = text.substr(0, end);
        fuzz::require(line.size() <= 75, "no line holds more than 75 octets", fuzz::shown(line));
        fuzz::require(line.find_first_of("\r\n") == std::string_view::npos, "no stray CR or LF in a line",
                      fuzz::shown(line));
        fuzz::require(!closed, "nothing after END:VCALENDAR", fuzz::shown(line));
        if (line.substr(0, 6) == "BEGIN:") {
            fuzz::require(!open.empty() || line == "BEGIN:VCALENDAR", "the calendar comes first", fuzz::shown(line));
            open.push_back(line.substr(6));
        } else if (line.substr(0, 4) == "END:") {
            fuzz::require(!open.empty() && open.back() == line.substr(4), "END closes the last BEGIN",
                          fuzz::shown(line));
            open.pop_back();
            closed = open.empty();
        } else {
            fuzz::require(!open.empty(), "every line inside the calendar", fuzz::shown(line));
        }
        text.remove_prefix(end + 2);
    }
    fuzz::require(closed, "the calendar ends with END:VCALENDAR");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string_view> words = fuzz::split_words(data, size, 8);
    const std::vector<std::string_view> positional = fuzz::positional_words(words);

    std::optional<double> longitude;
    std::optional<std::int64_t> from;
    std::optional<std::int64_t> to;
    if (positional.size() == 3) {
        fuzz::hosted_library_call([&] {
            longitude = api::parse_decimal(positional[0]);
            from = cli::read_instant(positional[1], cli::PlainSeconds::Integer);
            to = cli::read_instant(positional[2], cli::PlainSeconds::Integer);
        });
    }
    std::string cut_end;
    if (from && to && *to > *from && *to - *from > MAX_SPAN) {
        for (std::string_view& word : words) {
            if (word.data() == positional[2].data()) {
                to = *from + MAX_SPAN;
                cut_end = "@" + std::to_string(*to);
                word = cut_end;
            }
        }
    }

    const fuzz::Run run = fuzz::run_program("lunical", words);
    fuzz::require(run.exit_code.has_value(), "the program ends by an exit");
    if (fuzz::answered_help_or_version("lunical", words, run)) return 0;
    if (positional.size() != 3) {
        fuzz::require_usage_failure("lunical", run);
        return 0;
    }
    fuzz::require(run.err.substr(0, 7) != "Usage: ", "the usage only for a wrong count of arguments",
                  fuzz::shown(run.err));
    std::int64_t first = FIRST_ALLOWED;
    if (fuzz::within(longitude, 180)) first = std::min(first, lunisol::first_placed_instant(*longitude).value());
    const bool valid = fuzz::within(longitude, 180) && from && to && first <= *from && *from <= *to &&
                       *to <= END_ALLOWED;
    // "now" is read again by the program, a second later perhaps.
    const bool reads_clock = positional[1] == "now" || positional[2] == "now";
    if (!reads_clock) {
        fuzz::require(valid == (*run.exit_code == 0),
                      "a run succeeds exactly for a place and a range in order within 1623 to 3000");
    }
    if (*run.exit_code != 0) {
        fuzz::require(run.out.empty(), "a failed run writes nothing to standard output", fuzz::shown(run.out));
        return 0;
    }
    require_calendar(run.out);
    return 0;
}
