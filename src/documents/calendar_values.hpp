// The calendar's values as the programs and the page write them in their
// JSON documents: instants as Unix seconds and ISO 8601 UTC, dates as their
// fields and their text, times of day as ten-thousandths and their text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "documents/json_writer.hpp"
#include "lunisol/lunisol.hpp"

namespace lunisol::documents {

// How a program given a time zone shows the instants of its documents on
// that zone's clock: the fields it adds to each instant. The calendar and
// the page set none.
class InstantClock {
public:
    virtual void append_fields(JsonWriter& json, Timestamp instant) const = 0;

protected:
    ~InstantClock() = default;
};

// {"unix": 1799277154, "utc": "2027-01-06T23:12:34Z"}, and the fields of
// the writer's instant clock when it has one.
void write_instant(JsonWriter& json, Timestamp instant);

// "2027-01-07"
void write_gregorian_date(JsonWriter& json, const GregorianDate& date);

// {"year": 127, "year_since_1970": 57, "month": 0, "day": 0, "text": "0127-00-00"},
// a line for each field
void write_date(JsonWriter& json, const CalendarDate& date);

// {"ten_thousandths": 9739, "text": "97:39"}
void write_time_of_day(JsonWriter& json, std::int32_t ten_thousandths);

// The calendar's record (in lunar months) of an instant of the sky, for its
// time of day; absent for one outside the range the calendar places (on the
// last day of the range, an event can lie past its last instant).
std::optional<CalendarDate> placed_date(Timestamp instant, double longitude_deg);

// The date as lunisol writes it, "0127-00-00", and the time of day, "97:39".
std::string date_text(const CalendarDate& date);
std::string time_of_day_text(std::int32_t ten_thousandths);

}  // namespace lunisol::documents
