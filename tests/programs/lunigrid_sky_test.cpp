// lunigrid --sky and --precise, run as a process: the sky's lines under the
// box, and the listing's rises and sets to the second.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sky_lines.hpp"
#include "support/run_program.hpp"

namespace {

using test_support::run_program;

const std::string LUNAR_BORDER = "  +-------------------------+\n";

std::vector<std::string> plain(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "--color=never");
    return arguments;
}

// What follows the border under the time line.
std::string after_time_line(const std::string& out) {
    const std::size_t time = out.find("  | Time ");
    EXPECT_NE(time, std::string::npos) << out;
    const std::size_t border_end = out.find('\n', out.find('\n', time) + 1);
    return out.substr(border_end + 1);
}

std::string lines_under_the_time(const std::vector<std::string>& arguments) {
    const auto run = run_program("lunigrid", plain(arguments));
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.err, "");
    return after_time_line(run.out);
}

TEST(LunigridSky, TheDayAndTheInstantUnderTheListing) {
    struct Case {
        std::vector<std::string> arguments;
        std::string lines;
    };
    const Case cases[] = {
        // The evening of the December solstice of 2025 in Berlin: the
        // listing as without --sky, then the twilights in time order around
        // solar noon, then the Sun below the northern horizon at local
        // midnight and a two-day-old Moon.
        {{"--sky", "--ephem", "52.52", "13.40", "1766358000"},
         "  | Sunrise           34:06 | \n"
         "  | Moonrise          41:01 | \n"
         "  | Sunset            65:93 | \n"
         "  | Solstice          66:56 | \n"
         "  | Moonset           69:40 | \n" +
             LUNAR_BORDER +
             "  | Astro dawn        25:17 | \n"
             "  | Nautical dawn     28:08 | \n"
             "  | Civil dawn        31:16 | \n"
             "  | Solar noon        49:99 | \n"
             "  | Civil dusk        68:83 | \n"
             "  | Nautical dusk     71:91 | \n"
             "  | Astro dusk        74:81 | \n" +
             LUNAR_BORDER +
             "  | Sun altitude      -60.9 | \n"
             "  | Sun azimuth       357.7 | \n"
             "  | Moon altitude     -57.8 | \n"
             "  | Moon azimuth      316.0 | \n"
             "  | Moon lit    3.4% waxing | \n"
             "  | Moon age       1.9 days | \n"
             "  | Phase angle       158.6 | \n" +
             LUNAR_BORDER},
        // 60 degrees north on 2024-04-21, the first night that does not get
        // astronomically dark: the Sun passes -18 going up after midnight and
        // not again going down. The sky comes before --next.
        {{"--sky", "--next", "60", "10", "1713700800"},
         "  | Astro dawn        00:94 | \n"
         "  | Nautical dawn     10:44 | \n"
         "  | Civil dawn        15:12 | \n"
         "  | Solar noon        50:00 | \n"
         "  | Civil dusk        85:02 | \n"
         "  | Nautical dusk     89:79 | \n"
         "  | Astro dusk         none | \n" +
             LUNAR_BORDER +
             "  | Sun altitude       41.5 | \n"
             "  | Sun azimuth       193.6 | \n"
             "  | Moon altitude     -25.5 | \n"
             "  | Moon azimuth       39.9 | \n"
             "  | Moon lit   94.4% waxing | \n"
             "  | Moon age      12.7 days | \n"
             "  | Phase angle        27.4 | \n" +
             LUNAR_BORDER +
             "  | Next month   2024-05-08 | \n"
             "  |             @1715123792 | \n"
             "  | Next year    2024-12-30 | \n"
             "  |             @1735514564 | \n" +
             LUNAR_BORDER},
        // Svalbard in November: polar night, and the Sun too deep at noon
        // for civil twilight; in solar months, with the precise listing.
        {{"--solar", "--sky", "--ephem", "--precise", "78.2", "15.6", "1700000000"},
         "  | Sun               polar night | \n"
         "  +-------------------------------+\n"
         "  | Astro dawn              24:65 | \n"
         "  | Nautical dawn           33:34 | \n"
         "  | Civil dawn             no day | \n"
         "  | Solar noon              50:00 | \n"
         "  | Civil dusk             no day | \n"
         "  | Nautical dusk           66:51 | \n"
         "  | Astro dusk              75:16 | \n"
         "  +-------------------------------+\n"
         "  | Sun altitude            -30.0 | \n"
         "  | Sun azimuth             352.1 | \n"
         "  | Moon altitude           -37.0 | \n"
         "  | Moon azimuth            330.5 | \n"
         "  | Moon lit          2.8% waxing | \n"
         "  | Moon age             1.5 days | \n"
         "  | Phase angle             160.8 | \n"
         "  +-------------------------------+\n"},
        // Tromso at the June solstice of 2024: the midnight sun, before the
        // events the day still has; a night no twilight ends.
        {{"--sky", "--ephem", "69.6", "18.9", "1718900000"},
         "  | Sun        midnight sun | \n"
         "  | Solstice          91:99 | \n" +
             LUNAR_BORDER +
             "  | Astro dawn     no night | \n"
             "  | Nautical dawn  no night | \n"
             "  | Civil dawn     no night | \n"
             "  | Solar noon        49:99 | \n"
             "  | Civil dusk     no night | \n"
             "  | Nautical dusk  no night | \n"
             "  | Astro dusk     no night | \n" +
             LUNAR_BORDER +
             "  | Sun altitude       24.8 | \n"
             "  | Sun azimuth       271.0 | \n"
             "  | Moon altitude     -22.1 | \n"
             "  | Moon azimuth      109.7 | \n"
             "  | Moon lit   97.7% waxing | \n"
             "  | Moon age      14.1 days | \n"
             "  | Phase angle        17.5 | \n" +
             LUNAR_BORDER},
        // 3000-12-31T12:58:39Z at 179 degrees east, 80 seconds before the
        // last instant placed: as in the listing, what lies past it (solar
        // noon and the dusks) has no line.
        {{"--sky", "--ephem", "0", "179", "32535215919"},
         "  | Moonset           18:78 | \n"
         "  | Sunrise           24:75 | \n" +
             LUNAR_BORDER +
             "  | Astro dawn        19:54 | \n"
             "  | Nautical dawn     21:36 | \n"
             "  | Civil dawn        23:17 | \n" +
             LUNAR_BORDER +
             "  | Sun altitude       67.0 | \n"
             "  | Sun azimuth       176.2 | \n"
             "  | Moon altitude     -65.9 | \n"
             "  | Moon azimuth       38.6 | \n"
             "  | Moon lit   97.9% waxing | \n"
             "  | Moon age      14.1 days | \n"
             "  | Phase angle        16.7 | \n" +
             LUNAR_BORDER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        EXPECT_EQ(lines_under_the_time(c.arguments), c.lines);
    }
}

// Without --ephem a polar day has no line that says so: there is no
// listing to stand in for.
TEST(LunigridSky, APolarDayWithoutTheListingHasNoSunLine) {
    const std::string lines = lines_under_the_time({"--sky", "69.6", "18.9", "1718900000"});
    EXPECT_EQ(lines.rfind("  | Astro dawn     no night | \n", 0), 0u) << lines;
    EXPECT_EQ(lines.find("midnight sun"), std::string::npos);
}

TEST(LunigridSky, PreciseChangesOnlyTheListingsRisesAndSets) {
    struct Case {
        std::vector<std::string> arguments;
        std::string listing;
    };
    const Case cases[] = {
        // The moonrise and moonset of the Berlin evening move by minutes;
        // sunrise and sunset stay within their ten-thousandth.
        {{"52.52", "13.40", "1766358000"},
         "  | Sunrise           34:06 | \n"
         "  | Moonrise          41:05 | \n"
         "  | Sunset            65:93 | \n"
         "  | Solstice          66:56 | \n"
         "  | Moonset           69:24 | \n" +
             LUNAR_BORDER},
        // 65 degrees north on 2024-01-12: the one step finds no moonrise and
        // no moonset, the iteration both.
        {{"65", "0", "1705060800"},
         "  | Sunrise           40:19 | \n"
         "  | Moonrise          48:94 | \n"
         "  | Sunset            59:84 | \n"
         "  | Moonset           61:22 | \n" +
             LUNAR_BORDER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        std::vector<std::string> precise = {"--ephem", "--precise"};
        precise.insert(precise.end(), c.arguments.begin(), c.arguments.end());
        const auto with = run_program("lunigrid", plain(precise));
        std::vector<std::string> one_step = {"--ephem"};
        one_step.insert(one_step.end(), c.arguments.begin(), c.arguments.end());
        const auto without = run_program("lunigrid", plain(one_step));
        EXPECT_EQ(after_time_line(with.out), c.listing);
        EXPECT_NE(after_time_line(without.out), c.listing);
        EXPECT_EQ(with.out.substr(0, with.out.size() - c.listing.size()),
                  without.out.substr(0, without.out.size() - after_time_line(without.out).size()));
    }
    // Without the listing --precise changes nothing, in the box or the
    // document.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"52.52", "13.40", "1766358000"},
          std::vector<std::string>{"--json", "--solar", "65", "0", "1705060800"},
          std::vector<std::string>{"--year", "--next", "65", "0", "1705060800"}}) {
        SCOPED_TRACE(testing::PrintToString(arguments));
        std::vector<std::string> precise = arguments;
        precise.push_back("--precise");
        EXPECT_EQ(run_program("lunigrid", precise).out, run_program("lunigrid", arguments).out);
    }
}

TEST(LunigridSky, DegreesToATenth) {
    struct Case {
        double degrees;
        const char* altitude;
        const char* azimuth;
    };
    const Case cases[] = {
        {12.25, "12.3", "12.3"},   // a half, away from zero
        {-12.25, "-12.3", "-12.3"},
        {-0.04, "0.0", "0.0"},     // no "-0.0"
        {-0.05, "-0.1", "-0.1"},
        {-90, "-90.0", "-90.0"},
        {359.94, "359.9", "359.9"},
        {359.95, "360.0", "0.0"},  // an azimuth that rounds up to north
        {359.999, "360.0", "0.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        EXPECT_EQ(std::string(lunisol::lunigrid::degrees_text(c.degrees)), c.altitude);
        EXPECT_EQ(std::string(lunisol::lunigrid::azimuth_text(c.degrees)), c.azimuth);
    }
}

}  // namespace
