// lunigrid's JSON document, the one `lunigrid --json` prints and the page
// reads: what the box, the events listing and the year view show, as data;
// and the pieces of it that lunigrid's box shows as text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "documents/calendar_values.hpp"
#include "lunisol/lunisol.hpp"

namespace lunisol::documents {

// What a document shows: the place (degrees north and east), the instant
// (Unix seconds, UT) and the kind of month; with `year` every month of the
// instant's year in place of its month (lunigrid --year), with `events` the
// events of its day (lunigrid --ephem), their rises and sets iterated to the
// second with `precise` (--precise), and with `sky` the sky of the day and
// of the instant (--sky).
struct DocumentView {
    double latitude_deg = 0;
    double longitude_deg = 0;
    Timestamp instant = 0;
    MonthKind kind = MonthKind::Lunar;
    bool year = false;
    bool events = false;
    bool precise = false;
    bool sky = false;
    // The clock every instant of the document is also shown on; none unless
    // a program was given a time zone.
    const InstantClock* clock = nullptr;
};

// The document of the view, as lunigrid prints it for the same place,
// instant and options: the place, the instant, its date and time of day,
// its month (first instant, length, Gregorian date and the Gregorian date of
// every day the grid shows, null for a day the calendar never writes) or
// every month of its year with all their days, when the next month and the
// next year begin (their date null past the placed range), the events that
// lie in the placed range, the instant itself left out, and the sky
// (documents/sky.hpp). Without `sky` and `precise` the document is the one
// lunigrid printed before either option.
// Errors, in this order: InvalidLongitude, InvalidLatitude (the latitude is
// written even without events, so it is checked as day_events checks it),
// then those of date_at for the instant; with events, those of day_events;
// with the sky, those of sky_of.
[[nodiscard]] Result<std::string> month_document(const DocumentView& view);

// What the page is answered in place of a document that cannot be made:
// {"error": {"code": "instant_after_range", "reason": "..."}}.
std::string error_document(const Error& error);

// The first instant of a month or year, its record when the calendar places
// it, and the Gregorian date of its day (past the end of the range, that of
// the local mean date half a day after the instant).
struct UpcomingStart {
    Timestamp instant = 0;
    std::optional<CalendarDate> date;
    GregorianDate gregorian;
};

// When the month after the record's, and the next year, begin.
// Errors: those of date_at for the record's instant and longitude.
[[nodiscard]] Result<UpcomingStart> upcoming_month(const CalendarDate& date);
[[nodiscard]] Result<UpcomingStart> upcoming_year(const CalendarDate& date);

}  // namespace lunisol::documents
