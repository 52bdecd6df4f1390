// Doubles to write as shortest decimals, from every class where the digits
// or their layout could go wrong: every power of two and its neighbours
// (where the spacing of doubles changes), decimals of a few digits from
// 1e-25 to 1e25 and their neighbours (where the plain and the scientific
// form change places), whole numbers past 2^53 (written with all their
// digits), subnormals, coordinates in ten-thousandths of a degree, then
// doubles of random bits. Made only of the generator's words and of exact
// or correctly rounded operations, so that every build, whatever its math
// library, makes the same doubles.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

namespace test_support {

inline std::vector<double> shortest_decimal_cases(std::size_t random_count, std::uint64_t seed) {
    constexpr double inf = HUGE_VAL;
    const auto of_bits = [](std::uint64_t bits) {
        double v = 0;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    };
    std::vector<double> values;
    for (int exponent = -1074; exponent <= 1023; ++exponent) {
        const double power = std::ldexp(1.0, exponent);
        for (const double v : {power, std::nextafter(power, 0.0), std::nextafter(power, inf)}) {
            values.push_back(v);
            values.push_back(-v);
        }
    }
    for (int exponent = -25; exponent <= 25; ++exponent) {
        for (int digits = 1; digits < 1000; digits += 7) {
            char text[16];
            std::snprintf(text, sizeof text, "%de%d", digits, exponent);
            const double v = std::strtod(text, nullptr);
            values.insert(values.end(), {v, std::nextafter(v, 0.0), std::nextafter(v, inf)});
        }
    }
    std::mt19937_64 random(seed);
    for (int i = 0; i < 20000; ++i) {
        // 53 bits times 2^0 to 2^20: whole, up to past 1e22, where to_chars
        // goes scientific.
        // (The words drawn one statement at a time: the order in which a
        // call's arguments are worked out differs between compilers.)
        const double significand = static_cast<double>(random() >> 11);
        values.push_back(std::ldexp(significand, static_cast<int>(random() % 21)));
        values.push_back(of_bits(random() >> 12));  // a subnormal
        const double degrees = static_cast<double>(random() % 8000001) / 10000.0 - 400.0;
        values.insert(values.end(), {degrees, -degrees / 3});
    }
    for (std::size_t i = 0; i < random_count; ++i) {
        values.push_back(of_bits(random()));
    }
    return values;
}

}  // namespace test_support
