// The calendar's day count by the plain walk from the epoch, one day at a
// time: the reference that the closed-form count is checked against.
#pragma once

#include "calendar/lunisol.hpp"

namespace api = lunisol::api;
namespace calendar = lunisol::calendar;

namespace reference {

using calendar::Timestamp;

class DayWalk {
   public:
    // Starts at the epoch start with the first month and year boundaries.
    DayWalk(const calendar::detail::Epoch& epoch, bool solar_months);

    // Walks on while the cursor lies before start_of_day - 2000 and gives the
    // count there. Calls must not go back in time.
    calendar::detail::DayCount walk_to(Timestamp start_of_day);

   private:
    bool solar_months_;
    Timestamp cursor_;
    Timestamp next_boundary_;
    Timestamp next_december_;
    calendar::detail::DayCount count_{0, 0, 0};
};

// format_date as its steps read: the text copied, "%x" replaced,
// the day counted by the walk, the sign inserted, then each specifier
// replaced in turn over the whole text.
std::string format_by_walk(std::string_view format, Timestamp timestamp, double longitude_deg);

}  // namespace reference
