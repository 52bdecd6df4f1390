// A program of another project on the installed lunisol library: the date
// of an instant for an observer in Berlin, as text and as numbers, the
// instant found back from the text, and an instant the calendar does not
// place, which comes back as an error to handle, not as an exit.
#include <iostream>
#include <string>

#include "lunisol/lunisol.hpp"

int main() {
    constexpr double BERLIN = 13.4;                 // degrees east
    constexpr lunisol::Timestamp INSTANT = 1700000000;  // 2023-11-14T22:13:20Z

    const lunisol::Result<std::string> date = lunisol::format_date("%h%y-%m-%d %c:%b", INSTANT, BERLIN);
    if (!date) {
        std::cerr << "lunisol_date: " << date.error().reason << '\n';
        return 1;
    }
    std::cout << *date << '\n';

    // The same date as numbers: year, month and day, and the month's length.
    const lunisol::Result<lunisol::CalendarDate> record = lunisol::date_at(INSTANT, BERLIN);
    if (record) {
        std::cout << "year " << record->year << ", month " << record->month << ", day " << record->day << " of "
                  << record->days_in_month << '\n';
    }

    // Back from the text: the first second written with that date and time.
    const lunisol::Result<lunisol::Timestamp> back = lunisol::instant_of(*date, BERLIN);
    if (back) {
        std::cout << *back << " writes " << lunisol::format_date("%h%y-%m-%d %c:%b", *back, BERLIN).value_or("?")
                  << '\n';
    }

    // 3500-01-01 lies past the calendar's end: a failure the caller handles.
    const lunisol::Result<std::string> too_late = lunisol::format_date("%h%y-%m-%d", 48282134400, BERLIN);
    if (!too_late) {
        std::cout << "no date: " << too_late.error().reason << '\n';
    }
    return 0;
}
