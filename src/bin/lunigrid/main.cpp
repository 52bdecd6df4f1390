// lunigrid [OPTION]... <latitude> <longitude> [<timestamp>]: the lunisol
// month that holds an instant, the given Unix timestamp or the clock's, as a
// box of text for an observer at the place.
#include <optional>
#include <string_view>
#include <utility>

#include "api/command_line.hpp"
#include "api/failure.hpp"
#include "api/fs/file.hpp"
#include "api/host.hpp"
#include "api/memory.hpp"
#include "api/number.hpp"
#include "api/output.hpp"
#include "calendar/lunisol.hpp"
#include "calendar/reverse.hpp"
#include "grid.hpp"
#include "listing.hpp"
#include "view.hpp"

namespace api = lunisol::api;
namespace calendar = lunisol::calendar;
namespace lunigrid = lunisol::lunigrid;

namespace lunisol::lunigrid {

namespace {

constexpr api::ProgramTexts TEXTS = {
    "Usage: lunigrid [OPTION]... <latitude> <longitude> [<timestamp>]\n",
    "Draws the lunisol month of an instant, a Unix timestamp or now, as a box of\n"
    "text, for an observer at the latitude (degrees north, -90 to 90) and the\n"
    "longitude (degrees east, -180 to 180).\n",
    "lunigrid " LUNISOL_VERSION "\n",
};
constexpr std::string_view LUNAR_FORMAT = "%h:%y:%m:%d:%c:%b";
constexpr std::string_view SOLAR_FORMAT = "%h:%y:%s:%d:%c:%b";
// A day's probe names it at mid-day, well away from either midnight.
constexpr std::string_view LUNAR_PROBE_FORMAT = "%h:%y:%m:29:50:00";
constexpr std::int32_t FIRST_SOLAR_PROBE_DAY = 88;
constexpr std::int32_t LAST_SOLAR_PROBE_DAY = 99;

// When the box shows its highlights.
enum class Color : std::uint8_t { Always, Never, Auto };

struct Arguments {
    api::Vector<std::string_view> positional;  // the program's name first
    api::Request request = api::Request::Run;
    bool ephemeris = false;
    bool solar = false;
    Color color = Color::Always;
};

constexpr api::Option<Arguments> OPTIONS[] = {
    {"--solar", "", "show the solar month, bounded by equinoxes and solstices",
     [](Arguments& arguments, std::string_view) { arguments.solar = true; }},
    {"--ephem", "", "list the day's events: sunrise, sunset, moonrise, moonset, phases",
     [](Arguments& arguments, std::string_view) { arguments.ephemeris = true; }},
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
    api::help_option<Arguments>(),
    api::version_option<Arguments>(),
};

Arguments read_arguments(const api::HostArgument* arguments, std::uint64_t count) {
    Arguments result;
    result.positional = api::read_command_line(arguments, count, OPTIONS, result);
    return result;
}

// "auto" highlights only for a terminal, which shows the escapes as colour.
bool highlights(Color color) {
    return color == Color::Always || (color == Color::Auto && api::host_is_terminal(api::STDOUT_HANDLE));
}

std::string_view date_format(Mode mode) { return mode == Mode::Solar ? SOLAR_FORMAT : LUNAR_FORMAT; }

// Whether the day that `probe_format` names in the instant's month exists:
// parsed back and formatted again, only an existing day gives the same text.
bool day_exists(std::string_view probe_format, Mode mode, std::int64_t instant, double longitude_deg) {
    const api::Text probe = calendar::format_calendar_date(probe_format, instant, longitude_deg);
    const calendar::Timestamp found =
        calendar::parse_calendar_date(api::make_text(date_format(mode)), probe, longitude_deg);
    const api::Text check = calendar::format_calendar_date(date_format(mode), found, longitude_deg);
    return check == probe;
}

std::int32_t month_last_day(Mode mode, std::int64_t instant, double longitude_deg) {
    if (mode == Mode::Lunar) {
        return day_exists(LUNAR_PROBE_FORMAT, mode, instant, longitude_deg) ? 29 : 28;
    }
    for (std::int32_t day = FIRST_SOLAR_PROBE_DAY; day <= LAST_SOLAR_PROBE_DAY; ++day) {
        api::Text probe_format = api::make_text("%h:%y:%s:");
        probe_format.push_back(static_cast<char>('0' + day / 10));
        probe_format.push_back(static_cast<char>('0' + day % 10));
        probe_format.append(":50:00");
        if (!day_exists(std::string_view(probe_format), mode, instant, longitude_deg)) {
            return day - 1;
        }
    }
    api::on_fatal_error("solar month longer than 100 days");
}

DateFields date_fields(Mode mode, std::int64_t instant, double longitude_deg) {
    const api::Text text = calendar::format_calendar_date(date_format(mode), instant, longitude_deg);
    DateFields date;
    std::size_t field = 0;
    for (const char c : text) {
        if (c == ':') {
            if (++field == date.fields.size()) {
                api::on_fatal_error("date of more than six fields");
            }
        } else {
            date.fields[field].push_back(c);
        }
    }
    if (field + 1 != date.fields.size()) {
        api::on_fatal_error("date of fewer than six fields");
    }
    return date;
}

// The instant and the place from the command line, the instant from the clock
// unless it is the one argument after the longitude.
MonthView month_view(const Arguments& arguments) {
    MonthView view;
    view.latitude_deg = api::parse_latitude_or_fatal(arguments.positional[1]);
    view.longitude_deg = api::parse_longitude_or_fatal(arguments.positional[2]);
    if (arguments.positional.size() == 4) {
        view.instant = api::parse_integer_or_fatal(arguments.positional[3], "Could not parse timestamp");
    } else {
        view.instant = api::truncate_to_int64(api::read_clock_epoch());
    }
    view.ephemeris = arguments.ephemeris;
    view.highlight = highlights(arguments.color);
    view.mode = arguments.solar ? Mode::Solar : Mode::Lunar;
    view.columns = view.mode == Mode::Solar ? 10 : 8;
    view.width = 3 * view.columns;
    view.last_day = month_last_day(view.mode, view.instant, view.longitude_deg);
    view.date = date_fields(view.mode, view.instant, view.longitude_deg);
    return view;
}

}  // namespace

}  // namespace lunisol::lunigrid

void program_main(const api::HostArgument* arguments, std::uint64_t count) {
    {
        const lunigrid::Arguments filtered = lunigrid::read_arguments(arguments, count);
        api::answer_request(filtered.request, lunigrid::TEXTS, lunigrid::OPTIONS);
        if (filtered.positional.size() <= 2) {
            api::fail_with_usage(lunigrid::TEXTS);
        }
        const lunigrid::MonthView view = lunigrid::month_view(filtered);
        lunigrid::print_month_grid(view);
        if (view.ephemeris) {
            lunigrid::print_ephemeris_listing(view);
        }
    }
    api::exit_process(0);
}
