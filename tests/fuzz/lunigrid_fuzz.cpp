// The whole command line of lunigrid: the input is its arguments after the
// program's name, separated by NUL bytes (at most eight of them); for inputs
// of odd length the host says that standard output is a terminal, and for
// inputs whose length is a multiple of three NO_COLOR is set.
//
// Checked: the command-line rules every program keeps (fuzz_support.hpp's
// check_command_line): --help and --version, a line on each unknown option,
// the usage for an option that refuses its argument (--color takes always,
// never or auto), for fewer than two arguments besides the options and,
// after a line that names it, for an argument too many, where a date and a
// time as two arguments are one instant; nothing on standard output after
// any failure, and the fatal report's reason after the program's name.
// Coordinates that are no place (latitude not finite or outside [-90, 90],
// longitude not finite or outside [-180, 180]) end in the fatal error. For
// a place, a run without --ephem for a timestamp the calendar formats (from
// a month into 1623 on) succeeds. A successful run prints:
//   - with --json, one JSON document and no escape byte;
//   - with --year, lines of at most 80 columns without trailing blanks, and
//     today's two-digit cell as the one highlight unless colour is off;
//   - otherwise a box: an empty line, then lines of the border's width
//     between their frame characters.
// With --color=never, or auto off a terminal, or NO_COLOR without
// --color=always, the output and the reports hold no escape; otherwise, in
// the box without --ephem, three highlights (the date, today's cell, the
// time), today's cell showing the date's day.
// With --ephem and a timestamp, in the box, the events listed are those of
// the day of the grid's date, their rises and sets iterated with --precise:
// one line for each event of the day but the instant itself and those past
// the calendar's last instant, the season events and phases strictly inside
// the day, moonrise and moonset within its bounds; with --sky a first line
// "Sun" and the words of a day the Sun does not cross the horizon, when the
// listing has neither sunrise nor sunset.
// With --sky and a timestamp, in the box, the sky's two sections: the
// day's dawns, solar noon and dusks in their order, each at the time of day
// of the library's passage or in the words of its absence, none past the
// last instant; then the seven lines of the instant, each the library's
// value to a tenth and within its range. With --json the document holds a
// sky exactly with --sky.
// Where --precise cannot change what is shown (no events listed), a run
// given its instant prints what the same line without it prints.
// A line that names a place or a time zone (--place, --tz, or a word where
// the first coordinate stands) reads the system's time-zone database; of
// it only what every run keeps is checked (fuzz_support.hpp's check_report).
#include <cmath>
#include <string>

#include "api/number.hpp"
#include "lunisol/lunisol.hpp"
#include "calendar/ephemeris.hpp"
#include "calendar/lunisol.hpp"
#include "fuzz_support.hpp"
#include "json_check.hpp"

namespace api = lunisol::api;
namespace calendar = lunisol::calendar;

namespace {

constexpr std::string_view HIGHLIGHT = "\x1b[91m";
constexpr std::string_view RESET = "\x1b[0m";
// 1623-01-01T00:00:00Z and 32 days: the calendar's first epoch has begun.
constexpr std::int64_t CALENDAR_SURELY_BEGUN = -10950249600 + 32 * 86400;

std::string without(std::string text, std::string_view part) {
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) {
        text.erase(at, part.size());
    }
    return text;
}

// The highlighted texts, in order.
std::vector<std::string> highlights(std::string_view out) {
    std::vector<std::string> found;
    for (std::size_t at = out.find(HIGHLIGHT); at != std::string_view::npos; at = out.find(HIGHLIGHT, at)) {
        at += HIGHLIGHT.size();
        const std::size_t end = out.find(RESET, at);
        fuzz::require(end != std::string_view::npos, "every highlight is reset", fuzz::shown(out));
        found.emplace_back(out.substr(at, end - at));
    }
    return found;
}

