// Places by name from the time-zone database's tables: coordinates as the
// tables write them, names in any case and spelling of the separators, the
// nearest names for an unknown one, the table missing, and every zone of the
// system's zone1970.tab found by its own name and known to the host.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/places.hpp"
#include "cli/zone.hpp"
#include "support/fatal.hpp"
#include "support/recording_host.hpp"

namespace lunisol::cli {
namespace {

using test_support::fatal_message_of;
using test_support::host_record;
using test_support::reset_host_record;

constexpr const char* SYSTEM_TABLE = "/usr/share/zoneinfo/zone1970.tab";

std::string text_of(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// A scratch directory for a database of the test's own, removed after.
class ScratchDatabase {
public:
    ScratchDatabase() {
        char pattern[] = "/tmp/places_test_XXXXXX";
        directory_ = mkdtemp(pattern);
    }
    ~ScratchDatabase() { std::filesystem::remove_all(directory_); }
    ScratchDatabase(const ScratchDatabase&) = delete;
    ScratchDatabase& operator=(const ScratchDatabase&) = delete;

    void write(const std::string& name, const std::string& text) const { std::ofstream(directory_ + "/" + name) << text; }
    const std::string& directory() const { return directory_; }

private:
    std::string directory_;
};

TEST(Iso6709, CoordinatesAsTheTablesWriteThem) {
    struct Case {
        const char* text;
        double latitude;
        double longitude;
    };
    const Case cases[] = {
        {"+5230+01322", 52.5, 13 + 22 / 60.0},                                  // Berlin: degrees and minutes
        {"+404251-0740023", 40 + 42 / 60.0 + 51 / 3600.0, -(74 + 23 / 3600.0)},  // New York: and seconds
        {"-3352+15113", -(33 + 52 / 60.0), 151 + 13 / 60.0},                     // Sydney: south
        {"-5448-06818", -(54 + 48 / 60.0), -(68 + 18 / 60.0)},                   // Ushuaia: south and west
        {"+0000+00000", 0, 0},
        {"-9000+18000", -90, 180},  // the ends
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<Coordinates> at = read_iso6709(c.text);
        ASSERT_TRUE(at);
        EXPECT_DOUBLE_EQ(at->latitude_deg, c.latitude);
        EXPECT_DOUBLE_EQ(at->longitude_deg, c.longitude);
    }
    const char* refused[] = {
        "",
        "+5230",             // no longitude
        "5230+01322",        // no sign
        "+5230+0132",        // a digit short
        "+523+01322",
        "+5260+01322",       // minute 60
        "+523000+0132261",   // second 61, and one digit short
        "+523000+01322",     // seconds on one side only
        "+5230+0132200",
        "+9100+00000",       // beyond the pole
        "+0000+18100",
        "+52a0+01322",
        "+5230+01322 ",
    };
    for (const char* text : refused) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(read_iso6709(text));
    }
}

TEST(PlaceTable, ReadsTheZonesAndPassesOverCommentsAndBadLines) {
    const api::Vector<Place> table = read_place_table(
        "# comment\n"
        "#codes\tcoordinates\tTZ\tcomments\n"
        "DE,DK\t+5230+01322\tEurope/Berlin\tmost of Germany\n"
        "\n"
        "US\t+404251-0740023\tAmerica/New_York\n"  // no comments field
        "XX\t+99x\tBad/Coordinates\n"
        "XX\t+0000+00000\n"                          // no zone
        "JP\t+353916+1394441\tAsia/Tokyo");           // no line end at the end
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(std::string_view(table[0].zone), "Europe/Berlin");
    EXPECT_EQ(std::string_view(table[1].zone), "America/New_York");
    EXPECT_EQ(std::string_view(table[2].zone), "Asia/Tokyo");
    EXPECT_DOUBLE_EQ(table[2].latitude_deg, 35 + 39 / 60.0 + 16 / 3600.0);
    EXPECT_EQ(std::string_view(place_name(table[1])), "New York");
}

TEST(PlaceTable, NamesMatchInAnyCaseAndWithAnySeparator) {
    const api::Vector<Place> table = read_place_table(
        "US\t+404251-0740023\tAmerica/New_York\n"
        "US\t+394606-0860929\tAmerica/Indiana/Indianapolis\n"
        "HT\t+1832-07220\tAmerica/Port-au-Prince\n"
        "XX\t+0000+00000\tOne/Springfield\n"
        "XX\t+0000+00000\tTwo/Springfield\n");
    struct Case {
        const char* name;
        std::vector<std::string> zones;
    };
    const Case cases[] = {
        {"New_York", {"America/New_York"}},
        {"new york", {"America/New_York"}},
        {"NEW-YORK", {"America/New_York"}},
        {"America/New_York", {"America/New_York"}},
        {"america/new york", {"America/New_York"}},
        {"Indianapolis", {"America/Indiana/Indianapolis"}},
        {"indiana/indianapolis", {"America/Indiana/Indianapolis"}},  // the last parts
        {"port au prince", {"America/Port-au-Prince"}},
        {"Springfield", {"One/Springfield", "Two/Springfield"}},  // ambiguous
        {"York", {}},            // a part of a part is no name
        {"America", {}},         // nor is the area
        {"New_York/America", {}},
        {"newyork", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> found;
        for (const Place& place : matching_places(table, c.name)) found.emplace_back(place.zone);
        EXPECT_EQ(found, c.zones);
    }
}

TEST(PlaceTable, NearestNamesByEditsTiesInTableOrder) {
    const api::Vector<Place> table = read_place_table(
        "DE\t+5230+01322\tEurope/Berlin\n"
        "FR\t+4852+00220\tEurope/Paris\n"
        "IE\t+5320-00615\tEurope/Dublin\n"
        "LB\t+3353+03530\tAsia/Beirut\n");
    const auto nearest = [&](const char* name, std::size_t count) {
        std::vector<std::string> names;
        for (const api::Text& zone : nearest_places(table, name, count)) names.emplace_back(zone);
        return names;
    };
    EXPECT_EQ(nearest("Berln", 2), (std::vector<std::string>{"Europe/Berlin", "Asia/Beirut"}));  // 1 and 3 edits
    EXPECT_EQ(nearest("europe/pari", 1), (std::vector<std::string>{"Europe/Paris"}));
    EXPECT_EQ(nearest("Beirutt", 9).size(), 4u);  // no more than the table holds
    EXPECT_EQ(nearest("Beirutt", 9).front(), "Asia/Beirut");
}

// Every zone of the system's table, a few hundred, by the coordinates the
// table gives, found again by its city's name and by its whole name, and
// known to the host as a zone.
TEST(SystemPlaces, EveryZoneOfZone1970IsFoundByItsNameAndOpens) {
    const std::string text = text_of(SYSTEM_TABLE);
    ASSERT_FALSE(text.empty()) << SYSTEM_TABLE;
    const api::Vector<Place> table = read_place_table(text);
    std::size_t lines = 0;
    std::istringstream rows(text);
    for (std::string row; std::getline(rows, row);) lines += !row.empty() && row[0] != '#';
    EXPECT_EQ(table.size(), lines) << "a line of the table was passed over";
    EXPECT_GT(table.size(), 300u);
    for (const Place& place : table) {
        const std::string zone(place.zone);
        SCOPED_TRACE(zone);
        EXPECT_LE(std::fabs(place.latitude_deg), 90);
        EXPECT_LE(std::fabs(place.longitude_deg), 180);
        const api::Vector<Place> by_city = matching_places(table, place_name(place));
        ASSERT_EQ(by_city.size(), 1u);
        EXPECT_EQ(std::string_view(by_city[0].zone), zone);
        EXPECT_EQ(matching_places(table, zone).size(), 1u);
        EXPECT_TRUE(Zone::open(zone)) << "the host does not know the zone";
    }
}

TEST(SystemPlaces, SearchesTheSystemTablesThenZoneTab) {
    reset_host_record();
    struct Case {
        const char* name;
        const char* zone;
    };
    const Case cases[] = {
        {"Berlin", "Europe/Berlin"},
        {"new york", "America/New_York"},
        {"Tokyo", "Asia/Tokyo"},
        {"Reykjavik", "Atlantic/Reykjavik"},  // merged into another zone since 1970: from zone.tab
        {"amsterdam", "Europe/Amsterdam"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(std::string_view(place_or_fatal(c.name).zone), c.zone);
    }
    EXPECT_EQ(fatal_message_of([] { place_or_fatal("Berln"); }).rfind(
                  "place \"Berln\" is not in /usr/share/zoneinfo/zone1970.tab; nearest: Europe/Berlin, ", 0),
              0u);
}

// The place a name names with TZDIR set to the directory; fatal_message_of
// starts from a fresh record, so the variable is set inside the run.
Place place_in(const std::string& directory, const char* name) {
    host_record().environment["TZDIR"] = directory;
    return place_or_fatal(name);
}

TEST(SystemPlaces, AScratchDatabaseAmbiguousAndMissingTables) {
    const ScratchDatabase database;
    const std::string& directory = database.directory();
    // No table at all: the reason names the file that could not be read.
    EXPECT_EQ(fatal_message_of([&] { place_in(directory, "Berlin"); }),
              "place \"Berlin\": cannot read " + directory + "/zone1970.tab (TZDIR names the database's directory)");
    database.write("zone1970.tab",
                   "XX\t+0000+00000\tOne/Springfield\n"
                   "XX\t+0000+00000\tTwo/Springfield\n");
    EXPECT_EQ(fatal_message_of([&] { place_in(directory, "springfield"); }),
              "place \"springfield\" is ambiguous: One/Springfield, Two/Springfield");
    reset_host_record();
    EXPECT_EQ(std::string_view(place_in(directory, "one/springfield").zone), "One/Springfield");
    // No zone.tab: only the main table's names come near.
    EXPECT_EQ(fatal_message_of([&] { place_in(directory, "Sprungfeld"); }),
              "place \"Sprungfeld\" is not in " + directory + "/zone1970.tab; nearest: One/Springfield, Two/Springfield");
    // No database at all.
    EXPECT_EQ(fatal_message_of([&] { place_in(directory + "/none", "Berlin"); }),
              "place \"Berlin\": no time-zone database at " + directory +
                  "/none (TZDIR names the database's directory)");
}

TEST(NamesPlace, OnlyWordsThatAreNoNumber) {
    for (const char* word : {"Berlin", "new york", "America/New_York", "e5", "x"}) {
        SCOPED_TRACE(word);
        EXPECT_TRUE(names_place(word));
    }
    // Everything the coordinates' reader reads as a number, or that begins
    // as one, stays a coordinate.
    for (const char* word : {"52.5", "-74.01", "+12.5", ".5", "inf", "NaN", "Infinity", "1abc", "", " Berlin", "-x"}) {
        SCOPED_TRACE(word);
        EXPECT_FALSE(names_place(word));
    }
}

}  // namespace
}  // namespace lunisol::cli
