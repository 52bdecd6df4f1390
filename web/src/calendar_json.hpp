// What the page shows, as JSON texts built from the checked calls: the month
// of an instant, the events of a day and the months of a year. Every text is either the answer or
// {"error":{"code":"...","reason":"..."}} with the checked call's reason.
//
// Instants are Unix seconds (UT), longitudes degrees east, latitudes degrees
// north. The same code runs natively and in the page, so that the two can be
// compared text for text.
#pragma once

#include <string>
#include <string_view>

#include "lunisol/lunisol.hpp"

namespace lunisol::web {

// The instant's date and time of day ("0123-11-01", "97:39") and their
// fields, the bounds of its day, month and year, the last day number that
// lunigrid's grid shows, and the days of its month with their starts and
// Gregorian dates, both as the record of the day's middle gives them:
// {"instant":1700000000,"kind":"lunar","date":"0123-11-01","time":"97:39",
//  "year":123,"month":11,"day":1,"ten_thousandths":9739,"day_start":...,
//  "next_day_start":...,"month_start":...,"days_in_month":30,"year_start":...,
//  "gregorian":"2023-11-14","grid_last_day":29,
//  "days":[{"day":0,"start":...,"gregorian":"..."},...],"next_month_start":...}
// The days stop early where they have no record of this month: past the
// last placed instant, and where a later epoch's count takes over. The grid
// can show more days than the month has (at least 29 lunar, 88 solar), or
// fewer (no cell for a day 30).
std::string month_json(Timestamp instant, double longitude_deg, MonthKind kind);

// The events of the instant's day, in time order, each with its kind's name
// and its time of day: [{"instant":...,"kind":"sunrise","time":"34:06"},...].
// The instant itself is the entry of kind "current".
std::string day_events_json(Timestamp instant, double longitude_deg, double latitude_deg);

// The months of the instant's year in order, each with its first instant,
// length and the Gregorian date of its first day:
// {"year":123,"text":"0123","start":...,"months":[{"month":0,"start":...,
//  "days_in_month":29,"gregorian":"2023-01-22"},...],"next_start":...}
// where next_start, the first instant of the next year, is absent when that
// year begins after the last placed instant.
std::string year_json(Timestamp instant, double longitude_deg, MonthKind kind);

// The format with its specifiers replaced (format_date): {"text":"97:39"}.
std::string format_json(std::string_view format, Timestamp instant, double longitude_deg);

// The first instant of a date written as the lunisol program writes it
// ("0127-03-00", optionally with a time of day): {"instant":1799277154}.
std::string instant_json(std::string_view date_text, double longitude_deg, MonthKind kind);

}  // namespace lunisol::web