void check_box(std::string_view out, bool ephemeris, bool highlight) {
    const std::string context = fuzz::shown(out);
    fuzz::require(!out.empty() && out.front() == '\n' && out.back() == '\n', "the box opens with an empty line",
                  context);
    const std::string plain = without(without(std::string(out.substr(1)), HIGHLIGHT), RESET);
    std::size_t width = 0;
    std::size_t lines = 0;
    for (std::size_t from = 0; from < plain.size();) {
        const std::size_t end = plain.find('\n', from);
        std::string_view line = std::string_view(plain).substr(from, end - from);
        from = end + 1;
        ++lines;
        // The labelled lines hold one blank after their frame.
        if (line.size() >= 2 && line.substr(line.size() - 2) == "| ") line.remove_suffix(1);
        fuzz::require(line.size() >= 4 && line.substr(0, 2) == "  ", "every box line is indented by two blanks",
                      context);
        const char opening = line[2];
        const char closing = line.back();
        fuzz::require((opening == '+' && closing == '+') || (opening == '|' && closing == '|'),
                      "every box line is framed by + or |", context);
        if (width == 0) width = line.size();
        fuzz::require(line.size() == width, "every box line is as wide as the border", context);
    }
    fuzz::require(lines >= 10, "the box has its date, header, rows and time", context);
    if (ephemeris || !highlight) return;

    const std::vector<std::string> marked = highlights(out);
    fuzz::require(marked.size() == 3, "the date, today and the time are highlighted", context);
    const std::string& date = marked[0];
    const std::size_t day_at = date.rfind('-');
    fuzz::require(day_at != std::string::npos, "the date has a day", context);
    fuzz::require(marked[1] == date.substr(day_at + 1), "today's cell shows the date's day", context);
}

// The lines of a box section that starts at `at`, up to its closing border;
// `at` moves past that border.
std::vector<std::string_view> section_lines(std::string_view out, std::size_t& at) {
    std::vector<std::string_view> lines;
    while (at < out.size() && out.substr(at, 3) == "  |") {
        const std::size_t end = out.find('\n', at);
        lines.push_back(out.substr(at, end - at));
        at = end + 1;
    }
    if (at < out.size()) at = out.find('\n', at) + 1;
    return lines;
}

// The label and the value of a labelled line, "  | Civil dawn   31:16 | ".
std::pair<std::string_view, std::string_view> label_and_value(std::string_view line) {
    line = line.substr(4, line.rfind(" |") - 4);
    const std::size_t gap = line.find("  ");
    const std::size_t value = line.find_first_not_of(' ', gap);
    return {line.substr(0, gap), line.substr(value)};
}

// Where the section after the border under the time line starts.
std::size_t after_time_line(std::string_view out) {
    const std::size_t time_line = out.find("| Time ");
    return out.find('\n', out.find('\n', time_line) + 1) + 1;
}

// The events of a listing belong to the day of the date the grid shows;
// gives where the section after the listing starts.
std::size_t check_listing(std::string_view out, std::int64_t t, double longitude, double latitude, bool precise,
                          bool sky) {
    const std::string context = fuzz::shown(out);
    calendar::Timestamp start = 0;
    calendar::Timestamp end = 0;
    std::size_t events = 0;
    bool inside = true;
    bool sun = false;
    bool sun_crosses = true;
    std::string middle_date;
    std::string grid_date;
    fuzz::hosted_library_call([&] {
        start = calendar::day_start(t, longitude);
        end = calendar::day_start(start + 96400, longitude);
        const auto rise_set = precise ? lunisol::RiseSet::Precise : lunisol::RiseSet::OneStep;
        const std::vector<lunisol::DayEvent> day = lunisol::day_events(t, longitude, latitude, rise_set).value();
        for (const lunisol::DayEvent& event : day) {
            const auto [instant, kind] = event;
            // The listing leaves out what lies past the calendar's last
            // instant, on its last day.
            if (kind == lunisol::EventKind::Current || instant > lunisol::LAST_PLACED_INSTANT) continue;
            ++events;
            switch (kind) {
                case lunisol::EventKind::Sunrise:
                case lunisol::EventKind::Sunset: sun = true; break;
                case lunisol::EventKind::Moonrise:
                case lunisol::EventKind::MoonriseFromNextDay:
                case lunisol::EventKind::MoonriseFromPreviousDay:
                case lunisol::EventKind::Moonset: inside = inside && start <= instant && instant <= end; break;
                default: inside = inside && start < instant && instant < end; break;
            }
        }
        sun_crosses = lunisol::sun_crossings(t, longitude, latitude, lunisol::SunAltitude::SunriseSunset).value().path ==
                      lunisol::SunPath::Crosses;
        middle_date = calendar::format_date("%h%y-%m-%d", start + (end - start) / 2, longitude);
        grid_date = calendar::format_date("%h%y-%m-%d", t, longitude);
    });
    fuzz::require(inside, "each event lies within the day by the bounds of its kind", context);
    fuzz::require(middle_date == grid_date, "the events' day is the day of the grid's date", context);
    // The listing's lines follow the border under the time line, up to the
    // border that closes the listing (--sky and --next may follow it).
    std::size_t at = after_time_line(out);
    const std::vector<std::string_view> lines = section_lines(out, at);
    const bool sun_line = sky && !sun && !sun_crosses;
    fuzz::require(lines.size() == events + (sun_line ? 1 : 0), "one line for each event but the instant itself",
                  context);
    if (sun_line) {
        const auto [label, words] = label_and_value(lines[0]);
        fuzz::require(label == "Sun" && (words == "polar night" || words == "midnight sun"),
                      "a day without sunrise and sunset says so first", context);
    }
    return at;
}

