// The library's sky against a reference ephemeris (tests/data/sky_reference.txt,
// written by bench/sky_accuracy.sh): every row within the largest difference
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
constexpr double DAY = 86400;

double number(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    EXPECT_TRUE(error == std::errc{} && end == text.data() + text.size()) << "not a number: " << text;
    return value;
}

std::optional<Timestamp> instant_or_none(std::string_view text) {
    if (text == "-") return std::nullopt;
    return static_cast<Timestamp>(std::llround(number(text)));
}

// The angle between two directions (degrees), in arcseconds.
double separation_arcsec(double ra1, double dec1, double ra2, double dec2) {
    const double r = PI / 180;
    const double s = std::pow(std::sin((dec1 - dec2) * r / 2), 2) +
                     std::cos(dec1 * r) * std::cos(dec2 * r) * std::pow(std::sin((ra1 - ra2) * r / 2), 2);
    return 2 * std::asin(std::sqrt(s)) / r * 3600;
}

double wrapped_deg(double x) { return std::fmod(std::fmod(x + 180, 360) + 360, 360) - 180; }

struct Bound {
    double largest = 0;
    double median = 0;
};

struct Difference {
    double size;
    std::string row;
};

class SkyReference {
public:
    SkyReference() {
        std::ifstream file(std::string(LUNISOL_TEST_DATA_DIR) + "/sky_reference.txt");
        EXPECT_TRUE(file.is_open());
        std::string line;
        while (std::getline(file, line)) {
            if (line.empty() || line[0] == '#') continue;
            std::istringstream words(line.substr(0, line.find('#')));
            Row row;
            for (std::string word; words >> word;) row.push_back(word);
            if (row[0] == "bound") {
                bounds_[row[1]] = {number(row[2]), number(row[3])};
            } else {
                rows_.push_back(row);
            }
        }
    }

    const std::vector<Row>& rows() const { return rows_; }

    void add(const std::string& bound, double difference, const Row& row) {
        std::string text;
        for (const std::string& field : row) text += field + " ";
        differences_[bound].push_back({std::fabs(difference), text});
    }

    // Every difference within its bound, the median one within the median's.
    void check() const {
        for (const auto& [name, bound] : bounds_) {
            SCOPED_TRACE(name);
            const auto found = differences_.find(name);
            ASSERT_NE(found, differences_.end()) << "no rows";
            std::vector<double> sizes;
            for (const Difference& d : found->second) {
                EXPECT_LE(d.size, bound.largest) << d.row;
                sizes.push_back(d.size);
            }
            std::sort(sizes.begin(), sizes.end());
            EXPECT_LE(sizes[(sizes.size() - 1) / 2], bound.median) << "the median of " << sizes.size() << " rows";
        }
        EXPECT_EQ(differences_.size(), bounds_.size()) << "rows without a bound";
    }

private:
    std::vector<Row> rows_;
    std::map<std::string, Bound> bounds_;
    std::map<std::string, std::vector<Difference>> differences_;
};

TEST(SkyAccuracy, WithinWhatWasMeasuredAgainstTheReference) {
    SkyReference reference;
    ASSERT_GT(reference.rows().size(), 300u);
    for (const Row& row : reference.rows()) {
        const std::string& kind = row[0];
        if (kind == "phase_tt") {
            const auto phase = static_cast<lunisol::Phase>(number(row[2]));
            reference.add(kind, (calendar::moon_phase_jde(phase, number(row[1])) - number(row[3])) * DAY, row);
        } else if (kind == "season_tt") {
            const auto event = static_cast<lunisol::Season>(number(row[2]));
            reference.add(kind, (calendar::season_event_jde(event, number(row[1])) - number(row[3])) * DAY, row);
        } else if (kind == "moon_position") {
            const calendar::MoonPosition moon = calendar::moon_position(number(row[1]));
            const double apart =
                separation_arcsec(moon.right_ascension_deg, moon.declination_deg, number(row[2]), number(row[3]));
            reference.add("moon_place", apart, row);
            reference.add("moon_distance", moon.distance_km - number(row[4]), row);
        } else if (kind == "sun_position") {
            const calendar::SunPosition sun = calendar::sun_position(number(row[1]));
            const double apart =
                separation_arcsec(sun.right_ascension_deg, sun.declination_deg, number(row[2]), number(row[3]));
            reference.add("sun_place", apart, row);
        } else if (kind == "illumination") {
            const Result<MoonIllumination> moon = moon_illumination(static_cast<Timestamp>(number(row[1])));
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
            const auto event = std::find_if(events->begin(), events->end(),
                                            [&](const DayEvent& e) { return event_kind_name(e.kind) == row[1]; });
            ASSERT_NE(event, events->end()) << "no " << row[1] << " on the day of " << row[2];
            const std::string bound = row[1].substr(0, row[1].find('_'));
            reference.add(bound, static_cast<double>(event->instant) - number(row[5]), row);
        } else if (kind == "twilight") {
            const Result<SunCrossings> sun =
                sun_crossings(static_cast<Timestamp>(number(row[2])), number(row[3]), number(row[4]),
                              static_cast<SunAltitude>(number(row[1])));
            ASSERT_TRUE(sun.ok()) << row[2];
            const std::optional<Timestamp> dawn = instant_or_none(row[5]);
            const std::optional<Timestamp> dusk = instant_or_none(row[6]);
            ASSERT_EQ(sun->morning.has_value(), dawn.has_value()) << "dawn on the day of " << row[2];
            ASSERT_EQ(sun->evening.has_value(), dusk.has_value()) << "dusk on the day of " << row[2];
            if (dawn) reference.add(kind, static_cast<double>(*sun->morning - *dawn), row);
            if (dusk) reference.add(kind, static_cast<double>(*sun->evening - *dusk), row);
        } else {
            ADD_FAILURE() << "unknown row " << kind;
        }
    }
    reference.check();
}

}  // namespace
}  // namespace lunisol
