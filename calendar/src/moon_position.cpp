#include "calendar/moon_position.hpp"

#include <cmath>
#include <numbers>

#include "calendar/nutation.hpp"

#include "angles.hpp"
#include "memo.hpp"
#include "trig.hpp"

namespace lunisol::calendar {

namespace {

// Multipliers of D, M, M', F, then the coefficients of the longitude sum
// (0.000001 degree, sine), the distance sum (0.001 km, cosine) and the
// latitude sum (0.000001 degree, sine).
struct MoonPositionTerm {
    double d, m, m_prime, f, l, r, b;
};

// Meeus, Table 47.A (rows 1 to 60, longitude and distance) followed by
// Table 47.B (rows 61 to 120, latitude), each in the book's order.
constexpr MoonPositionTerm MOON_POSITION_TERMS[] = {
    {0, 0, 1, 0, 6288774, -20905355, 0},
    {2, 0, -1, 0, 1274027, -3699111, 0},
    {2, 0, 0, 0, 658314, -2955968, 0},
    {0, 0, 2, 0, 213618, -569925, 0},
    {0, 1, 0, 0, -185116, 48888, 0},
    {0, 0, 0, 2, -114332, -3149, 0},
    {2, 0, -2, 0, 58793, 246158, 0},
    {2, -1, -1, 0, 57066, -152138, 0},
    {2, 0, 1, 0, 53322, -170733, 0},
    {2, -1, 0, 0, 45758, -204586, 0},
    {0, 1, -1, 0, -40923, -129620, 0},
    {1, 0, 0, 0, -34720, 108743, 0},
    {0, 1, 1, 0, -30383, 104755, 0},
    {2, 0, 0, -2, 15327, 10321, 0},
    {0, 0, 1, 2, -12528, 0, 0},
    {0, 0, 1, -2, 10980, 79661, 0},
    {4, 0, -1, 0, 10675, -34782, 0},
    {0, 0, 3, 0, 10034, -23210, 0},
    {4, 0, -2, 0, 8548, -21636, 0},
    {2, 1, -1, 0, -7888, 24208, 0},
    {2, 1, 0, 0, -6766, 30824, 0},
    {1, 0, -1, 0, -5163, -8379, 0},
    {1, 1, 0, 0, 4987, -16675, 0},
    {2, -1, 1, 0, 4036, -12831, 0},
    {2, 0, 2, 0, 3994, -10445, 0},
    {4, 0, 0, 0, 3861, -11650, 0},
    {2, 0, -3, 0, 3665, 14403, 0},
    {0, 1, -2, 0, -2689, -7003, 0},
    {2, 0, -1, 2, -2602, 0, 0},
    {2, -1, -2, 0, 2390, 10056, 0},
    {1, 0, 1, 0, -2348, 6322, 0},
    {2, -2, 0, 0, 2236, -9884, 0},
    {0, 1, 2, 0, -2120, 5751, 0},
    {0, 2, 0, 0, -2069, 0, 0},
    {2, -2, -1, 0, 2048, -4950, 0},
    {2, 0, 1, -2, -1773, 4130, 0},
    {2, 0, 0, 2, -1595, 0, 0},
    {4, -1, -1, 0, 1215, -3958, 0},
    {0, 0, 2, 2, -1110, 0, 0},
    {3, 0, -1, 0, -892, 3258, 0},
    {2, 1, 1, 0, -810, 2616, 0},
    {4, -1, -2, 0, 759, -1897, 0},
    {0, 2, -1, 0, -713, -2117, 0},
    {2, 2, -1, 0, -700, 2354, 0},
    {2, 1, -2, 0, 691, 0, 0},
    {2, -1, 0, -2, 596, 0, 0},
    {4, 0, 1, 0, 549, -1423, 0},
    {0, 0, 4, 0, 537, -1117, 0},
    {4, -1, 0, 0, 520, -1571, 0},
    {1, 0, -2, 0, -487, -1739, 0},
    {2, 1, 0, -2, -399, 0, 0},
    {0, 0, 2, -2, -381, -4421, 0},
    {1, 1, 1, 0, 351, 0, 0},
    {3, 0, -2, 0, -340, 0, 0},
    {4, 0, -3, 0, 330, 0, 0},
    {2, -1, 2, 0, 327, 0, 0},
    {0, 2, 1, 0, -323, 1165, 0},
    {1, 1, -1, 0, 299, 0, 0},
    {2, 0, 3, 0, 294, 0, 0},
    {2, 0, -1, -2, 0, 8752, 0},
    {0, 0, 0, 1, 0, 0, 5128122},
    {0, 0, 1, 1, 0, 0, 280602},
    {0, 0, 1, -1, 0, 0, 277693},
    {2, 0, 0, -1, 0, 0, 173237},
    {2, 0, -1, 1, 0, 0, 55413},
    {2, 0, -1, -1, 0, 0, 46271},
    {2, 0, 0, 1, 0, 0, 32573},
    {0, 0, 2, 1, 0, 0, 17198},
    {2, 0, 1, -1, 0, 0, 9266},
    {0, 0, 2, -1, 0, 0, 8822},
    {2, -1, 0, -1, 0, 0, 8216},
    {2, 0, -2, -1, 0, 0, 4324},
    {2, 0, 1, 1, 0, 0, 4200},
    {2, 1, 0, -1, 0, 0, -3359},
    {2, -1, -1, 1, 0, 0, 2463},
    {2, -1, 0, 1, 0, 0, 2211},
    {2, -1, -1, -1, 0, 0, 2065},
    {0, 1, -1, -1, 0, 0, -1870},
    {4, 0, -1, -1, 0, 0, 1828},
    {0, 1, 0, 1, 0, 0, -1794},
    {0, 0, 0, 3, 0, 0, -1749},
    {0, 1, -1, 1, 0, 0, -1565},
    {1, 0, 0, 1, 0, 0, -1491},
    {0, 1, 1, 1, 0, 0, -1475},
    {0, 1, 1, -1, 0, 0, -1410},
    {0, 1, 0, -1, 0, 0, -1344},
    {1, 0, 0, -1, 0, 0, -1335},
    {0, 0, 3, 1, 0, 0, 1107},
    {4, 0, 0, -1, 0, 0, 1021},
    {4, 0, -1, 1, 0, 0, 833},
    {0, 0, 1, -3, 0, 0, 777},
    {4, 0, -2, 1, 0, 0, 671},
    {2, 0, 0, -3, 0, 0, 607},
    {2, 0, 2, -1, 0, 0, 596},
    {2, -1, 1, -1, 0, 0, 491},
    {2, 0, -2, 1, 0, 0, -451},
    {0, 0, 3, -1, 0, 0, 439},
    {2, 0, 2, 1, 0, 0, 422},
    {2, 0, -3, -1, 0, 0, 421},
    {2, 1, -1, 1, 0, 0, -366},
    {2, 1, 0, 1, 0, 0, -351},
    {4, 0, 0, 1, 0, 0, 331},
    {2, -1, 1, 1, 0, 0, 315},
    {2, -2, 0, -1, 0, 0, 302},
    {0, 0, 1, 3, 0, 0, -283},
    {2, 1, 1, -1, 0, 0, -229},
    {1, 1, 0, -1, 0, 0, 223},
    {1, 1, 0, 1, 0, 0, 223},
    {0, 1, -2, -1, 0, 0, -220},
    {2, 1, -1, -1, 0, 0, -220},
    {1, 0, 1, 1, 0, 0, -185},
    {2, -1, -2, -1, 0, 0, 181},
    {0, 1, 2, 1, 0, 0, -177},
    {4, 0, -2, -1, 0, 0, 176},
    {4, -1, -1, -1, 0, 0, 166},
    {1, 0, 1, -1, 0, 0, -164},
    {4, 0, 1, -1, 0, 0, 132},
    {1, 0, -1, -1, 0, 0, -119},
    {4, -1, 0, -1, 0, 0, 115},
    {2, -2, 0, 1, 0, 0, 107},
};

using angles::reduce_degrees;

using angles::radians;

using angles::degrees;

// The positions at 0h of some 1000 days, 48 KiB: the Moon's rise and set on
// a day interpolate between its positions at 0h of the day before, the day
// and the day after, and the days next to it ask for the same. Positions at
// other instants (the precise rise and set) are not kept.
constinit detail::SharedMemo<1024, MoonPosition> kept_positions;

MoonPosition position_of(JulianDay jd) {
    const detail::MoonTerms terms = detail::moon_terms(jd);

    const double apparent_longitude = radians(terms.longitude_deg + terms.nutation_longitude_deg);
    const double latitude = radians(terms.latitude_deg);
    const double obliquity = radians(terms.obliquity_deg);

    // Ecliptic to equatorial, Meeus equations 13.3 and 13.4.
    const double alpha = degrees(trig::atan2(trig::sin(apparent_longitude) * trig::cos(obliquity) -
                                                trig::tan(latitude) * trig::sin(obliquity),
                                            trig::cos(apparent_longitude)));
    const double delta = degrees(trig::asin(trig::sin(latitude) * trig::cos(obliquity) +
                                           trig::cos(latitude) * trig::sin(obliquity) * trig::sin(apparent_longitude)));

    return {angles::reduce(alpha + 180, 360) - 180, angles::reduce(delta + 90, 180) - 90, terms.distance_km};
}

}  // namespace

namespace detail {

MoonTerms moon_terms(JulianDay jd) {
    const double t = julian_centuries(jd);
    const double t2 = t * t;
    const double t3 = t * t2;
    const double t4 = t2 * t2;

    const double d = reduce_degrees(297.8501921 + 445267.1114034 * t - 0.0018819 * t2 + t3 / 545868 - t4 / 113065000);
    const double m = reduce_degrees(357.5291092 + 35999.0502909 * t - 0.0001536 * t2 + t3 / 24490000);
    const double m_prime =
        reduce_degrees(134.9633964 + 477198.8675055 * t + 0.0087414 * t2 - t3 / 69699 - t4 / 14712000);
    const double f = reduce_degrees(93.2720950 + 483202.0175233 * t - 0.0036539 * t2 - t3 / 3526000 + t4 / 863310000);

    // The terms in M are scaled by E (or E squared for 2M) because the
    // eccentricity of the Earth's orbit is slowly decreasing.
    const double e = 1 - 0.002516 * t - 0.0000074 * t2;
    const double e2 = e * e;

    double sum_l = 0;
    double sum_r = 0;
    double sum_b = 0;
    for (const MoonPositionTerm& term : MOON_POSITION_TERMS) {
        const double argument = radians(d * term.d + f * term.f + m * term.m + m_prime * term.m_prime);
        const double m_multiple = std::abs(std::round(term.m));
        const double factor = m_multiple == 2 ? e2 : m_multiple == 1 ? e : 1;
        const double sine = trig::sin(argument);
        sum_l += (term.l * factor) * sine;
        sum_r += (term.r * factor) * trig::cos(argument);
        sum_b += (term.b * factor) * sine;
    }

    // Action of Venus (A1), Jupiter (A2) and the flattening of the Earth
    // (the terms in L').
    const double a1 = reduce_degrees(119.75 + 131.849 * t);
    const double a2 = reduce_degrees(53.09 + 479264.290 * t);
    const double a3 = reduce_degrees(313.45 + 481266.484 * t);
    const double l_prime =
        reduce_degrees(218.3164477 + 481267.88123421 * t - 0.0015786 * t2 + t3 / 538841 - t4 / 65194000);

    sum_l += 3958 * trig::sin(radians(a1));
    sum_l += 1962 * trig::sin(radians(l_prime - f));
    sum_l += 318 * trig::sin(radians(a2));

    sum_b += -2235 * trig::sin(radians(l_prime));
    sum_b += 382 * trig::sin(radians(a3));
    sum_b += 175 * trig::sin(radians(a1 - f));
    sum_b += 175 * trig::sin(radians(a1 + f));
    sum_b += 127 * trig::sin(radians(l_prime - m_prime));
    sum_b += -115 * trig::sin(radians(l_prime + m_prime));

    const double longitude = l_prime + sum_l / 1000000;
    const double latitude = sum_b / 1000000;
    const double distance = sum_r / 1000 + 385000.56;

    const Nutation nut = nutation(t);
    const double obliquity = mean_obliquity_deg(t) + nut.obliquity_deg;

    return {.t = t,
            .mean_longitude_deg = l_prime,
            .elongation_deg = d,
            .sun_anomaly_deg = m,
            .moon_anomaly_deg = m_prime,
            .latitude_argument_deg = f,
            .eccentricity = e,
            .sum_l = sum_l,
            .sum_b = sum_b,
            .sum_r = sum_r,
            .longitude_deg = longitude,
            .latitude_deg = latitude,
            .distance_km = distance,
            .nutation_longitude_deg = nut.longitude_deg,
            .obliquity_deg = obliquity};
}

}  // namespace detail

MoonPosition moon_position(JulianDay jd) {
    if (jd + 0.5 != std::floor(jd + 0.5)) return position_of(jd);
    const std::uint64_t key = detail::key_bits(jd);
    // Julian days from 2^21 to 2^22 (the years -3000 to 6700) are whole
    // above the 31st bit: consecutive days take consecutive entries, and a
    // month's positions share a page or two.
    const std::uint64_t near = key >> 31;
    if (const std::optional<MoonPosition> kept = kept_positions.find(0, key, near)) return *kept;
    const MoonPosition position = position_of(jd);
    kept_positions.keep(0, key, near, position);
    return position;
}

}  // namespace lunisol::calendar
