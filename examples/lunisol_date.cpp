// The lunisol date of the Unix instant 1700000000 (2023-11-14T22:13:20Z) for
// an observer at 13.4 degrees east.
#include <iostream>
#include <string_view>

#include "calendar/lunisol.hpp"

int main() {
    constexpr std::string_view FORMAT = "%h%y-%m-%d %c:%b";
    constexpr double LONGITUDE_DEG = 13.4;

    const api::Text date = calendar::format_calendar_date(FORMAT, 1700000000, LONGITUDE_DEG);
    std::cout << date << '\n';
}
