// lunisol [OPTION]... <longitude> [<timestamp>]: the lunisol date and time of
// an instant, the given one or the clock's, for an observer at the longitude.
// lunisol --instant [OPTION]... <longitude> <date> [<time>]: the first instant
// of a lunisol date.

#include <charconv>
#include <optional>
#include <string>
#include <utility>

#include "api/host.hpp"
#include "api/output.hpp"
#include "api/shown.hpp"
#include "cli/calendar_units.hpp"
#include "cli/command_line.hpp"
#include "cli/instant.hpp"
#include "cli/observer.hpp"
#include "documents/calendar_values.hpp"
#include "documents/json_writer.hpp"
#include "lunisol/lunisol.hpp"

namespace api = lunisol::api;
namespace cli = lunisol::cli;
namespace documents = lunisol::documents;
using lunisol::CalendarDate;
using lunisol::DateName;
using lunisol::MonthKind;
using lunisol::Timestamp;

namespace {

// The two defaults differ in one conversion, %m against %s for the month, so the line has the same
// shape for either kind of month: "0127-03-05 50:00" is year 127, month 3, day 5, half the day
// gone. The --instant form takes a date and time written this way, so a change here has to stay
// readable there.
constexpr std::string_view LUNAR_FORMAT = "%h%y-%m-%d %c:%b";
constexpr std::string_view SOLAR_FORMAT = "%h%y-%s-%d %c:%b";

constexpr cli::ProgramTexts TEXTS = {
    "lunisol",
    "Usage: lunisol [OPTION]... <longitude> [<timestamp>]\n",
    "  or:  lunisol --instant [OPTION]... <longitude> <date> [<time>]\n"
    "Prints the lunisol date and time of day of an instant, a Unix timestamp or\n"
    "now, for an observer at the longitude (degrees east, -180 to 180); with\n"
    "--instant, the first instant of a date written as lunisol writes it.\n"
    "An instant is Unix seconds (1700000000, 1.7e9), @SECONDS, now, or ISO 8601:\n"
    "a date and a time, 2027-01-07T12:00 in UTC, 2027-01-07T13:00+01:00 with an\n"
    "offset, the time also as an argument of its own; or a date alone, which is\n"
    "the observer's local date, its local mean noon, not midnight UTC.\n"
    "A place may stand for the longitude: a city of the time-zone database,\n"
    "Tokyo, \"New York\", America/Sao_Paulo, or --place=NAME. --tz=ZONE, or the\n"
    "place's zone, adds the instant on that zone's clock to the line, and a date\n"
    "and a time without an offset are read on it.\n"
    "It may also be in the calendar's own units: a lunisol date, 0127-03-05 (its\n"
    "first instant) or 0127-03-05 50:00, a month, 0127-03, or today, tomorrow or\n"
    "yesterday (their first instant), with steps of days, months and years after\n"
    "it, or alone to count from now: +3d, -1m, +1y, today+1m. Lunisol years end\n"
    "at 1100 and ISO 8601 years here begin at 1622, so the two never meet.\n"
    "NO_COLOR, set and not empty, takes the colour out of the error report.\n"
    "\n"
    "Examples:\n"
    "  lunisol 13.4 now                      the date and time in Berlin\n"
    "  lunisol -74.01 2027-01-07             the date of 7 January 2027 in New York\n"
    "  lunisol 13.4 2027-01-07 13:00+01:00   the date of an instant in ISO 8601\n"
    "  lunisol --instant 13.4 0127-00-00     when year 127 begins in Berlin\n"
    "  lunisol Tokyo now                     the date and the clock in Tokyo\n"
    "  lunisol 13.4 0127-03-05 50:00         the middle of a lunisol day\n"
    "  lunisol 13.4 +1m                      the date a month from now\n"
    "  lunisol --solar 13.4 now              the date in solar months\n"
    "  lunisol --format=%d.%m.%h%y 13.4 now  the date through a format\n"
    "  lunisol --json 13.4 now               the date as a JSON document\n",
    "lunisol " LUNISOL_VERSION "\n",
};

// Filled by read_command_line through the OPTIONS table. An empty optional means the option was
// not given, and the code below chooses its defaults by that.
struct Arguments {
    cli::Request request = cli::Request::Run;
    // Selects which of the two output functions runs, and raises the number of arguments the line
    // must have by one, since the date has no default while an instant falls back to the clock.
    bool instant_of_date = false;
    bool solar = false;
    bool json = false;
    std::optional<std::string_view> format;
    std::optional<std::string_view> place;
    std::optional<std::string_view> zone;
};

// Ties an option's name, the name of its value and its help text to a setter bound at compile time
// to a member of Arguments, so a new option needs a member above and a row here.
constexpr cli::Option<Arguments> OPTIONS[] = {
    {"--instant", "", "print the first instant of a date (and time): seconds and UTC",
     cli::set_flag<Arguments, &Arguments::instant_of_date>},
    {"--solar", "", "count solar months, bounded by equinoxes and solstices",
     cli::set_flag<Arguments, &Arguments::solar>},
    {"--format", "FORMAT", "write the date through FORMAT (%h %y %u %m %s %d %c %b %x)",
     cli::set_text<Arguments, &Arguments::format>},
    {"--json", "", "print one JSON document instead of the line",
     cli::set_flag<Arguments, &Arguments::json>},
    {"--place", "NAME", "the observer at a city of the time-zone database, on its clock",
     cli::set_text<Arguments, &Arguments::place>,
     "", true},
    {"--tz", "ZONE", "add the instant on ZONE's clock (Europe/Berlin, local)",
     cli::set_text<Arguments, &Arguments::zone>,
     "", true},
    cli::help_option<Arguments>(),
    cli::version_option<Arguments>(),
};

// A format that names the solar month, such as "%h%y-%s-%d", implies solar months even without
// --solar, because %s belongs to that count. The --instant path does not come through here.
MonthKind month_kind(const Arguments& arguments) {
    return arguments.solar || (arguments.format && arguments.format->find("%s") != std::string_view::npos)
               ? MonthKind::Solar
               : MonthKind::Lunar;
}

// The place's longitude, or the one the line gives as a number.
double observer_longitude(const cli::Observer& observer, const api::Vector<std::string_view>& positional) {
    // With a place, positional[1] may be a city's name or the start of the instant, so it is
    // parsed as a number only when there is no place. program_main has checked by then that the
    // argument exists.
    return observer.place ? observer.place->longitude_deg : cli::parse_longitude_or_fatal(positional[1]);
}

// Empty without a zone. The callers keep the result in a local of their own, since the JSON writer
// is handed its address.
std::optional<cli::ZoneClock> zone_clock(const cli::Observer& observer) {
    if (!observer.zone) return std::nullopt;
    return std::optional<cli::ZoneClock>(std::in_place, *observer.zone);
}

// Both documents begin with the place and the kind of month.
void open_document(documents::JsonWriter& json, double longitude, MonthKind kind) {
    // Leaves the object open: the caller adds its own fields and must call end_object before
    // finish.
    json.begin_object();
    json.field("longitude", longitude);
    json.field("month_kind", month_kind_name(kind));
}

// The day runs from day_start up to next_day_start, which already belongs to the following day.
// Days count from 0, so days_in_month 30 means a last day numbered 29.
void write_bounds(documents::JsonWriter& json, const CalendarDate& date) {
    json.key("day_start");
    documents::write_instant(json, date.day_start);
    json.key("next_day_start");
    documents::write_instant(json, date.next_day_start);
    json.key("month_start");
    documents::write_instant(json, date.month_start);
    json.field("days_in_month", date.days_in_month);
    json.key("year_start");
    documents::write_instant(json, date.year_start);
}

// The date of an instant: the line through the format, or the document.
api::Text date_output(const Arguments& arguments, const api::Vector<std::string_view>& positional,
                      const cli::Observer& observer) {
    // The instant's words begin at next_argument, after whatever named the observer. No words at
    // all is a valid line and means now.
    const std::optional<api::Text> words = cli::instant_words(TEXTS, positional, observer.next_argument);
    const double longitude = observer_longitude(observer, positional);
    // Settled before the instant is read, because words in the calendar's own units depend on it:
    // +1m steps a lunar or a solar month.
    const MonthKind kind = month_kind(arguments);
    // Without an instant the clock tells the time.
    const Timestamp instant =
        words ? cli::read_observer_instant(observer, *words, longitude, {lunisol::InstantRole::Placed, kind, std::nullopt})
              : cli::clock_instant();
    const std::string_view format =
        arguments.format ? *arguments.format : (kind == MonthKind::Solar ? SOLAR_FORMAT : LUNAR_FORMAT);
    const CalendarDate date = cli::value_or_fatal(lunisol::date_at(instant, longitude, kind));
    // Made for both outputs: it is the printed line, or the document's "text" field, so --format
    // still shapes that field under --json.
    const std::string line = lunisol::format_date(format, date);
    if (!arguments.json) {
        api::Text text = api::make_text(line);
        // A format of the user's own is the whole line.
        if (observer.zone && !arguments.format) {
            text.push_back(' ');
            text.append(cli::clock_text(observer.zone->at(instant), cli::ClockParts::DateAndSeconds));
        }
        text.push_back('\n');
        return text;
    }
    documents::JsonWriter json;
    // Must stay in scope until the document is finished, as the writer receives a pointer to it
    // and not the clock itself.
    const std::optional<cli::ZoneClock> clock = zone_clock(observer);
    // Set before the first write_instant, so that the instants of the document are all written
    // under the same clock; null when the observer has no zone.
    json.set_instant_clock(clock ? &*clock : nullptr);
    open_document(json, longitude, kind);
    json.key("instant");
    documents::write_instant(json, instant);
    json.key("date");
    documents::write_date(json, date);
    json.key("time");
    documents::write_time_of_day(json, date.ten_thousandths);
    json.field("text", line);
    json.key("gregorian_date");
    documents::write_gregorian_date(json, lunisol::gregorian_date(date));
    write_bounds(json, date);
    json.end_object();
    return api::make_text(json.finish());
}

// The date that --instant reads and its first instant: a date as lunisol
// writes it, or a lunisol month or a named day ("0127-03", "today"), which
// stand for their first day.
std::pair<DateName, Timestamp> date_and_first_instant(std::string_view text, std::string_view longitude_text,
                                                      double longitude, MonthKind kind) {
    // The full date is tried first, and its result is kept: if the other readings fail too, its
    // error is the one reported at the end.
    const lunisol::Result<DateName> read = lunisol::read_date(text);
    if (read) {
        const lunisol::Result<Timestamp> first = lunisol::instant_of(*read, longitude, kind);
        // A Gregorian date reads as a date of a year the calendar never
        // reaches: say what it is, and where its lunisol date is.
        if (!first && cli::is_gregorian_date(text)) {
            // For "2027-01-07 12:00" at 13.4 the advice reads "lunisol 13.4 2027-01-07 prints the
            // lunisol date of that day": the first ten characters are the date, and the time is
            // dropped.
            std::string reason = first.error().reason;
            reason += ": it is a Gregorian date, and the calendar's years end at 1100; lunisol ";
            api::append_shown(reason, longitude_text);
            reason += ' ';
            reason.append(text.substr(0, 10));
            reason += " prints the lunisol date of that day";
            api::on_fatal_error(reason);
        }
        return {*read, cli::value_or_fatal(first)};
    }
    // Two failures are kept apart. An empty optional means the text is no month or named day, and
    // control falls through to the last return; a result holding an error means it was one, but
    // the calendar refused it.
    if (std::optional<lunisol::Result<Timestamp>> day =
            cli::read_calendar_day(text, longitude, kind, cli::clock_instant())) {
        const Timestamp first = cli::value_or_fatal(*day);
        // "today" carries no numbers, so the name is taken back from the instant found. Its time
        // of day stays empty, which the document shows as null.
        const CalendarDate date = cli::value_or_fatal(lunisol::date_at(first, longitude, kind));
        return {DateName{date.year, date.month, date.day, {}}, first};
    }
    // The read has failed whenever this line is reached, so value_or_fatal ends the program with
    // that reason and the 0 is never returned.
    return {cli::value_or_fatal(read), 0};
}

// The first instant of a date: "<seconds> <UTC>", or the document.
api::Text instant_of_date_output(const Arguments& arguments, const api::Vector<std::string_view>& positional,
                                 const cli::Observer& observer) {
    const std::size_t date_index = observer.next_argument;
    // Leaves room for a date and a time: with the date at index 2, four entries pass and a fifth
    // is refused.
    cli::refuse_extra_arguments(TEXTS, positional, date_index + 2);
    const double longitude = observer_longitude(observer, positional);
    // The time may follow the date as an argument of its own, or in the same
    // one, as lunisol writes the line.
    api::Text text = api::make_text(positional[date_index]);
    // "0127-03-05" and "50:00" become "0127-03-05 50:00", so one reader serves both ways of
    // writing it.
    if (positional.size() == date_index + 2) {
        text.push_back(' ');
        text.append(positional[date_index + 1]);
    }
    // Here --solar alone decides; a format has no part in reading a date.
    const MonthKind kind = arguments.solar ? MonthKind::Solar : MonthKind::Lunar;
    // How the line named the observer, for a reason that suggests a line.
    const std::string where =
        date_index == 2 ? std::string(positional[1]) : std::string("--place=") + std::string(observer.place->zone);
    const auto [name, first] = date_and_first_instant(text, where, longitude, kind);

    const std::string utc = lunisol::utc_text(first);
    if (!arguments.json) {
        // A signed 64-bit number takes at most 20 characters with its sign. to_chars writes no
        // terminating zero, so the line is built up to the end pointer it returns.
        char digits[24];
        const auto written = std::to_chars(digits, digits + sizeof digits, first);
        api::Text line(digits, written.ptr);
        line.push_back(' ');
        line.append(utc);
        if (observer.zone) {
            line.push_back(' ');
            line.append(cli::clock_text(observer.zone->at(first), cli::ClockParts::DateAndSeconds));
        }
        line.push_back('\n');
        return line;
    }
    documents::JsonWriter json;
    const std::optional<cli::ZoneClock> clock = zone_clock(observer);
    json.set_instant_clock(clock ? &*clock : nullptr);
    open_document(json, longitude, kind);
    json.key("date");
    json.begin_object();
    json.field("year", name.year);
    json.field("month", name.month);
    json.field("day", name.day);
    // Built without the time of day, which has a key of its own below.
    const std::string written = lunisol::write_date(DateName{name.year, name.month, name.day, {}});
    json.field("text", written);
    json.end_object();
    json.key("time");
    if (name.ten_thousandths) {
        documents::write_time_of_day(json, *name.ten_thousandths);
    } else {
        json.null();
    }
    json.key("instant");
    documents::write_instant(json, first);
    json.end_object();
    return api::make_text(json.finish());
}

}  // namespace

// Reads the options, resolves the observer, checks the argument count, then makes and writes one
// output. The inner braces end the life of the locals before exit_process is called.
void program_main(const api::HostArgument* arguments, std::uint64_t count) {
    {
        Arguments options;
        const api::Vector<std::string_view> positional =
            cli::read_command_line(TEXTS, arguments, count, OPTIONS, options);
        const cli::Observer observer = cli::observer_of(positional, options.place, options.zone, 1);
        // The place stands in one argument, or in none with --place.
        const std::size_t needed = (options.instant_of_date ? 3u : 2u) - (options.place ? 1u : 0u);
        // The count includes the entry at index 0, before the longitude: "--instant 13.4
        // 0127-00-00" needs 3, the same with --place needs 2, and --place alone needs 1. The
        // output functions index positional without checking again, so this test has to come
        // before them.
        if (positional.size() < needed) {
            cli::fail_with_usage(TEXTS);
        }
        // The whole output is made before its first byte is written, so a
        // failure on the way leaves standard output empty.
        api::write_output(options.instant_of_date ? instant_of_date_output(options, positional, observer)
                                                  : date_output(options, positional, observer));
    }
    api::exit_process(0);
}
