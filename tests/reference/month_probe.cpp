#include "reference/month_probe.hpp"

#include <string_view>

#include "api/failure.hpp"
#include "api/memory.hpp"
#include "calendar/lunisol.hpp"
#include "calendar/reverse.hpp"

namespace api = lunisol::api;

namespace reference {

namespace {

constexpr std::string_view LUNAR_FORMAT = "%h:%y:%m:%d:%c:%b";
constexpr std::string_view SOLAR_FORMAT = "%h:%y:%s:%d:%c:%b";

// A day named at mid-day exists when the instant found for its text formats
// back to the same text.
bool day_exists(std::string_view probe_format, std::string_view date_format, calendar::Timestamp instant,
                double longitude_deg) {
    const api::Text probe = calendar::format_calendar_date(probe_format, instant, longitude_deg);
    const calendar::Timestamp found = calendar::parse_calendar_date(api::make_text(date_format), probe, longitude_deg);
    const api::Text check = calendar::format_calendar_date(date_format, found, longitude_deg);
    return check == probe;
}

}  // namespace

std::int32_t probed_last_day(bool solar_months, calendar::Timestamp instant, double longitude_deg) {
    if (!solar_months) {
        return day_exists("%h:%y:%m:29:50:00", LUNAR_FORMAT, instant, longitude_deg) ? 29 : 28;
    }
    for (std::int32_t day = 88; day <= 99; ++day) {
        api::Text probe_format = api::make_text("%h:%y:%s:");
        probe_format.push_back(static_cast<char>('0' + day / 10));
        probe_format.push_back(static_cast<char>('0' + day % 10));
        probe_format.append(":50:00");
        if (!day_exists(std::string_view(probe_format), SOLAR_FORMAT, instant, longitude_deg)) {
            return day - 1;
        }
    }
    api::on_fatal_error("solar month longer than 100 days");
}

}  // namespace reference
