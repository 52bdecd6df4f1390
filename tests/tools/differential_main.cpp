// lunisol_differential [cases] [seed]: compares the calendar's closed-form
// day count with the plain day walk over a pseudo-random set of cases and
// prints how many disagree.
#include <cstdio>
#include <cstdlib>

#include "reference/differential.hpp"


int main(int argc, char** argv) {
    const unsigned long long cases = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1000000;
    const unsigned long long seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
    const reference::DifferentialResult result = reference::run_differential(cases, seed, 500);
    for (const reference::Disagreement& d : result.disagreements) {
        std::printf("disagree: t=%lld longitude=%.17g %s walk=%s closed=%s\n", static_cast<long long>(d.timestamp),
                    d.longitude_deg, d.solar_months ? "solar" : "lunar", d.walked.c_str(), d.counted.c_str());
    }
    std::printf("%llu cases, %llu disagreements\n", static_cast<unsigned long long>(result.cases),
                static_cast<unsigned long long>(result.disagreement_count));
    return result.disagreement_count == 0 ? 0 : 1;
}
