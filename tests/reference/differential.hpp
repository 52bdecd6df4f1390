// Compares the calendar's closed-form day count with the plain walk over a
// pseudo-random set of places and instants.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "calendar/delta_time.hpp"

namespace calendar = lunisol::calendar;

namespace reference {

struct Disagreement {
    calendar::Timestamp timestamp;
    double longitude_deg;
    bool solar_months;
    std::string walked;   // years/month/day by the walk
    std::string counted;  // years/month/day by the closed form
};

struct DifferentialResult {
    std::uint64_t cases = 0;
    std::vector<Disagreement> disagreements;  // the first few
    std::uint64_t disagreement_count = 0;
};

// About `cases` comparisons (instants times both month modes), drawn from
// `seed`: instants over the whole accepted range, many within seconds of
// solar midnights, new moons, equinoxes and solstices; longitudes over
// [-180, 180], weighted toward the date line and Greenwich. Each longitude
// gets `instants_per_longitude` instants (one walk per epoch and month mode
// passes them all), so fewer per longitude means more longitudes.
// A longitude over [-180, 180], weighted toward the date line and
// Greenwich, and an instant of the calendar's range, often within seconds of
// a solar midnight, a new moon, an equinox or solstice, or the turn of the
// walk's day test.
double draw_longitude(std::mt19937_64& random);
calendar::Timestamp draw_instant(std::mt19937_64& random, double longitude_deg);

DifferentialResult run_differential(std::uint64_t cases, std::uint64_t seed, std::uint64_t instants_per_longitude);

}  // namespace reference
