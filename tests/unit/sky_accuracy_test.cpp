// The library's sky against a reference ephemeris (tests/data/sky_reference.txt,
// written by tests/tools/sky_accuracy.sh): every row within the largest difference
// that script measured over all its cases, and the median row within its
// median, each with half as much again to spare. A change that makes the sky
// worse, such as a mistyped coefficient, moves rows past them.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calendar/horizontal.hpp"
#include "calendar/moon_phase.hpp"
#include "calendar/moon_position.hpp"
#include "calendar/seasons.hpp"
#include "calendar/sun_position.hpp"
#include "lunisol/lunisol.hpp"

namespace lunisol {
namespace {

using Row = std::vector<std::string>;

constexpr double PI = 3.141592653589793;
// Seconds in a day. Differences of Julian days, and of the Moon's age in days, are multiplied by
// it, so their bounds in the data file are in seconds.
constexpr double DAY = 86400;

// The whole token has to be a number: "12x" parses as 12 but leaves end short of the token's end
// and fails. The failure is not fatal, so the caller goes on with whatever was parsed, or with 0.
double number(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    EXPECT_TRUE(error == std::errc{} && end == text.data() + text.size()) << "not a number: " << text;
    return value;
}

// A lone "-" in the data means that the event does not happen. Any other text has to be a number
// and is rounded to the nearest second.
std::optional<Timestamp> instant_or_none(std::string_view text) {
    if (text == "-") return std::nullopt;
    return static_cast<Timestamp>(std::llround(number(text)));
}

// The angle between two directions (degrees), in arcseconds.
double separation_arcsec(double ra1, double dec1, double ra2, double dec2) {
    // The haversine form, with r turning degrees into radians. It keeps its precision at
    // separations of arcseconds, where the cosine of the angle is so close to 1 that an arccosine
    // would lose most digits.
    const double r = PI / 180;
    const double s = std::pow(std::sin((dec1 - dec2) * r / 2), 2) +
                     std::cos(dec1 * r) * std::cos(dec2 * r) * std::pow(std::sin((ra1 - ra2) * r / 2), 2);
    return 2 * std::asin(std::sqrt(s)) / r * 3600;
}

double wrapped_deg(double x) { return std::fmod(std::fmod(x + 180, 360) + 360, 360) - 180; }

// Both limits are in the unit of the differences added under the same name: seconds, arcseconds,
// kilometres, degrees or a plain fraction.
struct Bound {
    double largest = 0;
    double median = 0;
};

// The size is absolute. The row's text is kept so that a failure can show the data line it came
// from.
struct Difference {
    double size;
    std::string row;
};

// Holds the data file and the differences found against it. The constructor reads rows and bounds,
// the test calls add() while it walks the rows, and check() has to come last, because a bound with
// no differences yet counts as a failure.
class SkyReference {
public:
    SkyReference() {
        std::ifstream file(std::string(LUNISOL_TEST_DATA_DIR) + "/sky_reference.txt");
        // Not fatal, since a constructor cannot use ASSERT. With no file there are no rows, and
        // the test's own count of rows stops it.
        EXPECT_TRUE(file.is_open());
        std::string line;
        while (std::getline(file, line)) {
            if (line.empty() || line[0] == '#') continue;
            // Drops a comment at the end of the line. Without a '#', find gives npos and substr
            // keeps the whole line.
            std::istringstream words(line.substr(0, line.find('#')));
            Row row;
            for (std::string word; words >> word;) row.push_back(word);
            if (row[0] == "bound") {
                // A bound line holds the name, the largest difference and the median. It may stand
                // anywhere in the file, since bounds are looked up only in check().
                bounds_[row[1]] = {number(row[2]), number(row[3])};
            } else {
                rows_.push_back(row);
            }
        }
    }

    const std::vector<Row>& rows() const { return rows_; }

    // Callers pass signed differences and the sign is dropped here. The name is that of a bound,
    // which need not be the row's kind: one row can add to several bounds.
    void add(const std::string& bound, double difference, const Row& row) {
        std::string text;
        for (const std::string& field : row) text += field + " ";
        differences_[bound].push_back({std::fabs(difference), text});
    }

