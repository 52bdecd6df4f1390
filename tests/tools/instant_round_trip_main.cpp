// lunisol_instant_round_trip [lunar|solar] [longitude...]: every date the
// calendar writes from its first instant to its last, at each longitude
// (0, 13.4 and 180 by default), taken from its text back to its first instant
// as `lunisol --instant` does, and checked against what `lunisol` prints:
//
//   1. the first instant s of a date D is the first instant at which the
//      calendar writes D, walking the instants in order;
//   2. `lunisol <longitude> s` prints D followed by " 00:00";
//   3. `lunisol <longitude> s-1` prints the day before: the date that the
//      calendar writes last before s is the date before D in the calendar's
//      order (the previous day of the month, or the last day of the month
//      before), except where one reference epoch hands over to the next.
//
// Prints every date that breaks one of them, and a summary line for each
// longitude. Exits with 1 when property 1 fails anywhere or property 3
// fails away from a hand-over; property 2 is measured (the calendar's day
// start moves by up to half a minute near local mean midnight, so on a few
// days a year the first second of a day shows 00:01 to 00:03).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "calendar/lunisol.hpp"
#include "cli/instant.hpp"

namespace calendar = lunisol::calendar;
namespace cli = lunisol::cli;
using lunisol::CalendarDate;
using lunisol::MonthKind;
using lunisol::Timestamp;

namespace {

struct Name {
    std::int64_t year;
    std::int32_t month;
    std::int32_t day;
    auto operator<=>(const Name&) const = default;
};

Name name_of(const CalendarDate& date) { return {date.year, date.month, date.day}; }

std::string text_of(const CalendarDate& date, std::string_view format) {
    const std::string text = lunisol::format_date(format, date);
    return std::string(text.data(), text.size());
}

// Whether `before` is the date just before `date` in the calendar's order:
// the day before in the same month, or, on a day 0, the last day of the
// month before (of the year before for month 0).
bool is_previous_date(const CalendarDate& before, const CalendarDate& date) {
    if (date.day > 0) {
        return before.year == date.year && before.month == date.month && before.day == date.day - 1;
    }
    if (before.day != before.days_in_month - 1) return false;
    if (date.month > 0) return before.year == date.year && before.month == date.month - 1;
    return before.year == date.year - 1 && calendar::next_year_start(before) == calendar::next_month_start(before);
}

struct Tally {
    std::uint64_t dates = 0;
    std::uint64_t first_instant_wrong = 0;
    std::uint64_t not_midnight = 0;
    std::uint64_t previous_at_handover = 0;
    std::uint64_t previous_wrong = 0;
};

std::mutex output;

void report(const char* what, double longitude, const std::string& date, Timestamp s, const std::string& detail) {
    const std::lock_guard<std::mutex> lock(output);
    std::printf("%s: longitude %g, %s, s=%lld: %s\n", what, longitude, date.c_str(), static_cast<long long>(s),
                detail.c_str());
}

// Whether s lies within two days of the start of one of the later reference
// epochs at the longitude, where the older count hands over.
bool near_handover(Timestamp s, double longitude) {
    for (const Timestamp year_start : {Timestamp{0}, Timestamp{-410227200}, Timestamp{-1009843200},
                                       Timestamp{-2208988800}, Timestamp{-8551872000}}) {
        const Timestamp start = calendar::reference_epoch_start(year_start, longitude);
        if (s > start - 2 * 86400 && s < start + 2 * 86400) return true;
    }
    return false;
}

// The dates whose first instant lies in [from, to).
Tally walk(Timestamp from, Timestamp to, double longitude, MonthKind kind) {
    const std::string_view format = kind == MonthKind::Solar ? "%h%y-%s-%d %c:%b" : "%h%y-%m-%d %c:%b";
    Tally tally;
    // Two days early, so that the date before the first one checked is known.
    const Timestamp first = calendar::first_placed_instant(longitude);
    Timestamp t = from - 2 * 86400 < first ? first : from - 2 * 86400;
    std::optional<CalendarDate> latest;  // the latest date in the calendar's order seen so far
    while (t < to && t <= lunisol::LAST_PLACED_INSTANT) {
        const CalendarDate date = calendar::date_at(t, longitude, kind);
        const bool new_date = !latest || name_of(date) > name_of(*latest);
        if (new_date && t >= from) {
            ++tally.dates;
            const std::string text = text_of(date, "%h%y-%m-%d");
            const lunisol::Result<lunisol::DateName> name = lunisol::read_date(text);
            const std::optional<Timestamp> s = name ? calendar::instant_of(*name, longitude, kind) : std::nullopt;
            if (!s || *s != t) {
                ++tally.first_instant_wrong;
                report("first instant", longitude, text, s.value_or(0), "first written at " + std::to_string(t));
            } else {
                const CalendarDate at_s = calendar::date_at(*s, longitude, kind);
                const std::string printed = text_of(at_s, format);
                if (printed != text + " 00:00") {
                    ++tally.not_midnight;
                    report("not 00:00", longitude, text, *s, "prints " + printed);
                }
                if (*s > first) {
                    const CalendarDate before = calendar::date_at(*s - 1, longitude, kind);
                    if (!is_previous_date(before, at_s)) {
                        const bool handover = near_handover(*s, longitude);
                        ++(handover ? tally.previous_at_handover : tally.previous_wrong);
                        report(handover ? "day before, at a hand-over" : "day before", longitude, text, *s,
                               "s-1 prints " + text_of(before, format));
                    }
                }
            }
        }
        if (new_date) latest = date;
        t = date.next_day_start;
    }
    return tally;
}

}  // namespace

