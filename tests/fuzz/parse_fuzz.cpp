// calendar::parse_calendar_date on arbitrary formats and date texts, and the
// round trip of the colon-separated dates through it.
//
// Input: a first line "<timestamp> <longitude>" (read as in the format
// target), then the format, a NUL byte and the date text; without a NUL the
// date text is empty. Inputs without such a line are skipped.
//
// Checked: parsing the format and date returns or ends in one of the two
// failure reports, writes nothing to standard output and releases both texts
// and everything else it took from the host. And the date of the instant
// under one of the colon-separated formats the programs use (chosen by the
// timestamp, so that each is reached) parses back to an instant that formats
// to the same text, for a finite longitude within 180 degrees and an instant
// the calendar formats.
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

#include "calendar/lunisol.hpp"
#include "support/reverse.hpp"
#include "fuzz_support.hpp"

namespace api = lunisol::api;
namespace calendar = lunisol::calendar;

namespace {

using calendar::Timestamp;

// The years of 1900 with lunar and with solar months, and of 1970.
constexpr std::string_view ROUND_TRIP_FORMATS[] = {"%h:%y:%m:%d:%c:%b", "%h:%y:%s:%d:%c:%b", "%h:%u:%m:%d:%c:%b"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<fuzz::PlacedInput> placed = fuzz::placed_input(data, size);
    if (!placed) return 0;
    const Timestamp timestamp = placed->timestamp;
    const double longitude = placed->longitude;
    const std::string_view rest = placed->rest;
    const std::size_t separator = rest.find('\0');
    const std::string_view format = rest.substr(0, separator);
    const std::string_view date = separator == std::string_view::npos ? std::string_view{} : rest.substr(separator + 1);
    const std::string case_text = "timestamp " + std::to_string(timestamp) + ", longitude " +
                                  std::string(placed->longitude_text) + ", format " + fuzz::shown(format) + ", date " +
                                  fuzz::shown(date);

    // Arbitrary texts: any allowed outcome, nothing left behind.
    fuzz::hosted_library_call(
        [&] { calendar::parse_calendar_date(std::string(format), std::string(date), longitude); });

    // The round trip.
    const std::string_view round_format =
        ROUND_TRIP_FORMATS[static_cast<std::uint64_t>(timestamp) % std::size(ROUND_TRIP_FORMATS)];
    std::string text;
    const fuzz::Run formatted = fuzz::hosted_library_call(
        [&] { text = calendar::format_date(round_format, timestamp, longitude); });
    if (formatted.exit_code) return 0;

    Timestamp found = 0;
    std::string again;
    const fuzz::Run parsed = fuzz::hosted_library_call([&] {
        found = calendar::parse_calendar_date(std::string(round_format), std::string(text), longitude);
        again = calendar::format_date(round_format, found, longitude);
    });
    if (!std::isfinite(longitude) || std::fabs(longitude) > 180) return 0;
    const std::string context = case_text + "\nround trip " + std::string(round_format) + ": " + fuzz::shown(text);
    fuzz::require(!parsed.exit_code, "a date the calendar wrote is parsed", context);
    fuzz::require(again == text, "a parsed date formats to the same text",
                  context + " parsed as " + std::to_string(found) + ", formats as " + fuzz::shown(again));
    return 0;
}
