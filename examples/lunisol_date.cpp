// The lunisol date of the Unix instant 1700000000 (2023-11-14T22:13:20Z) for
// an observer at 13.4 degrees east, and back: the instant found from the
// colon-separated date text formats to the same date.
#include <iostream>
#include <string_view>
#include <utility>

#include "calendar/lunisol.hpp"
#include "calendar/reverse.hpp"

int main() {
    constexpr std::string_view FORMAT = "%h%y-%m-%d %c:%b";
    constexpr std::string_view FIELDS = "%h:%y:%m:%d:%c:%b";
    constexpr double LONGITUDE_DEG = 13.4;

    const lunisol::api::Text date = lunisol::calendar::format_calendar_date(FORMAT, 1700000000, LONGITUDE_DEG);
    std::cout << date << '\n';

    lunisol::api::Text fields = lunisol::calendar::format_calendar_date(FIELDS, 1700000000, LONGITUDE_DEG);
    const lunisol::calendar::Timestamp back =
        lunisol::calendar::parse_calendar_date(lunisol::api::make_text(FIELDS), std::move(fields), LONGITUDE_DEG);
    std::cout << lunisol::calendar::format_calendar_date(FORMAT, back, LONGITUDE_DEG) << '\n';
}
