// lunisol_document_speed: the time of lunigrid's JSON document of a month
// with the day's events and the sky (what `lunigrid --json --ephem --sky`
// prints and the page's module answers), built natively and to WebAssembly
// from this one source (bench/web_document_speed.sh runs both).
//
//   lunisol_document_speed COUNT ROUNDS
//
// COUNT documents of instants drawn over 1950 to 2100 at places over the
// inhabited latitudes, the same in both builds; each round makes them all.
// Prints the median and the fastest round, per document, and the bytes of
// one round (the documents' size, which differs between builds only where
// the sky's last digits do).
#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "documents/month_document.hpp"

namespace {

struct Place {
    lunisol::Timestamp instant;
    double latitude_deg;
    double longitude_deg;
};

// Drawn from the raw 64-bit words, which the standard fixes, rather than a
// distribution, which each C++ library implements its own way.
std::vector<Place> draw(std::size_t count) {
    std::mt19937_64 random(5);
    constexpr lunisol::Timestamp FROM = -631152000;  // 1950-01-01
    constexpr lunisol::Timestamp SPAN = 4733510400;  // to 2100-01-01
    std::vector<Place> places;
    for (std::size_t i = 0; i < count; ++i) {
        const auto instant = FROM + static_cast<lunisol::Timestamp>(random() % SPAN);
        const double latitude = static_cast<double>(random() % 1300001) / 10000.0 - 65.0;
        const double longitude = static_cast<double>(random() % 3600001) / 10000.0 - 180.0;
        places.push_back({instant, latitude, longitude});
    }
    return places;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: lunisol_document_speed COUNT ROUNDS\n", stderr);
        return 2;
    }
    const std::vector<Place> places = draw(static_cast<std::size_t>(std::strtoull(argv[1], nullptr, 10)));
    const int rounds = std::max(1, std::atoi(argv[2]));
    std::vector<double> per_document_us;
    std::size_t bytes = 0;
    for (int round = 0; round < rounds; ++round) {
        bytes = 0;
        const auto start = std::chrono::steady_clock::now();
        for (const Place& p : places) {
            const lunisol::Result<std::string> made = lunisol::documents::month_document(
                {p.latitude_deg, p.longitude_deg, p.instant, lunisol::MonthKind::Lunar, false, true, false, true});
            bytes += made ? made->size() : 0;
        }
        const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
        per_document_us.push_back(took.count() / static_cast<double>(places.size()));
    }
    std::sort(per_document_us.begin(), per_document_us.end());
    std::printf("%zu documents x %d rounds: median %.2f us, fastest %.2f us a document; %zu bytes a round\n",
                places.size(), rounds, per_document_us[per_document_us.size() / 2], per_document_us.front(), bytes);
    return 0;
}
