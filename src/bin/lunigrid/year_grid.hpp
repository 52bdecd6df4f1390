// The year at a glance: every month of a year side by side, as many as fit
// in 80 columns, laid out from the records of the months' first instants.
//
//   Year 0127, its next month and next year, then bands of months:
//
//     Month 00    2027-01-07   Month 01    2027-02-06   Month 02    2027-03-08
//     So Me Ve Te Ma Ju Sa Lu  So Me Ve Te Ma Ju Sa Lu  So Me Ve Te Ma Ju Sa Lu
//     00 01 02 03 04 05 06     00 01 02 03 04 05 06     00 01 02 03 04 05 06
//     ...
//
// The months are laid out in the rows of the calendar's grid (grid_rows):
// lunar months in weeks of 7, 8, 7 and 8 days like the month box, and a
// month of more than 30 days (the first month of an epoch at the date line)
// going on in a fifth row; solar months in rows of ten. A month cut short
// where an epoch takes over simply has fewer rows.
#pragma once

#include <vector>

#include "api/memory.hpp"
#include "lunisol/lunisol.hpp"
#include "view.hpp"

namespace lunisol::lunigrid {

// The lines of the page, each ending in a line end and without trailing
// blanks: the title, when the next month and the next year begin, then the
// months in bands, each headed by its number and the Gregorian date of its
// day 0. The title is the date's year ("Year 0127"); with the view's months,
// the months shown are not one year's, so each is named by its year and
// month ("0126-11") and the title runs from the first to the last ("0126-10
// to 0127-00"). The date's day is today, between the highlight's escapes
// when the view asks for them, in the month that begins where the date's
// does.
api::Text lay_out_year(const View& view, const CalendarDate& date, const std::vector<CalendarDate>& months,
                       const UpcomingStart& next_month, const UpcomingStart& next_year);

}  // namespace lunisol::lunigrid
