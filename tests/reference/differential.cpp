/*
 * Checks two ways of counting calendar days against each other on random places and instants. For
 * each longitude, run_differential draws a batch of instants, finds the epoch and day start of
 * each, and groups them by epoch. Each group is sorted and fed to one DayWalk per month mode, and
 * its counts are compared with those of detail::count_days. One generator feeds all the draws in
 * order, so adding or moving a draw changes the cases after it.
 */
#include "reference/differential.hpp"

#include <algorithm>
#include <map>
#include <random>

#include "calendar/lunisol.hpp"
#include "calendar/moon_phase.hpp"
#include "calendar/seasons.hpp"
#include "calendar/sun_transit.hpp"
#include "reference/lunisol_walk.hpp"

namespace calendar = lunisol::calendar;

namespace reference {

namespace {

using calendar::Timestamp;
namespace detail = lunisol::calendar::detail;

constexpr Timestamp FIRST = -10950249600 + 40 * 86400;  // inside the oldest epoch
constexpr Timestamp LAST = lunisol::END_OF_PLACED_RANGE - 3 * 86400;

std::string describe(const detail::DayCount& count) {
    return std::to_string(count.elapsed_years) + "/" + std::to_string(count.month_index) + "/" +
           std::to_string(count.day_index);
}

}  // namespace

// A single draw of choice picks the band, so the thresholds are cumulative: 5% exact edges, 25%
// within 6 degrees of the date line, 20% within 2 degrees of Greenwich, and the remaining 50%
// anywhere.
double draw_longitude(std::mt19937_64& random) {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const double choice = unit(random);
    if (choice < 0.05) {
        const double edges[] = {-180.0, 180.0, 0.0, -179.9, 179.9};
        return edges[random() % std::size(edges)];
    }
    if (choice < 0.30) {  // near the date line
        const double offset = unit(random) * 6.0;
        return (random() & 1) ? 180.0 - offset : -180.0 + offset;
    }
    if (choice < 0.50) {  // near Greenwich
        return (unit(random) - 0.5) * 4.0;
    }
    return (unit(random) - 0.5) * 360.0;
}

Timestamp draw_instant(std::mt19937_64& random, double longitude_deg) {
    std::uniform_int_distribution<Timestamp> anywhere(FIRST, LAST);
    std::uniform_int_distribution<Timestamp> seconds(-5, 5);
    const Timestamp u = anywhere(random);
    Timestamp anchor = u;
    // Two of the six values share the midnight branch, so midnights are drawn twice as often as
    // each other kind.
    switch (random() % 6) {
        case 0:
            break;
        case 1:
        case 2:
            anchor = calendar::solar_midnight(u, longitude_deg);
            break;
        case 3:
            anchor = calendar::next_new_moon(u);
            break;
        case 4:
            anchor = calendar::season_event_time(static_cast<calendar::SeasonEvent>(random() % 4), u);
            break;
        case 5:  // where the walk's day test turns: a boundary two days after a midnight
            anchor = calendar::next_new_moon(u) - 172800 + 2000;
            break;
    }
    // The offset of up to 5 seconds puts instants on both sides of the anchor. An event found from
    // a u near the end of the range can lie outside it, so the clamp comes last.
    return std::clamp<Timestamp>(anchor + seconds(random), FIRST, LAST);
}

namespace {

struct Instant {
    Timestamp timestamp;
    Timestamp start_of_day;
};

}  // namespace

DifferentialResult run_differential(std::uint64_t cases, std::uint64_t seed, std::uint64_t instants_per_longitude) {
    DifferentialResult result;
    std::mt19937_64 random(seed);
    // Each instant is compared in both month modes, so half as many are needed, rounded up: 5
    // cases give 3 instants and 6 comparisons.
    const std::uint64_t instants_wanted = (cases + 1) / 2;
    std::uint64_t drawn = 0;
    while (drawn < instants_wanted) {
        const double longitude = draw_longitude(random);
        const std::uint64_t count =
            std::min<std::uint64_t>(instants_per_longitude, instants_wanted - drawn);
        // Instants grouped by epoch and ordered by their day start, so that
        // one walk per epoch and month mode passes them all.
        std::map<Timestamp, std::vector<Instant>> by_epoch;
        std::map<Timestamp, detail::Epoch> epochs;
        for (std::uint64_t i = 0; i < count; ++i) {
            const Timestamp t = draw_instant(random, longitude);
            const detail::Epoch epoch = detail::find_epoch(t, longitude);
            by_epoch[epoch.start].push_back({t, calendar::day_start(t, longitude)});
            epochs[epoch.start] = epoch;
        }
        drawn += count;
        for (auto& [start, instants] : by_epoch) {
            // DayWalk cannot go back, so the order must follow start_of_day, the value passed to
            // walk_to, and not the timestamp.
            std::sort(instants.begin(), instants.end(),
                      [](const Instant& a, const Instant& b) { return a.start_of_day < b.start_of_day; });
            for (const bool solar : {false, true}) {
                DayWalk walk(epochs[start], solar);
                for (const Instant& instant : instants) {
                    const detail::DayCount walked = walk.walk_to(instant.start_of_day);
                    const detail::DayCount counted = detail::count_days(epochs[start], instant.start_of_day, solar);
                    ++result.cases;
                    if (walked.elapsed_years != counted.elapsed_years || walked.month_index != counted.month_index ||
                        walked.day_index != counted.day_index) {
                        // Every mismatch is counted, but only the first 20 keep their details,
                        // which bounds the memory of a run with many failures.
                        ++result.disagreement_count;
                        if (result.disagreements.size() < 20) {
                            result.disagreements.push_back(
                                {instant.timestamp, longitude, solar, describe(walked), describe(counted)});
                        }
                    }
                }
            }
        }
    }
    return result;
}

}  // namespace reference