// Within half a tenth of the library's value, and within [low, high].
void require_tenths(std::string_view text, double value, double low, double high, std::string_view what,
                    const std::string& context) {
    const std::optional<double> shown = api::parse_decimal(text);
    fuzz::require(shown && *shown >= low && *shown <= high, what, context);
    const double off = std::fabs(*shown - value);
    fuzz::require(off <= 0.0500001 || (high == 360 && std::fabs(off - 360) <= 0.0500001), what, context);
}

// The sky's two sections from `at`, against the library.
void check_sky(std::string_view out, std::size_t at, std::int64_t t, double longitude, double latitude) {
    const std::string context = fuzz::shown(out);
    struct Passage {
        std::string_view label;
        lunisol::SunAltitude altitude;
        bool morning;
    };
    using lunisol::SunAltitude;
    constexpr Passage DAY[] = {
        {"Astro dawn", SunAltitude::AstronomicalTwilight, true}, {"Nautical dawn", SunAltitude::NauticalTwilight, true},
        {"Civil dawn", SunAltitude::CivilTwilight, true},        {"Solar noon", SunAltitude::SunriseSunset, true},
        {"Civil dusk", SunAltitude::CivilTwilight, false},       {"Nautical dusk", SunAltitude::NauticalTwilight, false},
        {"Astro dusk", SunAltitude::AstronomicalTwilight, false},
    };
    std::vector<std::string> expected;
    lunisol::SkyPosition sun;
    lunisol::SkyPosition moon;
    lunisol::MoonIllumination face;
    fuzz::hosted_library_call([&] {
        for (const Passage& passage : DAY) {
            std::optional<lunisol::Timestamp> instant;
            std::string absent = "none";
            if (passage.label == "Solar noon") {
                instant = lunisol::solar_noon(t, longitude).value();
            } else {
                const lunisol::SunCrossings crossings =
                    lunisol::sun_crossings(t, longitude, latitude, passage.altitude).value();
                instant = passage.morning ? crossings.morning : crossings.evening;
                if (crossings.path == lunisol::SunPath::AboveAllDay) absent = "no night";
                if (crossings.path == lunisol::SunPath::BelowAllDay) absent = "no day";
            }
            if (!instant) {
                expected.push_back(std::string(passage.label) + " " + absent);
            } else if (*instant <= lunisol::LAST_PLACED_INSTANT) {
                expected.push_back(std::string(passage.label) + " " +
                                   lunisol::format_date("%c:%b", *instant, longitude).value());
            }
        }
        sun = lunisol::sky_position(t, longitude, latitude, lunisol::Body::Sun).value();
        moon = lunisol::sky_position(t, longitude, latitude, lunisol::Body::Moon).value();
        face = lunisol::moon_illumination(t).value();
    });
    std::vector<std::string> day;
    for (const std::string_view line : section_lines(out, at)) {
        const auto [label, value] = label_and_value(line);
        day.push_back(std::string(label) + " " + std::string(value));
    }
    fuzz::require(day == expected, "the day's dawns, noon and dusks are the library's", context);

    const std::vector<std::string_view> lines = section_lines(out, at);
    fuzz::require(lines.size() == 7, "seven lines of the instant", context);
    const std::string_view labels[] = {"Sun altitude", "Sun azimuth", "Moon altitude", "Moon azimuth",
                                       "Moon lit", "Moon age", "Phase angle"};
    std::string_view values[7];
    for (std::size_t i = 0; i < 7; ++i) {
        const auto [label, value] = label_and_value(lines[i]);
        fuzz::require(label == labels[i], "the instant's lines in their order", context);
        values[i] = value;
    }
    require_tenths(values[0], sun.refracted_altitude_deg, -90, 90, "the Sun's altitude", context);
    require_tenths(values[1], sun.azimuth_deg, 0, 360, "the Sun's azimuth", context);
    require_tenths(values[2], moon.refracted_altitude_deg, -90, 90, "the Moon's altitude", context);
    require_tenths(values[3], moon.azimuth_deg, 0, 360, "the Moon's azimuth", context);
    const std::string_view phase = face.waxing ? "% waxing" : "% waning";
    fuzz::require(values[4].size() > phase.size() && values[4].substr(values[4].size() - phase.size()) == phase,
                  "the Moon waxes or wanes", context);
    require_tenths(values[4].substr(0, values[4].size() - phase.size()), face.illuminated_fraction * 100, 0, 100,
                   "the Moon's lit part", context);
    fuzz::require(values[5].size() > 5 && values[5].substr(values[5].size() - 5) == " days", "the age in days",
                  context);
    require_tenths(values[5].substr(0, values[5].size() - 5), face.age_days, 0, 29.9, "the Moon's age", context);
    require_tenths(values[6], face.phase_angle_deg, 0, 180, "the phase angle", context);
}

