// lunigrid --ephem, run as a process: the day's events under the grid.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/program_sweep.hpp"
#include "support/run_program.hpp"

namespace {

using test_support::run_program;

const std::string FATAL = "\x1b[91mError:\x1b[m An exception occured\n";
const std::string LUNAR_BORDER = "  +-------------------------+\n";
const std::string SOLAR_BORDER = "  +-------------------------------+\n";

// What --ephem adds after the box that the same line without it prints.
std::string listing_of(std::vector<std::string> arguments) {
    const auto without = run_program("lunigrid", arguments);
    arguments.insert(arguments.begin(), "--ephem");
    const auto with = run_program("lunigrid", arguments);
    EXPECT_EQ(with.exit_code, 0);
    EXPECT_EQ(with.err, "");
    EXPECT_EQ(with.out.compare(0, without.out.size(), without.out), 0) << "the box differs";
    return with.out.substr(without.out.size());
}

TEST(LunigridListing, EventsInTimeOrderWithTheirTimesOfDay) {
    struct Case {
        std::vector<std::string> arguments;
        std::string listing;
    };
    const Case cases[] = {
        // Sydney, the day of 2024-04-08: the moonrise comes from the day before.
        {{"--solar", "-33.87", "151.21", "1712534400"},
         "  | Moonrise-1              21:78 | \n"
         "  | Sunrise                 26:09 | \n"
         "  | Moonset                 72:43 | \n"
         "  | Sunset                  73:90 | \n" +
             SOLAR_BORDER},
        {{"52.5", "13.4", "1700000000"},
         "  | Sunrise           31:57 | \n"
         "  | Moonrise          37:81 | \n"
         "  | Sunset            68:42 | \n"
         "  | Moonset           68:76 | \n" +
             LUNAR_BORDER},
        // The first quarter of 2024-04-15, shortened in both modes.
        {{"51.48", "0", "1713200000"},
         "  | Moonset           10:18 | \n"
         "  | Sunrise           21:09 | \n"
         "  | Moonrise          38:97 | \n"
         "  | Sunset            78:90 | \n"
         "  | First Quarter     80:08 | \n" +
             LUNAR_BORDER},
        {{"--solar", "51.48", "0", "1713200000"},
         "  | Moonset                 10:18 | \n"
         "  | Sunrise                 21:09 | \n"
         "  | Moonrise                38:97 | \n"
         "  | Sunset                  78:90 | \n"
         "  | First Quarter           80:08 | \n" +
             SOLAR_BORDER},
        // Minutes before and after a solar midnight at Greenwich the listing is
        // of the day the date above it names: 0124-01-02 at 99:36 lists day
        // 02's events (those of its noon, 1707652800), and 0124-10-00 at 00:44
        // lists day 00's, with its new moon.
        {{"51.48", "0", "1707696300"},
         "  | Sunrise           29:75 | \n"
         "  | Moonrise          34:12 | \n"
         "  | Sunset            70:24 | \n"
         "  | Moonset           79:68 | \n" +
             LUNAR_BORDER},
        {{"51.48", "0", "1730418600"},
         "  | Sunrise           29:88 | \n"
         "  | Moonrise          29:93 | \n"
         "  | New Moon          54:42 | \n"
         "  | Moonset           68:40 | \n"
         "  | Sunset            70:12 | \n" +
             LUNAR_BORDER},
        // Latitude 85 on 2024-01-01: polar night, the Moon neither rises nor
        // sets, no phase: the closing border follows at once.
        {{"85", "0", "1704067200"}, LUNAR_BORDER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        EXPECT_EQ(listing_of(c.arguments), c.listing);
    }
}

// On the last day the calendar places, only the events that lie in its
// range are listed: the others have no time of day to be told.
TEST(LunigridListing, TheLastDayListsTheEventsInTheRange) {
    struct Case {
        std::vector<std::string> arguments;
        std::string listing;
    };
    const Case cases[] = {
        // 3000-12-31T12:58:39Z at 179 degrees east: its afternoon lies past
        // the range, the moonset and the sunrise before it.
        {{"0", "179", "32535215919"},
         "  | Moonset           18:78 | \n"
         "  | Sunrise           24:75 | \n" +
             LUNAR_BORDER},
        // The last instant itself at 13.4: its day is that of 3001-01-01,
        // every event of it after the range.
        {{"52.5", "13.4", "32535215999"}, LUNAR_BORDER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        EXPECT_EQ(listing_of(c.arguments), c.listing);
        std::vector<std::string> json = {"--json", "--ephem"};
        json.insert(json.end(), c.arguments.begin(), c.arguments.end());
        const auto run = run_program("lunigrid", json);
        EXPECT_EQ(run.exit_code, 0);
        EXPECT_EQ(run.err, "");
        const std::size_t listed = run.out.find("\"events\": [");
        ASSERT_NE(listed, std::string::npos);
        std::size_t events = 0;
        for (std::size_t at = run.out.find("\"kind\"", listed); at != std::string::npos; at = run.out.find("\"kind\"", at + 1)) {
            ++events;
        }
        EXPECT_EQ(events, c.listing == LUNAR_BORDER ? 0u : 2u);
    }
}

}  // namespace
