// lunisol [OPTION]... <longitude> [<timestamp>]: the lunisol date and time of
// an instant, the given Unix timestamp or the clock's, for an observer at the
// longitude.

#include "cli/command_line.hpp"
#include "api/fs/file.hpp"
#include "api/host.hpp"
#include "api/number.hpp"
#include "api/output.hpp"
#include "calendar/lunisol.hpp"

namespace api = lunisol::api;
namespace cli = lunisol::cli;
namespace calendar = lunisol::calendar;

namespace {

constexpr std::string_view DATE_FORMAT = "%h%y-%m-%d %c:%b";

constexpr cli::ProgramTexts TEXTS = {
    "Usage: lunisol [OPTION]... <longitude> [<timestamp>]\n",
    "Prints the lunisol date and time of day of an instant, a Unix timestamp or\n"
    "now, for an observer at the longitude (degrees east, -180 to 180).\n",
    "lunisol " LUNISOL_VERSION "\n",
};

struct Arguments {
    cli::Request request = cli::Request::Run;
};

constexpr cli::Option<Arguments> OPTIONS[] = {
    cli::help_option<Arguments>(),
    cli::version_option<Arguments>(),
};

}  // namespace

void program_main(const api::HostArgument* arguments, std::uint64_t count) {
    {
        Arguments options;
        const api::Vector<std::string_view> positional = cli::read_command_line(arguments, count, OPTIONS, options);
        cli::answer_request(options.request, TEXTS, OPTIONS);
        if (positional.size() < 2) {
            cli::fail_with_usage(TEXTS);
        }
        const double longitude = cli::parse_longitude_or_fatal(positional[1]);
        // A timestamp only as the one argument after the longitude; with more
        // arguments, or none, the clock tells the time.
        const double seconds = positional.size() == 3
                                   ? api::parse_decimal_or_fatal(positional[2], "Could not parse timestamp")
                                   : api::read_clock_epoch();
        const api::Text date =
            calendar::format_calendar_date(DATE_FORMAT, api::truncate_to_int64(seconds), longitude);
        api::write_output(date);
        api::write_output("\n");
    }
    api::exit_process(0);
}
