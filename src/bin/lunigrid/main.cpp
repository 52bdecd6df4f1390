// lunigrid [OPTION]... <latitude> <longitude> [<timestamp>]: the lunisol
// month that holds an instant, the given Unix timestamp or the clock's, as a
// box of text for an observer at the place.
#include <optional>
#include <string_view>
#include <utility>

#include "cli/command_line.hpp"
#include "cli/instant.hpp"
#include "api/failure.hpp"
#include "api/fs/file.hpp"
#include "api/host.hpp"
#include "api/memory.hpp"
#include "api/number.hpp"
#include "api/output.hpp"
#include "documents/month_document.hpp"
#include "grid.hpp"
#include "listing.hpp"
#include "month.hpp"
#include "planning.hpp"
#include "view.hpp"
#include "year_grid.hpp"

namespace api = lunisol::api;
namespace cli = lunisol::cli;
namespace lunigrid = lunisol::lunigrid;

namespace lunisol::lunigrid {

namespace {

constexpr cli::ProgramTexts TEXTS = {
    "Usage: lunigrid [OPTION]... <latitude> <longitude> [<timestamp>]\n",
    "Draws the lunisol month of an instant, a Unix timestamp or now, as a box of\n"
    "text, for an observer at the latitude (degrees north, -90 to 90) and the\n"
    "longitude (degrees east, -180 to 180); with --year, every month of its year.\n"
    "An instant is Unix seconds, @SECONDS, now, or ISO 8601 such as 2027-01-07,\n"
    "2027-01-07T12:00Z or 2027-01-07T13:00+01:00.\n"
    "\n"
    "Examples:\n"
    "  lunigrid 52.5 13.4 2027-01-07     the month of 7 January 2027 in Berlin\n"
    "  lunigrid --ephem --next 52.5 13.4 this month, today's events, what comes next\n"
    "  lunigrid --year 52.5 13.4         this year, month by month\n"
    "  lunigrid --json --year 52.5 13.4  this year as a JSON document\n",
    "lunigrid " LUNISOL_VERSION "\n",
};
// When the box shows its highlights.
enum class Color : std::uint8_t { Always, Never, Auto };

struct Arguments {
    api::Vector<std::string_view> positional;  // the program's name first
    cli::Request request = cli::Request::Run;
    bool ephemeris = false;
    bool solar = false;
    bool year = false;
    bool next = false;
    bool json = false;
    Color color = Color::Always;
};

constexpr cli::Option<Arguments> OPTIONS[] = {
    {"--solar", "", "show the solar month, bounded by equinoxes and solstices",
     [](Arguments& arguments, std::string_view) { arguments.solar = true; }},
    {"--ephem", "", "list the day's events: sunrise, sunset, moonrise, moonset, phases",
     [](Arguments& arguments, std::string_view) { arguments.ephemeris = true; }},
    {"--year", "", "show every month of the year, side by side in 80 columns",
     [](Arguments& arguments, std::string_view) { arguments.year = true; }},
    {"--next", "", "show in the box when the next month and year begin",
     [](Arguments& arguments, std::string_view) { arguments.next = true; }},
    {"--json", "", "print one JSON document instead of the box or the year",
     [](Arguments& arguments, std::string_view) { arguments.json = true; }},
    {"--color", "WHEN", "highlights in red: always (default), never, auto (on a terminal)",
     [](Arguments& arguments, std::string_view when) {
         if (when == "always") {
             arguments.color = Color::Always;
         } else if (when == "never") {
             arguments.color = Color::Never;
         } else if (when == "auto") {
             arguments.color = Color::Auto;
         }
     }},
    cli::help_option<Arguments>(),
    cli::version_option<Arguments>(),
};

Arguments read_arguments(const api::HostArgument* arguments, std::uint64_t count) {
    Arguments result;
    result.positional = cli::read_command_line(arguments, count, OPTIONS, result);
    return result;
}

// "auto" highlights only for a terminal, which shows the escapes as colour.
bool highlights(Color color) {
    return color == Color::Always || (color == Color::Auto && api::host_is_terminal(api::STDOUT_HANDLE));
}

struct Month {
    MonthView view;
    CalendarDate date;
};

// The instant and the place from the command line, the instant from the clock
// unless it is the one argument after the longitude.
MonthView view_of(const Arguments& arguments) {
    MonthView view;
    view.latitude_deg = cli::parse_latitude_or_fatal(arguments.positional[1]);
    view.longitude_deg = cli::parse_longitude_or_fatal(arguments.positional[2]);
    if (arguments.positional.size() == 4) {
        view.instant =
            cli::read_instant_or_fatal(arguments.positional[3], cli::PlainSeconds::Integer, "Could not parse timestamp");
    } else {
        view.instant = cli::clock_instant();
    }
    view.ephemeris = arguments.ephemeris;
    view.highlight = highlights(arguments.color);
    view.mode = arguments.solar ? Mode::Solar : Mode::Lunar;
    view.columns = view.mode == Mode::Solar ? 10 : 8;
    view.width = 3 * view.columns;
    return view;
}

MonthKind kind_of(const MonthView& view) { return view.mode == Mode::Solar ? MonthKind::Solar : MonthKind::Lunar; }

// The view's month: the record of its instant, the last day its grid shows,
// and the date's fields.
Month month_of(MonthView view) {
    const CalendarDate date = cli::value_or_fatal(date_at(view.instant, view.longitude_deg, kind_of(view)));
    view.last_day = cli::value_or_fatal(month_grid(date)).last_day;
    view.date = date_fields(date);
    return {std::move(view), date};
}

// The whole output of the command line: the document, the year, or the box
// with what the options add to it.
api::Text output_of(const Arguments& arguments, MonthView place) {
    if (arguments.json) {
        return cli::value_or_fatal(documents::month_document({place.latitude_deg, place.longitude_deg, place.instant,
                                                              kind_of(place), arguments.year, place.ephemeris}));
    }
    const Month month = month_of(std::move(place));
    const MonthView& view = month.view;
    if (arguments.year) {
        return lay_out_year(year_view(month.date, year_months(month.date), view.highlight));
    }
    api::Text out;
    append_month_grid(out, view);
    if (view.ephemeris) {
        append_ephemeris_listing(out, view, view_events(view));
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
        cli::answer_request(filtered.request, lunigrid::TEXTS, lunigrid::OPTIONS);
        if (filtered.positional.size() <= 2) {
            cli::fail_with_usage(lunigrid::TEXTS);
        }
        // The whole output is made before its first byte is written, so a
        // failure on the way leaves standard output empty.
        api::write_output(lunigrid::output_of(filtered, lunigrid::view_of(filtered)));
    }
    api::exit_process(0);
}
