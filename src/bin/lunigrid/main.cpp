// lunigrid [OPTION]... <latitude> <longitude> [<timestamp>]: the lunisol
// month that holds an instant, the given Unix timestamp or the clock's, as a
// box of text for an observer at the place.
#include <optional>
#include <string_view>
#include <utility>

#include "cli/command_line.hpp"
#include "cli/instant.hpp"
#include "cli/observer.hpp"
#include "api/failure.hpp"
#include "api/host.hpp"
#include "api/memory.hpp"
#include "api/output.hpp"
#include "documents/month_document.hpp"
#include "grid.hpp"
#include "listing.hpp"
#include "month.hpp"
#include "planning.hpp"
#include "sky_lines.hpp"
#include "view.hpp"
#include "year_grid.hpp"

namespace api = lunisol::api;
namespace cli = lunisol::cli;
namespace lunigrid = lunisol::lunigrid;

namespace lunisol::lunigrid {

namespace {

constexpr cli::ProgramTexts TEXTS = {
    "lunigrid",
    "Usage: lunigrid [OPTION]... <latitude> <longitude> [<timestamp>]\n",
    "Draws the lunisol month of an instant, a Unix timestamp or now, as a box of\n"
    "text, for an observer at the latitude (degrees north, -90 to 90) and the\n"
    "longitude (degrees east, -180 to 180); with --year, every month of its year.\n"
    "An instant is Unix seconds (1700000000, 1.7e9), @SECONDS, now, or ISO 8601:\n"
    "a date and a time, 2027-01-07T12:00 in UTC, 2027-01-07T13:00+01:00 with an\n"
    "offset, the time also as an argument of its own; or a date alone, which is\n"
    "the observer's local date, its local mean noon, not midnight UTC.\n"
    "A place may stand for the two numbers: a city of the time-zone database,\n"
    "Berlin, \"New York\", America/Sao_Paulo, or --place=NAME. --tz=ZONE, or the\n"
    "place's zone, shows the times beside the box on that zone's clock, and a\n"
    "date and a time without an offset are read on it.\n"
    "It may also be in the calendar's own units: a lunisol date, 0127-03-05 (its\n"
    "first instant) or 0127-03-05 50:00, a month, 0127-03, or today, tomorrow or\n"
    "yesterday (their first instant), with steps of days, months and years after\n"
    "it, or alone to count from now: +3d, -1m, +1y, today+1m. Lunisol years end\n"
    "at 1100 and ISO 8601 years here begin at 1622, so the two never meet.\n"
    "\n"
    "The columns are the days of the week, named for the Sun, the planets from\n"
    "Mercury outward with the Earth as Te, and the Moon: So Me Ve Te Ma Ju Sa Lu.\n"
    "A lunar month runs in weeks of 7 and 8 days in turn, days 00-06, 07-14,\n"
    "15-21 and 22-29, a week of 7 leaving Lu blank; a solar month in rows of ten\n"
    "days, with Ur and Ne (Uranus, Neptune) before Lu. Days and months count\n"
    "from 00, and the time of day in hundredths of the solar day since midnight:\n"
    "50:00 is half the day. Moonrise+1 and Moonrise-1 are the day's moonrise,\n"
    "found from the day after or the day before. --sky adds the day's twilight,\n"
    "astronomical (Astro, the Sun 18 degrees down), nautical (12) and civil (6),\n"
    "solar noon, the Sun's and the Moon's altitude and azimuth in degrees now,\n"
    "and the Moon's lit fraction, its age and phase angle.\n"
    "NO_COLOR, set and not empty, turns the red off unless --color=always.\n"
    "\n"
    "Examples:\n"
    "  lunigrid 52.5 13.4 2027-01-07     the month of 7 January 2027 in Berlin\n"
    "  lunigrid 40.71 -74.01 2027-01-07  the month of the same date in New York\n"
    "  lunigrid --ephem Tokyo            today's events in Tokyo, on its clock\n"
    "  lunigrid --ephem --next 52.5 13.4 this month, today's events, what comes next\n"
    "  lunigrid --ephem --sky 52.5 13.4  today's events, twilight, Sun and Moon\n"
    "  lunigrid --year 52.5 13.4         this year, month by month\n"
    "  lunigrid --3 52.5 13.4            last month, this month and the next\n"
    "  lunigrid 52.5 13.4 0127-03        month 03 of year 127\n"
    "  lunigrid --json --year 52.5 13.4  this year as a JSON document\n",
    "lunigrid " LUNISOL_VERSION "\n",
};
// When the box shows its highlights: Default is "always" unless NO_COLOR
// asks for none.
enum class Color : std::uint8_t { Default, Always, Never, Auto };

struct Arguments {
    api::Vector<std::string_view> positional;  // the program's name first
    cli::Request request = cli::Request::Run;
    bool ephemeris = false;
    bool precise = false;
    bool sky = false;
    bool solar = false;
    bool year = false;
    bool next = false;
    bool json = false;
    // The months shown around the instant's, side by side; 0 for the box.
    std::int32_t months = 0;
    Color color = Color::Default;
    std::optional<std::string_view> place;
    std::optional<std::string_view> zone;
};

constexpr std::int32_t MOST_MONTHS = 100;

// --months=N: a whole number from 1 to MOST_MONTHS.
bool set_months(Arguments& arguments, std::string_view count) {
    std::int32_t value = 0;
    if (count.empty() || count.size() > 3) return false;
    for (const char c : count) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    if (value < 1 || value > MOST_MONTHS) return false;
    arguments.months = value;
    return true;
}

constexpr cli::Option<Arguments> OPTIONS[] = {
    {"--solar", "", "show the solar month, bounded by equinoxes and solstices",
     cli::set_flag<Arguments, &Arguments::solar>},
    {"--ephem", "", "list the day's events: sunrise, sunset, moonrise, moonset, phases",
     cli::set_flag<Arguments, &Arguments::ephemeris>},
    {"--precise", "", "with --ephem: the rises and sets iterated to the second",
     cli::set_flag<Arguments, &Arguments::precise>},
    {"--sky", "", "show twilight, solar noon, the Sun and the Moon in the sky",
     cli::set_flag<Arguments, &Arguments::sky>},
    {"--year", "", "show every month of the year, side by side in 80 columns",
     cli::set_flag<Arguments, &Arguments::year>},
    {"--months", "N", "show N months side by side around the instant's, 1 to 100",
     set_months, "a whole number from 1 to 100"},
    {"--3", "", "show the months before and after the instant's (--months=3)",
     [](Arguments& arguments, std::string_view) { return set_months(arguments, "3"); }},
    {"--next", "", "show in the box when the next month and year begin",
     cli::set_flag<Arguments, &Arguments::next>},
    {"--json", "", "print one JSON document instead of the box or the year",
     cli::set_flag<Arguments, &Arguments::json>},
    {"--color", "WHEN", "highlights in red: always (default), never, auto (on a terminal)",
     [](Arguments& arguments, std::string_view when) {
         if (when == "always") {
             arguments.color = Color::Always;
         } else if (when == "never") {
             arguments.color = Color::Never;
         } else if (when == "auto") {
             arguments.color = Color::Auto;
         } else {
             return false;
         }
         return true;
     },
     "always, never or auto"},
    {"--place", "NAME", "the observer at a city of the time-zone database, on its clock",
     [](Arguments& arguments, std::string_view name) {
         arguments.place = name;
         return true;
     },
     "", true},
    {"--tz", "ZONE", "show the times also on ZONE's clock (Europe/Berlin, local)",
     [](Arguments& arguments, std::string_view zone) {
         arguments.zone = zone;
         return true;
     },
     "", true},
    cli::help_option<Arguments>(),
    cli::version_option<Arguments>(),
};

// Options that cannot be given together end the line with the usage, once
// the place and the instant have been read.
void refuse_other_views(const Arguments& arguments) {
    if (arguments.months > 0 && arguments.year) {
        cli::fail_with_usage(TEXTS, "--months and --year ask for two views: give one");
    }
    if (arguments.months > 0 && arguments.json) {
        cli::fail_with_usage(TEXTS, "--months has no JSON document: give --json alone or with --year");
    }
}

// An option that changes nothing on the line says so on standard error.
void warn_of_idle_options(const Arguments& arguments) {
    if (arguments.precise && !arguments.ephemeris) {
        const std::string_view line =
            "lunigrid: --precise changes nothing without --ephem: it iterates the rises and sets of the "
            "events listing to the second\n";
        // A warning is no part of the output: a write that fails changes nothing.
        api::host_write(api::STDERR_HANDLE, line.data(), line.size());
    }
}

Arguments read_arguments(const api::HostArgument* arguments, std::uint64_t count) {
    Arguments result;
    result.positional = cli::read_command_line(TEXTS, arguments, count, OPTIONS, result);
    // --color=always in so many words colours the failure reports too,
    // whatever NO_COLOR says.
    api::keep_failure_report_colour(result.color == Color::Always);
    warn_of_idle_options(result);
    return result;
}

// NO_COLOR, set and not empty, turns the highlights off unless
// --color=always asks for them; "auto" highlights only for a terminal, which
// shows the escapes as colour.
bool highlights(Color color) {
    if (color == Color::Always) return true;
    if (color == Color::Never || api::host_environment_set("NO_COLOR")) return false;
    return color == Color::Default || api::host_is_terminal(api::STDOUT_HANDLE);
}

struct Month {
    MonthView view;
    CalendarDate date;
};

// The instant and the place from the command line, the instant from the clock
// unless one follows the longitude (or the place).
MonthView view_of(const Arguments& arguments, const cli::Observer& observer) {
    MonthView view;
    const std::optional<api::Text> words = cli::instant_words(TEXTS, arguments.positional, observer.next_argument);
    if (observer.place) {
        view.latitude_deg = observer.place->latitude_deg;
        view.longitude_deg = observer.place->longitude_deg;
    } else {
        view.latitude_deg = cli::parse_latitude_or_fatal(arguments.positional[1]);
        view.longitude_deg = cli::parse_longitude_or_fatal(arguments.positional[2]);
    }
    const cli::InstantReading reading{InstantRole::Placed, arguments.solar ? MonthKind::Solar : MonthKind::Lunar,
                                      std::nullopt};
    view.instant =
        words ? cli::read_observer_instant(observer, *words, view.longitude_deg, reading) : cli::clock_instant();
    if (observer.zone) {
        view.zone = &*observer.zone;
        view.time_clock = cli::clock_text(observer.zone->at(view.instant), cli::ClockParts::DateAndMinutes);
    }
    view.ephemeris = arguments.ephemeris;
    view.precise = arguments.precise;
    view.sky = arguments.sky;
    view.highlight = highlights(arguments.color);
    view.mode = arguments.solar ? MonthKind::Solar : MonthKind::Lunar;
    view.columns = view.mode == MonthKind::Solar ? 10 : 8;
    view.width = 3 * view.columns;
    return view;
}

// The view's month: the record of its instant, the last day its grid shows,
// and the date's fields.
Month month_of(MonthView view) {
    const CalendarDate date = cli::value_or_fatal(date_at(view.instant, view.longitude_deg, view.mode));
    view.last_day = cli::value_or_fatal(month_grid(date)).last_day;
    view.date = date_fields(date);
    return {std::move(view), date};
}

// The whole output of the command line: the document, the year, or the box
// with what the options add to it.
api::Text output_of(const Arguments& arguments, MonthView place) {
    refuse_other_views(arguments);
    if (arguments.json) {
        const std::optional<cli::ZoneClock> clock =
            place.zone ? std::optional<cli::ZoneClock>(std::in_place, *place.zone) : std::nullopt;
        return api::make_text(cli::value_or_fatal(documents::month_document({place.latitude_deg, place.longitude_deg, place.instant,
                                                              place.mode, arguments.year, place.ephemeris,
                                                              place.precise, place.sky, clock ? &*clock : nullptr})));
    }
    const Month month = month_of(std::move(place));
    const MonthView& view = month.view;
    if (arguments.year) {
        return lay_out_year(year_view(month.date, year_months(month.date), view.highlight));
    }
    if (arguments.months > 0) {
        return lay_out_year(months_view(month.date, months_around(month.date, arguments.months), view.highlight));
    }
    api::Text out;
    append_month_grid(out, view);
    const std::optional<documents::Sky> sky = view.sky ? std::optional(view_sky(view)) : std::nullopt;
    if (view.ephemeris) {
        append_ephemeris_listing(out, view, view_events(view), sky ? no_sun_words(*sky) : std::nullopt);
    }
    if (sky) {
        append_sky(out, view, *sky);
    }
    if (arguments.next) {
        append_next_starts(out, view, next_month_of(month.date), next_year_of(month.date));
    }
    return out;
}

}  // namespace

}  // namespace lunisol::lunigrid

void program_main(const api::HostArgument* arguments, std::uint64_t count) {
    {
        const lunigrid::Arguments filtered = lunigrid::read_arguments(arguments, count);
        const cli::Observer observer = cli::observer_of(filtered.positional, filtered.place, filtered.zone, 2);
        if (!observer.place && filtered.positional.size() <= 2) {
            cli::fail_with_usage(lunigrid::TEXTS);
        }
        // The whole output is made before its first byte is written, so a
        // failure on the way leaves standard output empty.
        api::write_output(lunigrid::output_of(filtered, lunigrid::view_of(filtered, observer)));
    }
    api::exit_process(0);
}
