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
#include "api/shown.hpp"
#include "cli/command_line.hpp"
#include "cli/instant.hpp"
#include "cli/observer.hpp"
#include "events.hpp"
#include "ical.hpp"

namespace api = lunisol::api;
namespace cli = lunisol::cli;
namespace lunical = lunisol::lunical;

namespace lunisol::lunical {

namespace {

constexpr cli::ProgramTexts TEXTS = {
    "lunical",
    "Usage: lunical [OPTION]... <longitude> <from> <to>\n",
    "Writes the lunisol calendar's month and year starts from one instant up to\n"
    "another, for an observer at the longitude (degrees east, -180 to 180), as an\n"
    "iCalendar file (RFC 5545) to import into a calendar app. An instant is Unix\n"
    "seconds (1798761600, 1.8e9), @SECONDS, now, or ISO 8601 such as\n"
    "2027-01-07T12:00 (UTC) or 2027-01-07T12:00+01:00, from 1623 up to\n"
    "3001-01-01T00:00Z. Two dates alone cover the whole local dates at the\n"
    "longitude, from the first up to the second, the second excluded.\n"
    "A place may stand for the longitude: a city of the time-zone database,\n"
    "Reykjavik, \"New York\", or --place=NAME; a date and a time without an\n"
    "offset are then read on its clock.\n"
    "An instant may also be a lunisol date, 0127-03-05, a month, 0127-03, or\n"
    "today, tomorrow or yesterday (their first instant), with steps of days,\n"
    "months and years after it: today+1m; <to> as steps alone counts from\n"
    "<from>: +3d, -1m, +1y. Lunisol years end at 1100, ISO 8601 years begin at 1622.\n"
    "\n"
    "Examples:\n"
    "  lunical --phases 13.4 2027-01-01 2028-01-01     the year 2027 in Berlin\n"
    "  lunical --seasons -74.01 2027-01-01 2037-01-01  ten years in New York\n"
    "  lunical 13.4 0127-00 +1y                        the year 127 in Berlin\n",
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
    std::optional<std::string_view> place;
};

constexpr cli::Option<Arguments> OPTIONS[] = {
    {"--solar", "", "count solar months, bounded by equinoxes and solstices",
     cli::set_flag<Arguments, &Arguments::solar>},
    {"--phases", "", "add the new moons, first quarters, full moons and last quarters",
     cli::set_flag<Arguments, &Arguments::phases>},
    {"--seasons", "", "add the equinoxes and solstices",
     cli::set_flag<Arguments, &Arguments::seasons>},
    {"--place", "NAME", "the observer at a city of the time-zone database",
     cli::set_text<Arguments, &Arguments::place>,
     "", true},
    cli::help_option<Arguments>(),
    cli::version_option<Arguments>(),
};

// The first instant a range may begin at: 1623-01-01T00:00:00Z, or the
// calendar's first instant at the longitude where that is earlier.
Timestamp first_exported_instant(double longitude_deg) {
    return std::min(FIRST_EXPORTED_INSTANT, cli::value_or_fatal(first_placed_instant(longitude_deg)));
}

// The start of the range, which lies no earlier than the first instant
// exported, whatever else the calendar places.
Timestamp range_start_or_fatal(std::string_view text, std::string_view longitude_text, double longitude_deg,
                               MonthKind kind, const cli::Observer& observer) {
    const Timestamp first = first_exported_instant(longitude_deg);
    const cli::InstantReading reading{InstantRole::RangeEnd, kind, std::nullopt};
    const Result<Timestamp> from = cli::read_instant_argument(text, longitude_deg, reading);
    if (from ? *from >= first : from.error().code != ErrorCode::InstantBeforeRange) {
        if (observer.zone) return cli::read_observer_instant(observer, text, longitude_deg, reading);
        return cli::value_or_fatal(from);
    }
    api::Text reason;
    api::append_shown(reason, text);
    reason.append(" lies before the first instant exported at longitude ");
    api::append_shown(reason, longitude_text);
    reason.append(" (");
    reason.append(utc_text(first));
    reason.append(")");
    api::on_fatal_error(reason);
}

Range range_of(const Arguments& options, const api::Vector<std::string_view>& positional,
               const cli::Observer& observer) {
    Range range;
    const std::size_t from_index = observer.next_argument;
    // The place, as the reason for a range begun too early names it.
    const std::string_view place_text = observer.place ? std::string_view(observer.place->zone) : positional[1];
    range.longitude_deg =
        observer.place ? observer.place->longitude_deg : cli::parse_longitude_or_fatal(positional[1]);
    range.kind = options.solar ? MonthKind::Solar : MonthKind::Lunar;
    // A date alone is the first instant of that local date, so that a range
    // of dates holds whole dates, the last one given excluded.
    range.from = range_start_or_fatal(positional[from_index], place_text, range.longitude_deg, range.kind, observer);
    // Steps alone ("+1y") count from the range's start.
    range.to = cli::read_observer_instant(observer, positional[from_index + 1], range.longitude_deg,
                                          {InstantRole::RangeEnd, range.kind, range.from});
    if (range.to < range.from) {
        api::on_fatal_error("the range ends before it begins");
    }
    range.phases = options.phases;
    range.seasons = options.seasons;
    return range;
}

// Writes the calendar part by part: the memory it takes stays the same
// however long the range. Everything that can refuse the command line has
// been checked before, and a range that holds no event, which would make a
// calendar that RFC 5545 does not allow, is refused before the first line
// too; only a failing write (or memory running out) can then end the
// program with part of the calendar written.
void write_calendar(const Range& range, const api::Vector<std::string_view>& positional, std::size_t from_index,
                    Timestamp stamp) {
    Timestamp from = range.from;
    api::Vector<Event> events;
    const auto next_part = [&range, &from, &events] {
        const Timestamp to = part_end(range, from);
        events = events_between(range, from, to);
        from = to;
    };
    while (events.empty() && from < range.to) next_part();
    if (events.empty()) {
        api::Text reason = api::make_text("no event lies from ");
        api::append_shown(reason, positional[from_index]);
        reason.append(" up to ");
        api::append_shown(reason, positional[from_index + 1]);
        reason.append(" (");
        reason.append(utc_text(range.from));
        reason.append(" to ");
        reason.append(utc_text(range.to));
        reason.append(")");
        api::on_fatal_error(reason);
    }
    api::Text text;
    append_calendar_head(text, range, PRODUCT);
    for (;;) {
        for (const Event& event : events) append_event(text, range, event, stamp);
        if (from == range.to) break;
        api::write_output(text);
        text.clear();
        next_part();
    }
    append_calendar_end(text);
    api::write_output(text);
}

// A latitude and a longitude before the range, as lunigrid takes them: the
// line is one argument too long, and says why.
void refuse_a_latitude(const api::Vector<std::string_view>& positional, std::size_t from_index) {
    if (from_index != 2 || positional.size() != from_index + 3) return;
    if (!read_latitude(positional[1]) || !read_longitude(positional[2])) return;
    api::Text reason = api::make_text("unexpected argument ");
    api::append_quoted(reason, positional[from_index + 2]);
    reason.append(": ");
    api::append_shown(reason, positional[1]);
    reason.append(" and ");
    api::append_shown(reason, positional[2]);
    reason.append(" look like a latitude and a longitude, and lunical takes the longitude alone");
    cli::fail_with_usage(TEXTS, reason);
}

}  // namespace

}  // namespace lunisol::lunical

void program_main(const api::HostArgument* arguments, std::uint64_t count) {
    {
        lunical::Arguments options;
        const api::Vector<std::string_view> positional =
            cli::read_command_line(lunical::TEXTS, arguments, count, lunical::OPTIONS, options);
        // The three arguments exactly: a stray one is more likely a slip
        // than something to ignore in a file that goes into a calendar.
        const cli::Observer observer = cli::observer_of(positional, options.place, std::nullopt, 1);
        const std::size_t from_index = observer.next_argument;
        if (positional.size() < from_index + 2) {
            cli::fail_with_usage(lunical::TEXTS);
        }
        lunical::refuse_a_latitude(positional, from_index);
        cli::refuse_extra_arguments(lunical::TEXTS, positional, from_index + 2);
        const lunical::Range range = lunical::range_of(options, positional, observer);
        // DTSTAMP is the moment of the export; a clock far off still gives a
        // date-time of four-digit years.
        const lunisol::Timestamp stamp = std::clamp<lunisol::Timestamp>(cli::clock_instant(), 0, lunical::LAST_STAMP);
        lunical::write_calendar(range, positional, observer.next_argument, stamp);
    }
    api::exit_process(0);
}
