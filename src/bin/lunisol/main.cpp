// lunisol <longitude> [<timestamp>]: the lunisol date and time of an instant,
// the given Unix timestamp or the clock's, for an observer at the longitude.

#include "api/fs/file.hpp"
#include "api/host.hpp"
#include "api/number.hpp"
#include "api/output.hpp"
#include "calendar/lunisol.hpp"

namespace api = lunisol::api;
namespace calendar = lunisol::calendar;

namespace {

constexpr std::string_view USAGE = "Usage: lunisol <longitude> [<timestamp>]\n";
constexpr std::string_view DATE_FORMAT = "%h%y-%m-%d %c:%b";

}  // namespace

void program_main(const api::HostArgument* arguments, std::uint64_t count) {
    if (count < 2) {
        api::write_output(USAGE);
        api::exit_process(0);
    }
    {
        const double longitude = api::parse_decimal_or_fatal(api::argument_text(arguments[1]), "Could not parse longitude");
        // A timestamp only as the one argument after the longitude; with more
        // arguments, or none, the clock tells the time.
        const double seconds = count == 3 ? api::parse_decimal_or_fatal(api::argument_text(arguments[2]), "Could not parse timestamp")
                                          : api::read_clock_epoch();
        const api::Text date =
            calendar::format_calendar_date(DATE_FORMAT, api::truncate_to_int64(seconds), longitude);
        api::write_output(date);
        api::write_output("\n");
    }
    api::exit_process(0);
}
