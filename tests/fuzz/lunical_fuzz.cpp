// The whole command line of lunical: the input is its arguments after the
// program's name, separated by NUL bytes (at most eight of them); for inputs
// whose length is a multiple of three NO_COLOR is set.
//
// Checked: the command-line rules every program keeps (fuzz_support.hpp's
// check_command_line): --help and --version, a line on each unknown option,
// the usage for an option given a value, for fewer than three arguments that
// are no option and, after a line that names it, for a fourth; nothing on
// standard output after a failure, and no escape in a report under
// NO_COLOR. A run succeeds exactly when the longitude is a place and the
// range, read as read_instant reads the ends of a range, lies within
// 1623-01-01T00:00:00Z (or the calendar's first instant at the longitude,
// where that is earlier) to 3001-01-01T00:00:00Z, in order, and holds an
// event (a month start, or a phase or season asked for, as the library
// lists them); a reversed one says so, and so does one without an event.
// A successful run writes one calendar whose every line holds at most 75
// octets and ends in CRLF, with its BEGIN and END lines balanced and at
// least one VEVENT, whose instants have no DURATION or DTEND; for a range of
// two dates, every month and year start on a date from the first up to the
// second, the second excluded.
//
// A range wider than MAX_SPAN is cut to MAX_SPAN, its end given as @SECONDS,
// so that one input stays within libFuzzer's time limit under the
// sanitizers; the program tests export the whole range.
// A line that names a place or a time zone (--place, --tz, or a word where
// the first coordinate stands) reads the system's time-zone database; of
// it only what every run keeps is checked (fuzz_support.hpp's check_report).
#include <algorithm>
#include <string>
#include <vector>

#include "api/number.hpp"
#include "cli/instant.hpp"
#include "fuzz_support.hpp"
#include "lunisol/lunisol.hpp"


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

// An instant is a DTSTART alone, an event of no duration.
void require_instants_alone(std::string_view text) {
    fuzz::require(text.find("\r\nBEGIN:VEVENT\r\n") != std::string_view::npos, "a calendar holds an event");
    fuzz::require(text.find("\r\nDURATION:") == std::string_view::npos, "no DURATION");
    fuzz::require(text.find("\r\nDTEND:") == std::string_view::npos, "no DTEND but a date's");
}

// Whether the range [from, to) at the longitude holds an event the export
// writes: a month start, or a phase or a season where they are asked for.
bool holds_event(double longitude, std::int64_t from, std::int64_t to, const std::vector<std::string_view>& words) {
    const auto given = [&words](std::string_view option) {
        return std::find(words.begin(), words.end(), option) != words.end();
    };
    const lunisol::MonthKind kind = given("--solar") ? lunisol::MonthKind::Solar : lunisol::MonthKind::Lunar;
    bool found = false;
    fuzz::hosted_library_call([&] {
        const std::int64_t first = std::max(from, lunisol::first_placed_instant(longitude).value());
        found = (first < to && !lunisol::month_starts_between(first, to, longitude, kind).value().empty()) ||
                (given("--phases") && !lunisol::phases_between(from, to).value().empty()) ||
                (given("--seasons") && !lunisol::seasons_between(from, to).value().empty());
    });
    return found;
}

// "2027-01-07" as it stands in a DTSTART of a date, "20270107"; absent for
// any other text.
std::optional<std::string> date_value(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    std::string value;
    for (const std::size_t at : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u}) {
        if (text[at] < '0' || text[at] > '9') return std::nullopt;
        value.push_back(text[at]);
    }
    // Years up to 1101 are the calendar's own, whose dates are no Gregorian
    // dates.
    if (value.substr(0, 4) <= "1101") return std::nullopt;
    return value;
}

// Every all-day event of the calendar on a date from `first` up to `end`.
void require_dates_within(std::string_view text, const std::string& first, const std::string& end) {
    constexpr std::string_view START = "\r\nDTSTART;VALUE=DATE:";
    for (std::size_t at = text.find(START); at != std::string_view::npos; at = text.find(START, at + 1)) {
        const std::string date(text.substr(at + START.size(), 8));
        fuzz::require(first <= date && date < end, "a range of dates holds the events of its dates alone",
                      date + " not in [" + first + ", " + end + ")");
    }
}

