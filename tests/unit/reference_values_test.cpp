// The astronomy against values from independent models of the same
// formulas, at both ends of the range and between (tests/data/): delta T and
// the series' Julian Ephemeris Days to the bit, every instant to the second.
// One wrong digit of a coefficient moves some of them.
#include <gtest/gtest.h>

#include <charconv>
#include <fstream>
#include <iomanip>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/delta_time.hpp"
#include "calendar/moon_phase.hpp"
#include "calendar/moon_transit.hpp"
#include "calendar/seasons.hpp"
#include "calendar/sun_transit.hpp"
#include "support/civil.hpp"

namespace lunisol::calendar {
namespace {

using Row = std::vector<std::string>;

// The rows of a data file: blank-separated fields, "#" lines skipped. Every
// row must have `fields` fields.
std::vector<Row> rows_of(const std::string& name, std::size_t fields) {
    // The path is the build's data directory plus the name. When the file does not open, the loop
    // below reads nothing and the caller gets no rows, so both this check and the one for
    // emptiness fail.
    std::ifstream file(std::string(LUNISOL_TEST_DATA_DIR) + "/" + name);
    EXPECT_TRUE(file.is_open()) << name;
    std::vector<Row> rows;
    std::string line;
    while (std::getline(file, line)) {
        // A "#" counts only in the first column, and a line of blanks is not empty: it gives zero
        // fields and fails the count below.
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        Row row;
        for (std::string word; words >> word;) row.push_back(word);
        // EXPECT, because gtest's ASSERT macros return without a value and cannot be used here. A
        // row of the wrong length is reported and dropped, so callers may index every field they
        // asked for without checking again.
        EXPECT_EQ(row.size(), fields) << name << ": " << line;
        if (row.size() == fields) rows.push_back(row);
    }
    // Without this, a file holding only "#" lines would pass its test with nothing compared.
    EXPECT_FALSE(rows.empty()) << name;
    return rows;
}

// The whole text must be consumed: "12x" records a failure yet still returns 12, and text with no
// number returns 0. from_chars ignores the locale and rounds a double correctly, which the
// comparisons to the bit depend on.
template <typename Number>
Number number(std::string_view text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    EXPECT_TRUE(error == std::errc{} && end == text.data() + text.size()) << "not a number: " << text;
    return value;
}

// "1623-03-20T22:36:55Z", the reading aid beside an instant.
Timestamp utc(std::string_view text) {
    EXPECT_EQ(text.size(), 20u) << text;
    // The expectation above does not leave the function, and substr throws when a field would
    // start beyond the end of a short text.
    if (text.size() != 20) return 0;
    // Fields are cut by fixed position, stepping over the separators: in the example above, (5, 2)
    // takes "03", read in base ten as 3, and (11, 2) takes "22".
    const auto field = [&](std::size_t at, std::size_t length) { return number<int>(text.substr(at, length)); };
    return test_support::unix_time(field(0, 4), field(5, 2), field(8, 2), field(11, 2), field(14, 2), field(17, 2));
}

// The position in the list becomes the enumerator's value, so the names must stand in the order of
// the enum: "FullMoon" at index 2 gives static_cast<MoonPhase>(2).
template <typename Selector, std::size_t N>
std::optional<Selector> selector(const char* const (&names)[N], std::string_view name) {
    for (std::size_t i = 0; i < N; ++i) {
        if (name == names[i]) return static_cast<Selector>(i);
    }
    ADD_FAILURE() << "unknown selector " << name;
    return std::nullopt;
}

TEST(ReferenceValues, DeltaTToTheBit) {
    // Across the range, and on both sides of every change of polynomial.
    for (const char* file : {"delta_t.txt", "delta_t_row_changes.txt"}) {
        for (const Row& row : rows_of(file, 2)) {
            SCOPED_TRACE(row[0]);
            const double actual = delta_t(number<double>(row[0]));
            // Exact equality, with no tolerance. Seventeen significant digits tell any two doubles
            // apart, so the printed value shows even a difference in the last bit.
            EXPECT_EQ(actual, number<double>(row[1])) << std::setprecision(17) << actual;
        }
    }
}

// The series before delta T and the rounding to the second, so that a change
// of a small term shows even where it moves no instant across a second.
TEST(ReferenceValues, SeasonEventJdeToTheBit) {
    const char* const names[] = {"MarchEquinox", "JuneSolstice", "SeptemberEquinox", "DecemberSolstice"};
    for (const Row& row : rows_of("season_jde.txt", 3)) {
        // Failures inside number() and selector() point at those helpers; the trace tells which
        // row they came from.
        SCOPED_TRACE(row[0] + " " + row[1]);
        const std::optional<SeasonEvent> event = selector<SeasonEvent>(names, row[1]);
        // Must come before the dereference below. It also ends the test, leaving later rows
        // unread.
        ASSERT_TRUE(event.has_value());
        const double actual = season_event_jde(*event, number<double>(row[0]));
        EXPECT_EQ(actual, number<double>(row[2])) << std::setprecision(17) << actual;
    }
}

TEST(ReferenceValues, MoonPhaseJdeToTheBit) {
    const char* const names[] = {"NewMoon", "FirstQuarterMoon", "FullMoon", "LastQuarterMoon"};
    for (const Row& row : rows_of("moon_phase_jde.txt", 3)) {
        SCOPED_TRACE(row[0] + " " + row[1]);
        const std::optional<MoonPhase> phase = selector<MoonPhase>(names, row[1]);
        ASSERT_TRUE(phase.has_value());
        const double actual = moon_phase_jde(*phase, number<double>(row[0]));
        EXPECT_EQ(actual, number<double>(row[2])) << std::setprecision(17) << actual;
    }
}

TEST(ReferenceValues, SeasonEvents) {
    const char* const names[] = {"MarchEquinox", "JuneSolstice", "SeptemberEquinox", "DecemberSolstice"};
    for (const Row& row : rows_of("season_events.txt", 4)) {
        SCOPED_TRACE(row[0] + " " + row[1]);
        const std::optional<SeasonEvent> event = selector<SeasonEvent>(names, row[1]);
        const Timestamp expected = number<Timestamp>(row[2]);
        // The data is checked against itself first, so a slip in one of its columns is not taken
        // for an error of the calculation.
        ASSERT_EQ(utc(row[3]), expected) << "the data's own two columns disagree";
        ASSERT_TRUE(event.has_value());
        // The function takes an instant, not a year, so January 1 at 0h stands for the row's year.
        EXPECT_EQ(season_event_time(*event, test_support::unix_time(number<int>(row[0]), 1, 1)), expected);
    }
}

TEST(ReferenceValues, MoonPhases) {
    const char* const names[] = {"NewMoon", "FirstQuarterMoon", "FullMoon", "LastQuarterMoon"};
    for (const Row& row : rows_of("moon_phases.txt", 4)) {
        SCOPED_TRACE(row[0] + " " + row[1]);
        const std::optional<MoonPhase> phase = selector<MoonPhase>(names, row[1]);
        const Timestamp expected = number<Timestamp>(row[2]);
        ASSERT_EQ(utc(row[3]), expected) << "the data's own two columns disagree";
        ASSERT_TRUE(phase.has_value());
        // Here the row's first field goes in directly as a double, with no conversion to an
        // instant.
        EXPECT_EQ(moon_phase_time(*phase, number<double>(row[0])), expected);
    }
}

TEST(ReferenceValues, SolarMidnightSunriseAndSunset) {
    for (const Row& row : rows_of("solar_events.txt", 6)) {
        SCOPED_TRACE(row[0] + " " + row[1] + " " + row[2]);
        const Timestamp t = number<Timestamp>(row[0]);
        const double longitude = number<double>(row[1]);
        const double latitude = number<double>(row[2]);
        // Columns 3, 4 and 5 hold midnight, sunrise and sunset. EXPECT lets all three be compared
        // even when the first differs.
        EXPECT_EQ(solar_event_time(SolarEvent::Midnight, t, longitude, latitude), number<Timestamp>(row[3]));
        EXPECT_EQ(solar_event_time(SolarEvent::Sunrise, t, longitude, latitude), number<Timestamp>(row[4]));
        EXPECT_EQ(solar_event_time(SolarEvent::Sunset, t, longitude, latitude), number<Timestamp>(row[5]));
    }
}

TEST(ReferenceValues, MoonriseAndMoonset) {
    for (const Row& row : rows_of("lunar_events.txt", 5)) {
        SCOPED_TRACE(row[0] + " " + row[1] + " " + row[2]);
        const Timestamp t = number<Timestamp>(row[0]);
        const double longitude = number<double>(row[1]);
        const double latitude = number<double>(row[2]);
        // With no method given this is the one-step result, not the iterated one. An absent event
        // never equals a number, so every row needs a place and day with both a rising and a
        // setting.
        EXPECT_EQ(lunar_event_time(LunarEvent::Moonrise, t, longitude, latitude), number<Timestamp>(row[3]));
        EXPECT_EQ(lunar_event_time(LunarEvent::Moonset, t, longitude, latitude), number<Timestamp>(row[4]));
    }
}

}  // namespace
}  // namespace lunisol::calendar