int main(int argc, char** argv) {
    int argument = 1;
    MonthKind kind = MonthKind::Lunar;
    if (argument < argc && (std::strcmp(argv[argument], "lunar") == 0 || std::strcmp(argv[argument], "solar") == 0)) {
        kind = std::strcmp(argv[argument], "solar") == 0 ? MonthKind::Solar : MonthKind::Lunar;
        ++argument;
    }
    std::vector<double> longitudes;
    for (; argument < argc; ++argument) longitudes.push_back(std::strtod(argv[argument], nullptr));
    if (longitudes.empty()) longitudes = {0, 13.4, 180};

    bool failed = false;
    for (const double longitude : longitudes) {
        // The range in pieces, one thread each.
        const unsigned pieces = std::thread::hardware_concurrency() > 0 ? std::thread::hardware_concurrency() : 4;
        const Timestamp first = calendar::first_placed_instant(longitude);
        const Timestamp end = lunisol::LAST_PLACED_INSTANT + 1;
        std::vector<Tally> tallies(pieces);
        std::vector<std::thread> threads;
        for (unsigned piece = 0; piece < pieces; ++piece) {
            const Timestamp from = first + (end - first) / pieces * piece;
            const Timestamp to = piece + 1 == pieces ? end : first + (end - first) / pieces * (piece + 1);
            threads.emplace_back([&, piece, from, to] { tallies[piece] = walk(from, to, longitude, kind); });
        }
        Tally total;
        for (unsigned piece = 0; piece < pieces; ++piece) {
            threads[piece].join();
            total.dates += tallies[piece].dates;
            total.first_instant_wrong += tallies[piece].first_instant_wrong;
            total.not_midnight += tallies[piece].not_midnight;
            total.previous_at_handover += tallies[piece].previous_at_handover;
            total.previous_wrong += tallies[piece].previous_wrong;
        }
        std::printf(
            "longitude %g, %s months: %llu dates; first instant wrong %llu; first second not 00:00 %llu; "
            "day before not the previous date %llu (%llu more at hand-overs)\n",
            longitude, kind == MonthKind::Solar ? "solar" : "lunar", static_cast<unsigned long long>(total.dates),
            static_cast<unsigned long long>(total.first_instant_wrong),
            static_cast<unsigned long long>(total.not_midnight), static_cast<unsigned long long>(total.previous_wrong),
            static_cast<unsigned long long>(total.previous_at_handover));
        std::fflush(stdout);
        failed = failed || total.first_instant_wrong > 0 || total.previous_wrong > 0;
    }
    return failed ? 1 : 0;
}
