// The year at a glance: every month of a year side by side, as many as fit
// in 80 columns, laid out from a plain record so that it can be tested
// without the calendar.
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

#include <cstdint>
#include <optional>

#include "api/memory.hpp"
#include "view.hpp"

namespace lunisol::lunigrid {

struct YearMonth {
    std::int32_t number = 0;  // the month within the year, from 0
    api::Text first_day;      // the Gregorian date of its day 0, "2027-01-07"
    std::int32_t length = 0;  // days, numbered 0 to length - 1
};

// When a month or year begins: its lunisol date, the Gregorian date of that
// day and the instant, as Unix seconds and ISO 8601 UTC.
struct Upcoming {
    api::Text date;       // "0127-06-00"
    api::Text gregorian;  // "2027-06-05"
    api::Text seconds;    // "1812345678"
    api::Text utc;        // "2027-06-04T22:51:00Z"
};

struct YearView {
    MonthKind mode = MonthKind::Lunar;
    api::Text year;  // "0127", "-0247"
    // The title in place of "Year 0127", where the months are not one year's.
    api::Text title;
    api::Vector<YearMonth> months;
    // The headers' names of the months, "0126-11", in place of "Month 11",
    // where the months shown are not of one year; empty otherwise.
    api::Vector<api::Text> month_names;
    // The instant's day: its month's place in `months`, and its day number.
    std::size_t today_month = 0;
    std::int32_t today_day = 0;
    Upcoming next_month;
    Upcoming next_year;
    bool highlight = true;
};

// The lines of the year, each ending in a line end and without trailing
// blanks; today's day number between the highlight's escapes when the view
// asks for them.
api::Text lay_out_year(const YearView& view);

}  // namespace lunisol::lunigrid