void check_year(std::string_view out, bool highlight) {
    const std::string context = fuzz::shown(out);
    fuzz::require(!out.empty() && out.back() == '\n', "the year ends with a line end", context);
    const std::string plain = without(without(std::string(out), HIGHLIGHT), RESET);
    for (std::size_t from = 0; from < plain.size();) {
        const std::size_t end = plain.find('\n', from);
        const std::string_view line = std::string_view(plain).substr(from, end - from);
        from = end + 1;
        fuzz::require(line.size() <= 80, "every line of the year fits in 80 columns", context);
        fuzz::require(line.empty() || line.back() != ' ', "no line of the year ends in a blank", context);
    }
    const std::vector<std::string> marked = highlights(out);
    fuzz::require(marked.size() == (highlight ? 1u : 0u), "today's cell alone is highlighted", context);
    if (highlight) {
        fuzz::require(marked[0].size() == 2 && marked[0][0] >= '0' && marked[0][0] <= '9', "today is a day number",
                      context);
    }
}

// The counts --months takes: 1 to 100, in at most three digits, leading
// zeros among them ("09", "009").
std::vector<std::string_view> month_counts() {
    static const std::vector<std::string> counts = [] {
        std::vector<std::string> texts;
        for (int n = 1; n <= 100; ++n) {
            for (std::string text = std::to_string(n); text.size() <= 3; text.insert(0, "0")) texts.push_back(text);
        }
        return texts;
    }();
    return {counts.begin(), counts.end()};
}

