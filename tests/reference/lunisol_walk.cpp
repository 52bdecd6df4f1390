/*
 * Counts years, months and days from an epoch one day at a time, and formats dates from that
 * count. DayWalk keeps a cursor with the next month boundary and the next December solstice, and
 * walk_to moves them forward, so a later call goes on where the last one stopped. format_by_walk
 * makes a new walk for each call and puts the counted values into the text.
 */
#include "reference/lunisol_walk.hpp"

#include <string>

#include "api/failure.hpp"
#include "api/number.hpp"
#include "calendar/moon_phase.hpp"
#include "calendar/seasons.hpp"

namespace api = lunisol::api;
namespace calendar = lunisol::calendar;

namespace reference {

using calendar::SeasonEvent;
using calendar::next_season_event;

DayWalk::DayWalk(const calendar::detail::Epoch& epoch, bool solar_months)
    : solar_months_(solar_months),
      cursor_(epoch.start),
      next_boundary_(solar_months ? next_season_event(SeasonEvent::MarchEquinox, epoch.start)
                                  : calendar::next_new_moon(epoch.new_moon)),
      next_december_(next_season_event(SeasonEvent::DecemberSolstice, epoch.start)) {}

calendar::detail::DayCount DayWalk::walk_to(Timestamp start_of_day) {
    // Steps are exactly 86400 s while solar days are not, so a day start up to 2000 s past the
    // cursor counts as reached. With a day start 86426 s after the epoch, the cursor stops at
    // 86400 and the count is day 1, not 2.
    while (cursor_ < start_of_day - 2000) {
        count_.day_index += 1;
        // The step enters the day from cursor_ + 86400 to cursor_ + 172800. A boundary before the
        // end of that day makes it day 0 of the new month.
        if (next_boundary_ < cursor_ + 172800) {
            if (solar_months_) {
                SeasonEvent following = SeasonEvent::MarchEquinox;
                // month_index is still that of the month being closed: month 0 ends at the March
                // equinox, so the June solstice comes next.
                switch (count_.month_index) {
                    case 0: following = SeasonEvent::JuneSolstice; break;
                    case 1: following = SeasonEvent::SeptemberEquinox; break;
                    case 2: following = SeasonEvent::DecemberSolstice; break;
                    case 3: following = SeasonEvent::MarchEquinox; break;
                    default: api::on_fatal_error("solar month index out of range");
                }
                next_boundary_ = next_season_event(following, next_boundary_);
            } else {
                next_boundary_ = calendar::next_new_moon(next_boundary_);
            }
            count_.day_index = 0;
            count_.month_index += 1;
            // The year is tested only when a month begins, so in lunar mode month 0 is the first
            // month to start on or after the day of the December solstice.
            if (next_december_ < cursor_ + 172800) {
                next_december_ = next_season_event(SeasonEvent::DecemberSolstice, next_december_);
                count_.month_index = 0;
                count_.elapsed_years += 1;
            }
        }
        cursor_ += 86400;
    }
    return count_;
}

namespace {

// Every occurrence of `specifier`, left to right, by `value`.
void replace_all(std::string& text, const std::string& specifier, const std::string& value) {
    for (std::size_t at = text.find(specifier); at != std::string::npos;
         at = text.find(specifier, at + value.size())) {
        text.replace(at, specifier.size(), value);
    }
}

std::string two_digits(std::int64_t value) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (digits.size() < 2) digits.insert(0, "0");
    return value < 0 ? "-" + digits : digits;
}

}  // namespace

std::string format_by_walk(std::string_view format, Timestamp timestamp, double longitude_deg) {
    if (timestamp >= lunisol::END_OF_PLACED_RANGE) {
        api::on_fatal_error("too far ahead in time");
    }
    // Copy, then "%x", then the flags from the format as given.
    std::string text(format);
    if (text.find("%x") != std::string::npos) {
        replace_all(text, "%x", std::to_string(timestamp));
    }
    const bool origin_1970 = format.find("%u") != std::string_view::npos;
    const bool solar = format.find("%s") != std::string_view::npos;

    const calendar::detail::Epoch epoch = calendar::detail::find_epoch(timestamp, longitude_deg);
    const Timestamp start_of_day = calendar::day_start(timestamp, longitude_deg);
    DayWalk walk(epoch, solar);
    const calendar::detail::DayCount count = walk.walk_to(start_of_day);

    const Timestamp base = origin_1970 ? epoch.start : epoch.start + 2208988800;
    // An epoch start of 518780 gives 70 counted from 1900 and 0 with %u; 57 elapsed years then
    // make 127 or 57.
    std::int64_t year = api::round_to_int64(static_cast<double>(base) / 86400.0 / 365.25) + count.elapsed_years;
    if (year < 0) {
        year = -year;
        if (text.find("%h") != std::string::npos || text.find("%y") != std::string::npos ||
            text.find("%u") != std::string::npos) {
            text.insert(0, "-");
        }
    }
    // Scaling by 10000 keeps the division in whole numbers: 46046 s into the day gives 53 for %c
    // and 29 for %b.
    const std::int64_t s = (timestamp - start_of_day) * 10000;
    replace_all(text, "%h", two_digits(year / 100));
    replace_all(text, "%u", two_digits(year % 100));
    replace_all(text, "%y", two_digits(year % 100));
    replace_all(text, "%m", two_digits(count.month_index));
    replace_all(text, "%s", two_digits(count.month_index));
    replace_all(text, "%d", two_digits(count.day_index));
    replace_all(text, "%c", two_digits(s / 8640000));
    replace_all(text, "%b", two_digits((s / 86400) % 100));
    return std::string(text);
}

}  // namespace reference
