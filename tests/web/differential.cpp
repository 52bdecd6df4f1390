// lunisol_web_differential: the calendar built natively against the same
// calendar built to WebAssembly (run under node), over cases of instants and
// places. The native build draws the cases; each build answers them; the
// native build compares the answers.
//
//   lunisol_web_differential cases COUNT SEED > cases.txt
//   lunisol_web_differential answer cases.txt [FIRST COUNT] > answers.txt
//   lunisol_web_differential compare native.txt wasm.txt
//   lunisol_web_differential api cases.txt [FIRST COUNT] > native-api.txt
//   lunisol_web_differential compare-api native-api.txt package-api.txt
//   lunisol_web_differential decimals COUNT SEED > decimals.txt
//
// The api answers are those of the public calls the npm package wraps, one
// line a case, written alike by tests/web/package_differential.mjs through
// the package under node: both kinds of date of the instant, the first
// instant of its date, the day's events with one step and precise, solar
// noon, the Sun's four crossings, the months from the instant's month on,
// the phases and seasons around it, and the Moon's face and the Sun's and
// the Moon's places rounded to millionths; then a tab and those doubles'
// bits.
//
// An answer line holds what the page is given for the case: lunigrid's
// documents (src/documents/month_document.hpp) of the lunar month with the
// day's events and of the solar month, and for one case in eight of the
// lunar year, each on one line; the day's rises and sets to the second; the
// sky of the day and of the instant as the page shows it (each passage's
// instant, the positions and the Moon's face in the tenths the page
// rounds them to); then the first instant of the date as written. Then a
// tab, then the bits of some raw doubles of the astronomy under them (the
// Moon's position, nutation, a new moon's Julian day, the sky's positions
// and the Moon's face at full precision). Both builds compute with the same
// trigonometric functions, so the raw doubles must agree to the bit as well
// as every shown result; the comparison counts both. The documents
// write the case's latitude and longitude, so the two builds' shortest
// decimals of doubles are compared too.
//
// The decimals are the shortest decimals of doubles from every class where
// the writer's digits or layout could go wrong and of COUNT doubles of
// random bits (tests/support/decimal_cases.hpp), one a line after its bits:
// the two builds' lines must be the same bytes.
//
// Instants and longitudes are drawn as for the closed-form count's
// differential run (tests/reference/differential.hpp), latitudes here.
#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "api/number.hpp"
#include "calendar/lunisol.hpp"
#include "calendar/moon_phase.hpp"
#include "calendar/moon_position.hpp"
#include "calendar/nutation.hpp"
#include "documents/month_document.hpp"
#include "documents/sky.hpp"
#include "support/decimal_cases.hpp"
#if !defined(__EMSCRIPTEN__)
#include "reference/differential.hpp"
#endif

namespace calendar = lunisol::calendar;