const std::vector<fuzz::OptionRule> RULES = {
    {"--solar"}, {"--ephem"}, {"--precise"}, {"--sky"}, {"--year"}, {"--next"}, {"--json"},
    {"--months", true, month_counts()}, {"--3"},
    {"--color", true, {"always", "never", "auto"}}, {"--help"}, {"--version"},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string_view> words = fuzz::split_words(data, size, 8);
    // Inputs of odd length see standard output as a terminal.
    const bool terminal = size % 2 == 1;
    const bool no_color = size % 3 == 0;
    const fuzz::Run run = fuzz::run_program("lunigrid", words, terminal, no_color);
    const std::vector<std::string_view> positional = fuzz::positional_words(words);
    if (fuzz::names_place_or_zone(words)) return 0;
    // Months side by side with --year or --json ask for two views: the usage
    // after a line that says so, once the place and the instant are read; a
    // line that fails before (an argument that is no number, the usage alone
    // for one missing) never gets there.
    const auto has = [&](auto&& is) { return std::any_of(words.begin(), words.end(), is); };
    const bool two_views =
        has([](std::string_view w) { return w == "--3" || w.substr(0, 9) == "--months="; }) &&
        has([](std::string_view w) { return w == "--year" || w == "--json"; }) &&
        !has([](std::string_view w) { return w == "--help" || w == "--version"; });
    if (two_views && run.exit_code == api::FATAL_ERROR_EXIT_CODE && run.out.empty()) {
        const std::string usage = fuzz::usage_of("lunigrid");
        const bool with_usage = run.err.size() > usage.size() && run.err.substr(run.err.size() - usage.size()) == usage;
        fuzz::require(with_usage || run.err == usage || run.err.find("Error:") != std::string::npos,
                      "two views are refused with the usage after their reason, or the line fails before",
                      fuzz::shown(run.err));
        return 0;
    }
    if (!fuzz::check_command_line("lunigrid", words, run, RULES, fuzz::instant_positional(positional, 2))) return 0;

    bool ephemeris = false;
    bool precise = false;
    bool sky = false;
    bool json = false;
    bool year = false;
    bool months = false;
    std::string_view color = "default";  // the last value counts
    for (const std::string_view word : words) {
        json = json || word == "--json";
        year = year || word == "--year";
        months = months || word == "--3" || word.substr(0, 9) == "--months=";
        ephemeris = ephemeris || word == "--ephem";
        precise = precise || word == "--precise";
        sky = sky || word == "--sky";
        if (word.substr(0, 8) == "--color=") color = word.substr(8);
    }
    const bool highlight =
        color == "always" || (!no_color && (color == "default" || (color == "auto" && terminal)));
    if (no_color && color != "always") {
        fuzz::require(run.err.find('\x1b') == std::string::npos, "no escape in a report under NO_COLOR",
                      fuzz::shown(run.err));
    }

    std::optional<double> latitude;
    std::optional<double> longitude;
    std::optional<std::int64_t> timestamp;
    fuzz::hosted_library_call([&] {
        latitude = api::parse_decimal(positional[0]);
        longitude = api::parse_decimal(positional[1]);
        if (positional.size() == 3 && fuzz::within(longitude, 180)) {
            if (const auto read = lunisol::read_instant(positional[2], *longitude)) timestamp = *read;
        }
    });
    if (months && (year || json)) {
        fuzz::require(run.exit_code == api::FATAL_ERROR_EXIT_CODE && run.out.empty(),
                      "--months with --year or --json is refused", fuzz::shown(run.err));
        return 0;
    }
    const bool place = fuzz::within(latitude, 90) && fuzz::within(longitude, 180);
    if (!place) {
        fuzz::require(run.exit_code == api::FATAL_ERROR_EXIT_CODE,
                      "coordinates that are no place end in the fatal error", fuzz::shown(run.err));
        return 0;
    }
    if (!ephemeris && timestamp && *timestamp >= CALENDAR_SURELY_BEGUN) {
        fuzz::require(*run.exit_code == 0, "the month of an instant in range is drawn",
                      "exit " + std::to_string(*run.exit_code) + " for " +
                          fuzz::shown(std::string_view(reinterpret_cast<const char*>(data), size)));
    }
    if (!highlight || json) {
        fuzz::require(run.out.find('\x1b') == std::string::npos, "without colour the output holds no escape",
                      fuzz::shown(run.out));
    }
    // Without an instant the clock is read, and two runs can see two seconds.
    if (precise && positional.size() >= 3 && !(ephemeris && (json || !year))) {
        std::vector<std::string_view> without;
        for (const std::string_view word : words) {
            if (word != "--precise") without.push_back(word);
        }
        const fuzz::Run plain = fuzz::run_program("lunigrid", without, terminal, no_color);
        fuzz::require(plain.exit_code == run.exit_code && plain.out == run.out,
                      "--precise changes nothing where no events are listed", fuzz::shown(run.out));
    }
    if (*run.exit_code != 0) return 0;
    if (json) {
        fuzz::require(fuzz::is_json_document(run.out), "--json prints one JSON document", fuzz::shown(run.out));
        fuzz::require((run.out.find("\n  \"sky\": {\n") != std::string::npos) == sky,
                      "the document holds the sky with --sky alone", fuzz::shown(run.out));
    } else if (year || months) {
        check_year(run.out, highlight);
    } else {
        check_box(run.out, ephemeris, highlight);
        if (timestamp) {
            const std::size_t after = ephemeris ? check_listing(run.out, *timestamp, *longitude, *latitude, precise, sky)
                                                : after_time_line(run.out);
            if (sky) check_sky(run.out, after, *timestamp, *longitude, *latitude);
        }
    }
    return 0;
}
