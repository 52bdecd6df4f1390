// lunigrid_month_differential [cases] [seed] [threads]: lunigrid's last day
// of the month read from the date record against the format-parse-format
// probe it replaced, over pseudo-random instants, half of them around the
// epochs' hand-overs; prints the disagreements.
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "reference/month_probe.hpp"

int main(int argc, char** argv) {
    const unsigned long long cases = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1000000;
    const unsigned long long seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
    const unsigned threads = argc > 3 ? static_cast<unsigned>(std::strtoul(argv[3], nullptr, 10))
                                      : std::max(1u, std::thread::hardware_concurrency());
    std::vector<reference::MonthDifferential> results(threads);
    std::vector<std::thread> workers;
    for (unsigned i = 0; i < threads; ++i) {
        workers.emplace_back([&, i] {
            results[i] = reference::run_month_differential(cases / threads + (i < cases % threads ? 1 : 0),
                                                           seed * 1000 + i, reference::grid_last_day);
        });
    }
    unsigned long long total = 0;
    unsigned long long disagreements = 0;
    for (unsigned i = 0; i < threads; ++i) {
        workers[i].join();
        total += results[i].cases;
        disagreements += results[i].disagreement_count;
        for (const reference::MonthDisagreement& d : results[i].disagreements) {
            std::printf("disagree: t=%lld longitude=%.17g %s probe=%d record=%d\n", static_cast<long long>(d.instant),
                        d.longitude_deg, d.solar_months ? "solar" : "lunar", d.probed, d.shown);
        }
    }
    std::printf("%llu cases, %llu disagreements\n", total, disagreements);
    return disagreements == 0 ? 0 : 1;
}
