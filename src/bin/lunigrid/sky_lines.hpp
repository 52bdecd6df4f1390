// lunigrid --sky: the sky of the day and of the instant, inside the month
// box under what it shows already.
#pragma once

#include <optional>
#include <string_view>

#include "api/memory.hpp"
#include "documents/sky.hpp"
#include "view.hpp"

namespace lunisol::lunigrid {

// The sky of the view's day and instant, the fatal error with the reason of
// the calendar's refusal.
documents::Sky view_sky(const View& view);

// What the events listing says on a day without sunrise and sunset ("polar
// night", "midnight sun"); absent on a day the Sun rises or sets.
std::optional<std::string_view> no_sun_words(const documents::Sky& sky);

// Degrees to a tenth, halves away from zero ("-12.3"); an azimuth that
// rounds up to 360 is "0.0".
api::Text degrees_text(double degrees);
api::Text azimuth_text(double degrees);

// Two sections, each closed by a border. The day: astronomical, nautical
// and civil dawn, solar noon, civil, nautical and astronomical dusk, each
// at its local time of day, or in words where the Sun does not pass the
// altitude ("no night" where it never sinks that far, "no day" where it
// never climbs that high, "none" for the one passage of a day that has the
// other); a passage past the range the calendar places has no line. The
// instant: the Sun's and the Moon's altitude (refracted, as seen) and
// azimuth in degrees to a tenth, the Moon's lit fraction in per cent with
// "waxing" or "waning", its age in days and its phase angle in degrees.
void append_sky(api::Text& out, const View& view, const documents::Sky& sky);

}  // namespace lunisol::lunigrid
