// lunical [OPTION]... <longitude> <from> <to>: the lunisol calendar's month
// and year starts at the longitude, and on request the Moon's phases and the
// equinoxes and solstices, from one instant up to another, as an iCalendar
// file for calendar apps.
#include <algorithm>
#include <string_view>

#include "api/failure.hpp"
#include "api/host.hpp"
#include "api/memory.hpp"
#include "api/output.hpp"
#include "cli/command_line.hpp"
#include "cli/instant.hpp"
#include "events.hpp"
#include "ical.hpp"

namespace api = lunisol::api;
namespace cli = lunisol::cli;
namespace lunical = lunisol::lunical;

namespace lunisol::lunical {

namespace {

constexpr cli::ProgramTexts TEXTS = {
    "Usage: lunical [OPTION]... <longitude> <from> <to>\n",
    "Writes the lunisol calendar's month and year starts from one instant up to\n"
    "another, for an observer at the longitude (degrees east, -180 to 180), as an\n"
    "iCalendar file (RFC 5545) to import into a calendar app. An instant is Unix\n"
    "seconds, @SECONDS, now, or an ISO 8601 date or time such as 2027-01-07 or\n"
    "2027-01-07T12:00+01:00, from 1623 to 3000.\n",
    "lunical " LUNISOL_VERSION "\n",
};

// 9999-12-31T23:59:59Z.
constexpr Timestamp LAST_STAMP = 253402300799;

constexpr std::string_view PRODUCT = "-//lunisol//lunical " LUNISOL_VERSION "//EN";

struct Arguments {
    cli::Request request = cli::Request::Run;
    bool solar = false;
    bool phases = false;
    bool seasons = false;
};

constexpr cli::Option<Arguments> OPTIONS[] = {
    {"--solar", "", "count solar months, bounded by equinoxes and solstices",
     [](Arguments& arguments, std::string_view) { arguments.solar = true; }},
    {"--phases", "", "add the new moons, first quarters, full moons and last quarters",
     [](Arguments& arguments, std::string_view) { arguments.phases = true; }},
    {"--seasons", "", "add the equinoxes and solstices",
     [](Arguments& arguments, std::string_view) { arguments.seasons = true; }},
    cli::help_option<Arguments>(),
    cli::version_option<Arguments>(),
};

// Plain seconds are a signed 64-bit integer, as lunigrid reads its
// timestamp: an export spans whole seconds.
Timestamp instant_or_fatal(std::string_view text, std::string_view message) {
    return cli::read_instant_or_fatal(text, cli::PlainSeconds::Integer, message);
}

Range range_of(const Arguments& options, const api::Vector<std::string_view>& positional) {
    Range range;
    range.longitude_deg = cli::parse_longitude_or_fatal(positional[1]);
    range.from = instant_or_fatal(positional[2], "Could not parse the range's start");
    range.to = instant_or_fatal(positional[3], "Could not parse the range's end");
    // A range may begin at the calendar's first instant, which at some
    // longitudes lies before 1623-01-01.
    const Timestamp first = std::min(FIRST_EXPORTED_INSTANT, cli::value_or_fatal(first_placed_instant(range.longitude_deg)));
    if (range.from < first || range.to > END_OF_EXPORTS) {
        api::on_fatal_error("range outside 1623 to 3000");
    }
    if (range.to < range.from) {
        api::on_fatal_error("range ends before it starts");
    }
    range.kind = options.solar ? MonthKind::Solar : MonthKind::Lunar;
    range.phases = options.phases;
    range.seasons = options.seasons;
    return range;
}

}  // namespace

}  // namespace lunisol::lunical

void program_main(const api::HostArgument* arguments, std::uint64_t count) {
    {
        lunical::Arguments options;
        const api::Vector<std::string_view> positional =
            cli::read_command_line(arguments, count, lunical::OPTIONS, options);
        cli::answer_request(options.request, lunical::TEXTS, lunical::OPTIONS);
        // The three arguments exactly: a stray one is more likely a slip
        // than something to ignore in a file that goes into a calendar.
        if (positional.size() != 4) {
            cli::fail_with_usage(lunical::TEXTS);
        }
        const lunical::Range range = lunical::range_of(options, positional);
        // DTSTAMP is the moment of the export; a clock far off still gives a
        // date-time of four-digit years.
        const lunisol::Timestamp stamp = std::clamp<lunisol::Timestamp>(cli::clock_instant(), 0, lunical::LAST_STAMP);
        // The whole calendar is made before its first byte is written, so a
        // failure on the way leaves standard output empty.
        const lunical::CalendarText calendar =
            lunical::calendar_text(range, lunical::range_events(range), stamp, lunical::PRODUCT);
        std::size_t written = 0;
        for (const std::size_t end : calendar.piece_ends) {
            api::write_output(std::string_view(calendar.text).substr(written, end - written));
            written = end;
        }
    }
    api::exit_process(0);
}