    // Every difference within its bound, the median one within the median's.
    void check() const {
        for (const auto& [name, bound] : bounds_) {
            SCOPED_TRACE(name);
            // A bound without differences would otherwise pass unseen, for example after a kind of
            // row was lost from the file. The ASSERT leaves check(), so the bounds after it are
            // not looked at.
            const auto found = differences_.find(name);
            ASSERT_NE(found, differences_.end()) << "no rows";
            std::vector<double> sizes;
            for (const Difference& d : found->second) {
                EXPECT_LE(d.size, bound.largest) << d.row;
                sizes.push_back(d.size);
            }
            std::sort(sizes.begin(), sizes.end());
            // The lower of the two middle values when the count is even: index 1 of 4 sizes, index
            // 2 of 5. The list cannot be empty, as add() creates an entry only together with its
            // first difference.
            EXPECT_LE(sizes[(sizes.size() - 1) / 2], bound.median) << "the median of " << sizes.size() << " rows";
        }
        // By now every bound has found its differences, so unequal counts mean that some were
        // added under a name the file gives no bound for.
        EXPECT_EQ(differences_.size(), bounds_.size()) << "rows without a bound";
    }

private:
    std::vector<Row> rows_;
    std::map<std::string, Bound> bounds_;
    std::map<std::string, std::vector<Difference>> differences_;
};

TEST(SkyAccuracy, WithinWhatWasMeasuredAgainstTheReference) {
    SkyReference reference;
    // Keeps an empty or cut-off data file from passing for want of rows.
    ASSERT_GT(reference.rows().size(), 300u);
    for (const Row& row : reference.rows()) {
        const std::string& kind = row[0];
        if (kind == "phase_tt") {
            // The file stores the enumerator's number, so reordering MoonPhase would make the rows
            // ask for other phases. The same holds for SeasonEvent and SunAltitude below.
            const auto phase = static_cast<calendar::MoonPhase>(number(row[2]));
            reference.add(kind, (calendar::moon_phase_jde(phase, number(row[1])) - number(row[3])) * DAY, row);
        } else if (kind == "season_tt") {
            const auto event = static_cast<calendar::SeasonEvent>(number(row[2]));
            reference.add(kind, (calendar::season_event_jde(event, number(row[1])) - number(row[3])) * DAY, row);
        } else if (kind == "moon_position") {
            const calendar::MoonPosition moon = calendar::moon_position(number(row[1]));
            const double apart =
                separation_arcsec(moon.right_ascension_deg, moon.declination_deg, number(row[2]), number(row[3]));
            // The place is compared as one angle on the sky, in arcseconds, and the distance
            // separately in kilometres.
            reference.add("moon_place", apart, row);
            reference.add("moon_distance", moon.distance_km - number(row[4]), row);
        } else if (kind == "sun_position") {
            const calendar::SunPosition sun = calendar::sun_position(number(row[1]));
            const double apart =
                separation_arcsec(sun.right_ascension_deg, sun.declination_deg, number(row[2]), number(row[3]));
            reference.add("sun_place", apart, row);
        } else if (kind == "illumination") {
            const Result<MoonIllumination> moon = moon_illumination(static_cast<Timestamp>(number(row[1])));
            // A failed ASSERT in this loop ends the test: the remaining rows and check() are not
            // reached.
            ASSERT_TRUE(moon.ok()) << row[1];
            reference.add("illuminated_fraction", moon->illuminated_fraction - number(row[2]), row);
            reference.add("phase_angle", moon->phase_angle_deg - number(row[3]), row);
            reference.add("moon_age", (moon->age_days - number(row[4])) * DAY, row);
        } else if (kind == "sky") {
            const Body body = row[1] == "1" ? Body::Moon : Body::Sun;
            const Result<SkyPosition> seen =
                sky_position(static_cast<Timestamp>(number(row[2])), number(row[3]), number(row[4]), body);
            ASSERT_TRUE(seen.ok()) << row[2];
            const double altitude = number(row[5]);
            const std::string name = body == Body::Moon ? "moon" : "sun";
            reference.add(name + "_altitude", (seen->altitude_deg - altitude) * 3600, row);
            // A step in azimuth covers less sky the higher the body stands, so it is scaled by the
            // cosine of the altitude: 10 arcseconds at 60 degrees count as 5. Wrapping comes
            // first, so that 359.9 against 0.1 differs by -0.2 degrees.
            reference.add(name + "_azimuth",
                          wrapped_deg(seen->azimuth_deg - number(row[6])) * std::cos(altitude * PI / 180) * 3600, row);
            if (row[7] != "-") {
                reference.add(name + "_refracted", (seen->refracted_altitude_deg - number(row[7])) * 3600, row);
            }
        } else if (kind == "refraction") {
            reference.add(kind, (calendar::refraction_deg(number(row[1])) - number(row[2])) * 3600, row);
        } else if (kind == "noon") {
            const Result<Timestamp> noon = solar_noon(static_cast<Timestamp>(number(row[1])), number(row[2]));
            ASSERT_TRUE(noon.ok()) << row[1];
            reference.add("solar_noon", static_cast<double>(*noon) - number(row[3]), row);
        } else if (kind == "rise_set") {
            const auto events = day_events(static_cast<Timestamp>(number(row[2])), number(row[3]), number(row[4]),
                                           RiseSet::Precise);
            ASSERT_TRUE(events.ok()) << row[2];
            // Takes the first event of that name in the listing, should the day hold two.
            const auto event = std::find_if(events->begin(), events->end(),
                                            [&](const DayEvent& e) { return event_kind_name(e.kind) == row[1]; });
            ASSERT_NE(event, events->end()) << "no " << row[1] << " on the day of " << row[2];
            // The bound is the part of the event's name before the first underscore, or the whole
            // name if it has none.
            const std::string bound = row[1].substr(0, row[1].find('_'));
            reference.add(bound, static_cast<double>(event->instant) - number(row[5]), row);
        } else if (kind == "twilight") {
            const Result<SunCrossings> sun =
                sun_crossings(static_cast<Timestamp>(number(row[2])), number(row[3]), number(row[4]),
                              static_cast<SunAltitude>(number(row[1])));
            ASSERT_TRUE(sun.ok()) << row[2];
            const std::optional<Timestamp> dawn = instant_or_none(row[5]);
            const std::optional<Timestamp> dusk = instant_or_none(row[6]);
            // Both sides have to agree on whether there is a crossing before the instants are
            // compared. This also makes it valid to dereference morning and evening below; when
            // both lack one, nothing is added.
            ASSERT_EQ(sun->morning.has_value(), dawn.has_value()) << "dawn on the day of " << row[2];
            ASSERT_EQ(sun->evening.has_value(), dusk.has_value()) << "dusk on the day of " << row[2];
            if (dawn) reference.add(kind, static_cast<double>(*sun->morning - *dawn), row);
            if (dusk) reference.add(kind, static_cast<double>(*sun->evening - *dusk), row);
        } else {
            // Not fatal, so the other rows are still compared.
            ADD_FAILURE() << "unknown row " << kind;
        }
    }
    reference.check();
}

// Every sunrise, sunset, moonrise and moonset that the reference finds in a
// calendar day at 60 to 72 degrees (tests/data/sky_crossings.txt) is in the
// precise listing of that day within the file's tolerance, unless the body
// stays up or down beside it for less than the file's short time; and the
// listing holds no more rises and sets the reference lacks than the file
// counted. Two moonrises in one UT date, or a rise of the day that falls on
// the neighbouring UT date, are among its days.
TEST(SkyAccuracy, EveryCrossingOfTheDayAtHighLatitudes) {
    std::ifstream file(std::string(LUNISOL_TEST_DATA_DIR) + "/sky_crossings.txt");
    ASSERT_TRUE(file.is_open());
    // Negative means not read yet: the ASSERT at the first day line requires the short time to
    // come before it. Likewise, without an "extra" line extra_allowed stays -1, and the last check
    // fails even with no extra events.
    double short_s = -1;
    std::vector<std::pair<double, double>> tolerances;  // (beside at least, tolerance), the longer beside first
    double extra_allowed = -1;
    int days = 0;
    int crossings = 0;
    int extra = 0;
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        Row row;
        for (std::string word; words >> word;) row.push_back(word);
        if (row[0] == "short") {
            short_s = number(row[1]);
            continue;
        }
        if (row[0] == "tolerance") {
            // The file gives the tolerance first. The pair is stored the other way round so that
            // sorting goes by the time beside, and sorting through reverse iterators puts the
            // longest first, whatever the order in the file.
            tolerances.emplace_back(number(row[2]), number(row[1]));
            std::sort(tolerances.rbegin(), tolerances.rend());
            continue;
        }
        if (row[0] == "extra") {
            extra_allowed = number(row[1]);
            continue;
        }
        ASSERT_EQ(row[0], "day") << line;
        ASSERT_GE(short_s, 0);
        ASSERT_FALSE(tolerances.empty());
        ++days;
        const auto instant = static_cast<Timestamp>(number(row[1]));
        const double longitude = number(row[2]);
        const double latitude = number(row[3]);
        const double start = number(row[4]);
        const double end = number(row[5]);
        SCOPED_TRACE("day " + row[1] + " at " + row[2] + " " + row[3]);
        const Result<CalendarDate> date = date_at(instant, longitude);
        ASSERT_TRUE(date.ok());
        // Has to be exact, because the tests near the ends of the day below use the file's start
        // and end for the library's listing too.
        ASSERT_EQ(static_cast<double>(date->day_start), start) << "the fixture's day is not the library's";
        const Result<std::vector<DayEvent>> events = day_events(instant, longitude, latitude, RiseSet::Precise);
        ASSERT_TRUE(events.ok());
        // The listed rises and sets: the body's name and direction, the instant.
        std::vector<std::pair<std::string, double>> listed;
        for (const DayEvent& event : *events) {
            const std::string name(event_kind_name(event.kind));
            // rfind from position 0 can match only at the beginning, so this asks whether the name
            // starts with "sun" or "moon".
            if (name.rfind("sun", 0) == 0 || name.rfind("moon", 0) == 0) {
                if (name.find("rise") != std::string::npos || name.find("set") != std::string::npos) {
                    listed.emplace_back(name.substr(0, name.find('_')), static_cast<double>(event.instant));
                }
            }
        }
        std::vector<bool> matched(listed.size(), false);
        // The tolerance for the shortest time beside, last after the sort. It also serves as the
        // margin at the ends of the day when extra events are counted.
        const double widest = tolerances.back().second;
        // From the seventh field on, a token reads kind@instant/beside: in "moonrise@1000/500" the
        // '@' is at 8 and the slash at 13, which leaves the 4 characters "1000" between them.
        for (std::size_t i = 6; i < row.size(); ++i) {
            const std::string& token = row[i];
            const std::size_t at = token.find('@');
            const std::size_t slash = token.find('/');
            ASSERT_TRUE(at != std::string::npos && slash != std::string::npos) << token;
            const std::string kind = token.substr(0, at);
            const double seen = number(token.substr(at + 1, slash - at - 1));
            const std::string beside_text = token.substr(slash + 1);
            // A "-" becomes a time so long that the crossing is not skipped as short and takes the
            // first tolerance in the list.
            const double beside = beside_text == "-" ? 1e9 : number(beside_text);
            if (beside < short_s) continue;
            double tolerance = widest;
            // Longest first, so the first entry reached is the right one. With entries (3600, 5)
            // and (600, 20), a crossing with 1200 s beside it misses the first and gets 20 s.
            for (const auto& [at_least, allowed] : tolerances) {
                if (beside >= at_least) {
                    tolerance = allowed;
                    break;
                }
            }
            // Within the tolerance of either end of the day, the library may
            // put the crossing on the next or the previous day.
            if (seen - start < tolerance || end - seen < tolerance) continue;
            ++crossings;
            bool found = false;
            for (std::size_t j = 0; j < listed.size(); ++j) {
                // The search does not stop at the first match: every listed event of the kind
                // within the tolerance is marked, and none of them counts as extra later.
                if (listed[j].first == kind && std::fabs(listed[j].second - seen) <= tolerance) {
                    matched[j] = true;
                    found = true;
                }
            }
            EXPECT_TRUE(found) << kind << " at " << seen << " not listed within " << tolerance << " s";
        }
        for (std::size_t j = 0; j < listed.size(); ++j) {
            const double t = listed[j].second;
            if (matched[j] || t - start < widest || end - t < widest) continue;
            // A crossing of the reference near it that the tolerance or the
            // short time left out also accounts for it.
            if (line.find(listed[j].first + "@") != std::string::npos) {
                bool near = false;
                for (std::size_t i = 6; i < row.size(); ++i) {
                    const std::size_t at = row[i].find('@');
                    if (row[i].substr(0, at) != listed[j].first) continue;
                    const double seen = number(row[i].substr(at + 1, row[i].find('/') - at - 1));
                    // Six hours either way, for the same kind only: a listed event at 30000 is
                    // accounted for by a crossing at 10000, as 20000 is within 21600.
                    near = near || std::fabs(seen - t) <= 6 * 3600;
                }
                if (near) continue;
            }
            ++extra;
        }
    }
    // These floors keep a shortened file from passing. Crossings counts only those compared,
    // without the ones skipped as short or too near an end of the day.
    EXPECT_GT(days, 2000);
    EXPECT_GT(crossings, 5000);
    EXPECT_LE(extra, extra_allowed) << "rises and sets listed that the reference does not have";
}

}  // namespace
}  // namespace lunisol
