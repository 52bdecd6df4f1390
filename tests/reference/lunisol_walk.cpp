#include "reference/lunisol_walk.hpp"

#include "api/failure.hpp"
#include "calendar/moon_phase.hpp"
#include "calendar/seasons.hpp"

namespace reference {

using calendar::SeasonEvent;
using calendar::detail::next_season_event;

DayWalk::DayWalk(const calendar::detail::Epoch& epoch, bool solar_months)
    : solar_months_(solar_months),
      cursor_(epoch.start),
      next_boundary_(solar_months ? next_season_event(SeasonEvent::MarchEquinox, epoch.start)
                                  : calendar::next_new_moon(epoch.new_moon)),
      next_december_(next_season_event(SeasonEvent::DecemberSolstice, epoch.start)) {}

calendar::detail::DayCount DayWalk::walk_to(Timestamp start_of_day) {
    while (cursor_ < start_of_day - 2000) {
        count_.day_index += 1;
        if (next_boundary_ < cursor_ + 172800) {
            if (solar_months_) {
                SeasonEvent following = SeasonEvent::MarchEquinox;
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

api::Text format_by_walk(std::string_view format, Timestamp timestamp, double longitude_deg) {
    if (timestamp >= calendar::FIRST_INSTANT_TOO_FAR_AHEAD) {
        api::on_fatal_error("too far ahead in time");
    }
    api::Text text = calendar::detail::begin_date(format, timestamp);
    const calendar::detail::DateFlags flags = calendar::detail::date_flags(format);
    const calendar::detail::Epoch epoch = calendar::detail::find_epoch(timestamp, longitude_deg);
    const Timestamp start_of_day = calendar::detail::day_start(timestamp, longitude_deg);
    DayWalk walk(epoch, flags.solar_months);
    const calendar::detail::DayCount count = walk.walk_to(start_of_day);
    calendar::detail::finish_date(text, timestamp, epoch, start_of_day, count, flags);
    return text;
}

}  // namespace reference