namespace {

using calendar::Timestamp;

struct Case {
    Timestamp instant;
    double longitude_deg;
    double latitude_deg;
};

std::string bits(double value) {
    std::uint64_t word = 0;
    std::memcpy(&word, &value, sizeof word);
    char buffer[20];
    std::snprintf(buffer, sizeof buffer, "%016" PRIx64, word);
    return buffer;
}

// The document on one line: the writer's line breaks and the indentation
// after them dropped (a string holds its line ends escaped).
std::string one_line(const std::string& text) {
    std::string line;
    bool indenting = false;
    for (const char c : text) {
        if (c == '\n') {
            indenting = true;
        } else if (!(indenting && c == ' ')) {
            indenting = false;
            line.push_back(c);
        }
    }
    return line;
}

std::string document(const Case& c, lunisol::MonthKind kind, bool year, bool events) {
    const lunisol::Result<std::string> made =
        lunisol::documents::month_document({c.latitude_deg, c.longitude_deg, c.instant, kind, year, events});
    return one_line(made ? *made : lunisol::documents::error_document(made.error()));
}

// One case in this many also answers with its year, which is as long as a
// dozen months' documents.
constexpr std::size_t YEAR_EVERY = 8;

// A count of the unit as the page rounds the value to it: halves away from
// zero.
std::string rounded(double value) { return std::to_string(std::llround(value)); }

// The sky as the page shows it, and its doubles at full precision; or the
// error's reason.
std::string sky_answer(const Case& c, std::vector<double>& raw) {
    const lunisol::Result<lunisol::documents::Sky> found =
        lunisol::documents::sky_of(c.instant, c.longitude_deg, c.latitude_deg);
    if (!found) return found.error().reason;
    const lunisol::documents::Sky& sky = *found;
    std::string line = "noon " + std::to_string(sky.solar_noon);
    const auto passage = [&line](const std::optional<Timestamp>& at) {
        line += at ? " " + std::to_string(*at) : std::string(" -");
    };
    for (const lunisol::SunCrossings& crossings : sky.crossings) {
        line += ' ';
        line += lunisol::sun_path_name(crossings.path);
        passage(crossings.morning);
        passage(crossings.evening);
    }
    for (const lunisol::SkyPosition& body : {sky.sun, sky.moon}) {
        line += " " + rounded(body.refracted_altitude_deg * 10) + " " + rounded(body.azimuth_deg * 10);
        raw.push_back(body.refracted_altitude_deg);
        raw.push_back(body.azimuth_deg);
    }
    const lunisol::MoonIllumination& face = sky.moon_face;
    line += " " + rounded(face.illuminated_fraction * 1000) + " " + rounded(face.age_days * 10) + " " +
            rounded(face.phase_angle_deg * 10) + (face.waxing ? " waxing" : " waning");
    raw.insert(raw.end(), {face.illuminated_fraction, face.age_days, face.phase_angle_deg});
    return line;
}

// The day's events with the rises and sets to the second, as instants.
std::string precise_events(const Case& c) {
    const lunisol::Result<std::vector<lunisol::DayEvent>> events =
        lunisol::day_events(c.instant, c.longitude_deg, c.latitude_deg, lunisol::RiseSet::Precise);
    if (!events) return events.error().reason;
    std::string line = "precise";
    for (const lunisol::DayEvent& event : *events) {
        line += ' ';
        line += lunisol::event_kind_name(event.kind);
        line += ' ' + std::to_string(event.instant);
    }
    return line;
}

std::string answer(const Case& c, std::size_t index) {
    std::string line = document(c, lunisol::MonthKind::Lunar, false, true);
    line += document(c, lunisol::MonthKind::Solar, false, false);
    if (index % YEAR_EVERY == 0) line += document(c, lunisol::MonthKind::Lunar, true, false);
    line += precise_events(c);
    std::vector<double> sky_raw;
    line += sky_answer(c, sky_raw);
    // And the way back, from the date as written to its first instant.
    const lunisol::Result<std::string> written = lunisol::format_date("%h%y-%m-%d", c.instant, c.longitude_deg);
    const lunisol::Result<Timestamp> first =
        lunisol::instant_of(written ? *written : "", c.longitude_deg, lunisol::MonthKind::Lunar);
    line += first ? std::to_string(*first) : first.error().reason;

    line += '\t';
    const calendar::JulianDay jd = calendar::unix_to_julian_day(c.instant);
    const calendar::MoonPosition moon = calendar::moon_position(jd);
    const calendar::Nutation nutation = calendar::nutation(calendar::julian_centuries(jd));
    const double k = std::floor((calendar::decimal_year(c.instant) - 2000) * 12.3685);
    std::vector<double> raw = {moon.right_ascension_deg, moon.declination_deg, moon.distance_km,
                               nutation.longitude_deg, nutation.obliquity_deg,
                               calendar::moon_phase_jde(calendar::MoonPhase::NewMoon, k)};
    raw.insert(raw.end(), sky_raw.begin(), sky_raw.end());
    for (const double value : raw) {
        line += bits(value);
        line += ' ';
    }
    line.pop_back();
    return line;
}

std::vector<Case> read_cases(const char* path) {
    std::vector<Case> cases;
    std::ifstream in(path);
    Case c{};
    while (in >> c.instant >> c.longitude_deg >> c.latitude_deg) {
        cases.push_back(c);
    }
    return cases;
}

#if !defined(__EMSCRIPTEN__)
// The cases are drawn natively only: the WebAssembly build would draw other
// instants where its astronomy differs.
double draw_latitude(std::mt19937_64& random) {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    if (unit(random) < 0.15) {  // polar days and nights, and the circles
        return (random() & 1 ? 1.0 : -1.0) * (62.0 + unit(random) * 28.0);
    }
    return (unit(random) - 0.5) * 130.0;
}

int draw_cases(std::uint64_t count, std::uint64_t seed) {
    std::mt19937_64 random(seed);
    for (std::uint64_t i = 0; i < count; ++i) {
        const double longitude = reference::draw_longitude(random);
        const double latitude = draw_latitude(random);
        // %.17g reads back as the same double in both builds.
        std::printf("%" PRId64 " %.17g %.17g\n", reference::draw_instant(random, longitude), longitude, latitude);
    }
    return 0;
}
#endif

int answer_cases(const char* path, std::size_t first, std::size_t count) {
    const std::vector<Case> cases = read_cases(path);
    const std::size_t end = std::min(cases.size(), first + count);
    for (std::size_t i = first; i < end; ++i) {
        std::fputs(answer(cases[i], i).c_str(), stdout);
        std::fputc('\n', stdout);
    }
    return 0;
}

// ---------------------------------------------------------------------------
// The public calls, as the npm package answers them.

constexpr Timestamp DAY = 86400;
constexpr Timestamp FIRST_LISTED_INSTANT = -10950422400;

std::string failure(const lunisol::Error& error) {
    return std::string(lunisol::error_code_name(error.code)) + ":" + error.reason;
}

std::string millionths(double value) { return std::to_string(std::llround(value * 1000000)); }

Timestamp listed(Timestamp t) { return std::clamp(t, FIRST_LISTED_INSTANT, lunisol::END_OF_PLACED_RANGE); }

std::string api_answer(const Case& c, std::vector<double>& raw) {
    std::string line;
    const auto add = [&line](const std::string& field) {
        if (!line.empty()) line += ' ';
        line += field;
    };
    const auto number = [](auto value) { return std::to_string(value); };
    std::optional<lunisol::CalendarDate> lunar;
    for (const lunisol::MonthKind kind : {lunisol::MonthKind::Lunar, lunisol::MonthKind::Solar}) {
        const lunisol::Result<lunisol::CalendarDate> date = lunisol::date_at(c.instant, c.longitude_deg, kind);
        if (!date) {
            add(failure(date.error()));
            continue;
        }
        if (kind == lunisol::MonthKind::Lunar) lunar = *date;
        for (const std::int64_t field : {date->year, date->year_since_1970, std::int64_t{date->month},
                                         std::int64_t{date->day}, std::int64_t{date->ten_thousandths},
                                         date->seconds_into_day, date->day_start, date->next_day_start,
                                         date->month_start, std::int64_t{date->days_in_month}, date->year_start}) {
            add(number(field));
        }
        add(lunisol::gregorian_text(lunisol::gregorian_date(*date)));
    }
    const lunisol::Result<std::string> written = lunisol::format_date("%h%y-%m-%d", c.instant, c.longitude_deg);
    const lunisol::Result<Timestamp> first = lunisol::instant_of(written ? *written : "", c.longitude_deg);
    add(first ? number(*first) : failure(first.error()));
    for (const lunisol::RiseSet rise_set : {lunisol::RiseSet::OneStep, lunisol::RiseSet::Precise}) {
        const auto events = lunisol::day_events(c.instant, c.longitude_deg, c.latitude_deg, rise_set);
        add(events ? "events" : failure(events.error()));
        if (events) {
            for (const lunisol::DayEvent& event : *events) {
                add(std::string(lunisol::event_kind_name(event.kind)) + "@" + number(event.instant));
            }
        }
    }
    const lunisol::Result<Timestamp> noon = lunisol::solar_noon(c.instant, c.longitude_deg);
    add(noon ? number(*noon) : failure(noon.error()));
    for (const lunisol::SunAltitude altitude :
         {lunisol::SunAltitude::SunriseSunset, lunisol::SunAltitude::CivilTwilight,
          lunisol::SunAltitude::NauticalTwilight, lunisol::SunAltitude::AstronomicalTwilight}) {
        const auto crossings = lunisol::sun_crossings(c.instant, c.longitude_deg, c.latitude_deg, altitude);
        if (!crossings) {
            add(failure(crossings.error()));
            continue;
        }
        add(std::string(lunisol::sun_path_name(crossings->path)));
        add(crossings->morning ? number(*crossings->morning) : "-");
        add(crossings->evening ? number(*crossings->evening) : "-");
    }
    if (lunar) {
        const auto months = lunisol::month_starts_between(
            lunar->month_start, std::min(lunar->month_start + 70 * DAY, lunisol::END_OF_PLACED_RANGE), c.longitude_deg);
        add(months ? "months" : failure(months.error()));
        if (months) {
            for (const lunisol::MonthStart& month : *months) {
                add(number(month.instant) + "/" + number(month.year) + "/" + number(month.month) + "/" +
                    number(month.days_in_month) + "/" + lunisol::gregorian_text(month.gregorian_date) + "/" +
                    number(month.epoch_year));
            }
        }
    }
    const auto phases = lunisol::phases_between(listed(c.instant - 20 * DAY), listed(c.instant + 20 * DAY));
    add(phases ? "phases" : failure(phases.error()));
    if (phases) {
        for (const lunisol::PhaseInstant& phase : *phases) {
            add(number(phase.instant) + "/" + number(static_cast<int>(phase.kind) - static_cast<int>(lunisol::EventKind::NewMoon)) + "/" + number(phase.lunation));
        }
    }
    const auto seasons = lunisol::seasons_between(listed(c.instant - 100 * DAY), listed(c.instant + 100 * DAY));
    add(seasons ? "seasons" : failure(seasons.error()));
    if (seasons) {
        for (const lunisol::SeasonInstant& season : *seasons) {
            add(number(season.instant) + "/" + number(static_cast<int>(season.kind) - static_cast<int>(lunisol::EventKind::MarchEquinox)));
        }
    }
    const lunisol::Result<lunisol::MoonIllumination> face = lunisol::moon_illumination(c.instant);
    if (face) {
        add(millionths(face->illuminated_fraction) + "/" + millionths(face->phase_angle_deg) + "/" +
            millionths(face->age_days) + (face->waxing ? "/waxing" : "/waning"));
        raw.insert(raw.end(), {face->illuminated_fraction, face->phase_angle_deg, face->age_days});
    } else {
        add(failure(face.error()));
    }
    for (const lunisol::Body body : {lunisol::Body::Sun, lunisol::Body::Moon}) {
        const auto place = lunisol::sky_position(c.instant, c.longitude_deg, c.latitude_deg, body);
        if (!place) {
            add(failure(place.error()));
            continue;
        }
        add(millionths(place->altitude_deg) + "/" + millionths(place->refracted_altitude_deg) + "/" +
            millionths(place->azimuth_deg));
        raw.insert(raw.end(), {place->altitude_deg, place->refracted_altitude_deg, place->azimuth_deg});
    }
    return line;
}

int answer_api(const char* path, std::size_t first, std::size_t count) {
    const std::vector<Case> cases = read_cases(path);
    const std::size_t end = std::min(cases.size(), first + count);
    for (std::size_t i = first; i < end; ++i) {
        std::vector<double> raw;
        std::string line = api_answer(cases[i], raw);
        line += '\t';
        for (const double value : raw) {
            line += bits(value);
            line += ' ';
        }
        if (!raw.empty()) line.pop_back();
        std::fputs(line.c_str(), stdout);
        std::fputc('\n', stdout);
    }
    return 0;
}

std::vector<std::string> read_lines(const char* path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The raw doubles of an answer line, as their bit patterns.
std::vector<std::uint64_t> raw_words(std::string_view line) {
    std::vector<std::uint64_t> words;
    const std::size_t tab = line.find('\t');
    std::string rest(line.substr(tab == std::string_view::npos ? line.size() : tab + 1));
    for (char* at = rest.data(); *at != '\0';) {
        char* end = nullptr;
        words.push_back(std::strtoull(at, &end, 16));
        if (end == at) {
            break;
        }
        at = end;
    }
    return words;
}

double double_of(std::uint64_t word) {
    double value = 0;
    std::memcpy(&value, &word, sizeof value);
    return value;
}

// How many representable doubles lie between two of the same sign; 2^63 for
// two of different signs.
std::uint64_t ulps_apart(std::uint64_t a, std::uint64_t b) {
    if ((a >> 63) != (b >> 63)) {
        return std::uint64_t{1} << 63;
    }
    return a > b ? a - b : b - a;
}

constexpr const char* WEB_RAW_NAMES[] = {"Moon right ascension", "Moon declination", "Moon distance",
                                     "nutation in longitude", "nutation in obliquity", "new moon Julian day",
                                     "Sun altitude", "Sun azimuth", "Moon altitude", "Moon azimuth",
                                     "Moon lit fraction", "Moon age", "Moon phase angle"};
constexpr const char* API_RAW_NAMES[] = {"Moon lit fraction", "Moon phase angle", "Moon age",
                                         "Sun altitude", "Sun refracted altitude", "Sun azimuth",
                                         "Moon altitude", "Moon refracted altitude", "Moon azimuth"};
constexpr std::size_t MOST_RAW = std::max(std::size(WEB_RAW_NAMES), std::size(API_RAW_NAMES));

// Prints the counts and the first disagreeing cases; fails when a shown
// result or a raw double of the astronomy differs in a single bit (both
// builds compute with the same trigonometric functions), or when the
// answers do not cover the same cases.
template <std::size_t N>
int compare(const char* native_path, const char* wasm_path, const char* const (&RAW_NAMES)[N]) {
    const std::vector<std::string> native = read_lines(native_path);
    const std::vector<std::string> wasm = read_lines(wasm_path);
    std::uint64_t shown = 0;
    std::uint64_t raw = 0;
    std::uint64_t raw_by_quantity[MOST_RAW] = {};
    std::uint64_t largest_ulps[MOST_RAW] = {};
    double largest_difference[MOST_RAW] = {};
    for (std::size_t i = 0; i < std::min(native.size(), wasm.size()); ++i) {
        const std::string_view a = native[i];
        const std::string_view b = wasm[i];
        if (a.substr(0, a.find('\t')) != b.substr(0, b.find('\t'))) {
            if (++shown <= 10) {
                std::printf("case %zu differs:\n  native %s\n  wasm   %s\n", i, native[i].c_str(), wasm[i].c_str());
            }
        }
        const std::vector<std::uint64_t> words_a = raw_words(a);
        const std::vector<std::uint64_t> words_b = raw_words(b);
        bool differs = words_a.size() != words_b.size();
        for (std::size_t q = 0; q < std::min({words_a.size(), words_b.size(), std::size(RAW_NAMES)}); ++q) {
            if (words_a[q] != words_b[q]) {
                differs = true;
                ++raw_by_quantity[q];
                largest_ulps[q] = std::max(largest_ulps[q], ulps_apart(words_a[q], words_b[q]));
                largest_difference[q] =
                    std::max(largest_difference[q], std::fabs(double_of(words_a[q]) - double_of(words_b[q])));
            }
        }
        raw += differs ? 1 : 0;
    }
    std::printf("%zu cases, %" PRIu64 " disagreements in dates, month lengths, events or the sky shown; %" PRIu64
                " with a raw double of the astronomy differing\n",
                native.size(), shown, raw);
    for (std::size_t q = 0; q < std::size(RAW_NAMES); ++q) {
        std::printf("  %-22s differs in %" PRIu64 " cases, by at most %" PRIu64 " units in the last place (%.2g)\n",
                    RAW_NAMES[q], raw_by_quantity[q], largest_ulps[q], largest_difference[q]);
    }
    if (native.size() != wasm.size()) {
        std::printf("the answers cover %zu and %zu cases\n", native.size(), wasm.size());
        return 1;
    }
    return shown == 0 && raw == 0 && !native.empty() ? 0 : 1;
}

int write_decimals(std::size_t count, std::uint64_t seed) {
    for (const double value : test_support::shortest_decimal_cases(count, seed)) {
        const std::string line = bits(value) + ' ' + std::string(lunisol::api::shortest_decimal(value).text()) + '\n';
        std::fputs(line.c_str(), stdout);
    }
    return 0;
}

int usage() {
    std::fputs("usage: lunisol_web_differential cases COUNT SEED | answer CASES [FIRST COUNT] | compare NATIVE WASM"
               " | api CASES [FIRST COUNT] | compare-api NATIVE PACKAGE | decimals COUNT SEED\n",
               stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string_view mode = argc > 1 ? argv[1] : "";
#if !defined(__EMSCRIPTEN__)
    if (mode == "cases" && argc == 4) {
        return draw_cases(std::strtoull(argv[2], nullptr, 10), std::strtoull(argv[3], nullptr, 10));
    }
#endif
    if (mode == "answer" && (argc == 3 || argc == 5)) {
        const std::size_t first = argc == 5 ? static_cast<std::size_t>(std::strtoull(argv[3], nullptr, 10)) : 0;
        const std::size_t count = argc == 5 ? static_cast<std::size_t>(std::strtoull(argv[4], nullptr, 10)) : SIZE_MAX;
        return answer_cases(argv[2], first, count);
    }
    if (mode == "compare" && argc == 4) {
        return compare(argv[2], argv[3], WEB_RAW_NAMES);
    }
    if (mode == "api" && (argc == 3 || argc == 5)) {
        const std::size_t first = argc == 5 ? static_cast<std::size_t>(std::strtoull(argv[3], nullptr, 10)) : 0;
        const std::size_t count = argc == 5 ? static_cast<std::size_t>(std::strtoull(argv[4], nullptr, 10)) : SIZE_MAX;
        return answer_api(argv[2], first, count);
    }
    if (mode == "compare-api" && argc == 4) {
        return compare(argv[2], argv[3], API_RAW_NAMES);
    }
    if (mode == "decimals" && argc == 4) {
        return write_decimals(static_cast<std::size_t>(std::strtoull(argv[2], nullptr, 10)),
                              std::strtoull(argv[3], nullptr, 10));
    }
    return usage();
}