const std::vector<fuzz::OptionRule> RULES = {
    {"--solar"}, {"--phases"}, {"--seasons"}, {"--help"}, {"--version"},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string_view> words = fuzz::split_words(data, size, 8);
    const bool no_color = size % 3 == 0;
    const std::vector<std::string_view> positional = fuzz::positional_words(words);

    std::optional<double> longitude;
    std::optional<std::int64_t> from;
    std::optional<std::int64_t> to;
    if (positional.size() == 3) {
        fuzz::hosted_argument_reading([&] {
            longitude = api::parse_decimal(positional[0]);
            if (!fuzz::within(longitude, 180)) return;
            // As the program reads them: <to> as steps alone counts from <from>.
            const lunisol::MonthKind kind = std::find(words.begin(), words.end(), "--solar") != words.end()
                                                ? lunisol::MonthKind::Solar
                                                : lunisol::MonthKind::Lunar;
            for (auto [text, end] : {std::pair{positional[1], &from}, std::pair{positional[2], &to}}) {
                const std::optional<std::int64_t> start = end == &to ? from : std::nullopt;
                if (end == &to && !from) continue;
                if (const auto read = lunisol::cli::read_instant_argument(
                        text, *longitude, {lunisol::InstantRole::RangeEnd, kind, start})) {
                    *end = *read;
                }
            }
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

    const fuzz::Run run = fuzz::run_program("lunical", words, false, no_color);
    fuzz::PositionalOutcome shape;
    shape.missing = positional.size() < 3;
    if (positional.size() > 3) shape.extra = 3;
    if (no_color) fuzz::require(run.err.find('\x1b') == std::string::npos, "no escape under NO_COLOR", fuzz::shown(run.err));
    if (fuzz::names_place_or_zone(words)) return 0;
    if (!fuzz::check_command_line("lunical", words, run, RULES, shape)) return 0;
    std::int64_t first = FIRST_ALLOWED;
    if (fuzz::within(longitude, 180)) first = std::min(first, lunisol::first_placed_instant(*longitude).value());
    const bool in_range = fuzz::within(longitude, 180) && from && to && first <= *from && *from <= *to &&
                          *to <= END_ALLOWED;
    const bool valid = in_range && holds_event(*longitude, *from, *to, words);
    // "now" is read again by the program, a second later perhaps.
    const auto names_the_present = [](std::string_view text) {
        for (const std::string_view word : {"now", "today", "tomorrow", "yesterday"}) {
            if (text.substr(0, word.size()) == word) return true;
        }
        // Steps alone in <from> count from the present.
        return !text.empty() && (text.front() == '+' || text.front() == '-') &&
               ((text.back() >= 'a' && text.back() <= 'z'));
    };
    const bool reads_clock = names_the_present(positional[1]) || names_the_present(positional[2]);
    if (!reads_clock) {
        fuzz::require(valid == (*run.exit_code == 0),
                      "a run succeeds exactly for a place and a range in order within 1623 to 3000");
        if (fuzz::within(longitude, 180) && from && to && first <= *from && *to < *from) {
            fuzz::require(run.err.find("\nlunical: the range ends before it begins\n") != std::string::npos,
                          "a reversed range says so", fuzz::shown(run.err));
        }
        if (in_range && !valid) {
            fuzz::require(run.err.find("\nlunical: no event lies from ") != std::string::npos,
                          "a range without an event says so", fuzz::shown(run.err));
        }
    }
    if (*run.exit_code != 0) return 0;
    require_calendar(run.out);
    require_instants_alone(run.out);
    const std::optional<std::string> first_date = date_value(positional[1]);
    const std::optional<std::string> end_date = cut_end.empty() ? date_value(positional[2]) : std::nullopt;
    if (first_date && end_date) require_dates_within(run.out, *first_date, *end_date);
    return 0;
}
