/*
 * Turns terrestrial into universal time by subtracting delta T, the slowly changing gap between
 * them. The instant's decimal year picks a quadratic from 2013 on, or a quartic from the table
 * before that. Years that round below 1620 end in a fatal error.
 */
#include "calendar/delta_time.hpp"

#include <cmath>
#include <iterator>

#include "api/failure.hpp"

namespace lunisol::calendar {

namespace {

// One row of the delta T polynomials: whole years first..last (the year
// rounded to the nearest integer), offset k, coefficients in seconds.
struct DeltaTSegment {
    std::int64_t first_year, last_year;
    // u is zero at the year 2000 - 100k, where delta T equals a: k = 1.22 gives 1878 and -5.058 s.
    double k, a, b, c, d, e;
};

// delta T in seconds, u = (year - 2000) / 100 + k.
constexpr DeltaTSegment DELTA_T_SEGMENTS[] = {
    {1620, 1672, 3.67, 76.541, -253.532, 695.901, -1256.982, 627.152},
    {1673, 1729, 3.12, 10.872, -40.744, 236.89, -351.537, 36.612},
    {1730, 1797, 2.495, 13.48, 13.075, 8.635, -3.307, -128.294},
    {1798, 1843, 1.925, 12.584, 1.929, 60.896, -1432.216, 3129.071},
    {1844, 1877, 1.525, 6.364, 11.004, 407.776, -4168.394, 7561.686},
    {1878, 1904, 1.22, -5.058, -1.701, -46.403, -866.171, 5917.585},
    {1905, 1945, 0.88, 13.392, 128.592, -279.165, -1282.05, 4039.49},
    {1946, 1989, 0.455, 30.782, 34.348, 46.452, 1295.55, -3210.913},
    {1990, 2013, 0.115, 55.281, 91.248, 87.202, -3092.565, 8255.422},
};

}  // namespace

double delta_t(double year) {
    if (year >= 2013) {
        const double u = year - 2015;
        return 67.62 + 0.3645 * u + 0.0039755 * (u * u);
    }
    // Rows cover whole years, so a year between two rows needs rounding: 1672.6 becomes 1673 and
    // takes the second row.
    const std::int64_t rounded = api::round_to_int64(year);
    for (const DeltaTSegment& row : DELTA_T_SEGMENTS) {
        if (rounded >= row.first_year && rounded <= row.last_year) {
            const double u = (year - 2000) / 100 + row.k;
            const double u2 = u * u;
            const double u3 = u * u2;
            const double u4 = u2 * u2;
            return row.a + row.b * u + row.c * u2 + row.d * u3 + row.e * u4;
        }
    }
    api::on_fatal_error("year too far back in time");
}

Timestamp terrestrial_to_universal(Timestamp t_tt) {
    const double year = decimal_year(t_tt);
    const double delta = delta_t(year);
    // The floor takes negative values down too: -5.058 becomes -6, which adds six seconds.
    return t_tt - api::truncate_to_int64(std::floor(delta));
}

}  // namespace lunisol::calendar
