#!/usr/bin/python3
"""A second model of delta T, the season events and the lunar phases, kept
apart from the library's code, for the unrounded reference values of the
tests (tests/data/delta_t_row_changes.txt, season_jde.txt, moon_phase_jde.txt).

    scripts/reference_model.py DIRECTORY

Python floats are IEEE 754 doubles and math.sin, math.cos and math.fmod are
the C library's, so each formula written in the same order gives the same
bits as the library. The tables are those of Meeus, Astronomical Algorithms,
2nd ed., chapters 27 and 49, and of the delta T polynomials.
"""

import math
import os
import sys

PI = math.pi


def radians(x):
    return x * PI / 180


def reduce_degrees(x):
    return math.fmod(math.fmod(x, 360) + 360, 360)


def round_half_away(x):
    return math.floor(x + 0.5) if x >= 0 else -math.floor(-x + 0.5)


# (first year, last year, k, a, b, c, d, e), seconds.
DELTA_T_ROWS = [
    (1620, 1672, 3.67, 76.541, -253.532, 695.901, -1256.982, 627.152),
    (1673, 1729, 3.12, 10.872, -40.744, 236.89, -351.537, 36.612),
    (1730, 1797, 2.495, 13.48, 13.075, 8.635, -3.307, -128.294),
    (1798, 1843, 1.925, 12.584, 1.929, 60.896, -1432.216, 3129.071),
    (1844, 1877, 1.525, 6.364, 11.004, 407.776, -4168.394, 7561.686),
    (1878, 1904, 1.22, -5.058, -1.701, -46.403, -866.171, 5917.585),
    (1905, 1945, 0.88, 13.392, 128.592, -279.165, -1282.05, 4039.49),
    (1946, 1989, 0.455, 30.782, 34.348, 46.452, 1295.55, -3210.913),
    (1990, 2013, 0.115, 55.281, 91.248, 87.202, -3092.565, 8255.422),
]


def delta_t(y):
    if y >= 2013:
        u = y - 2015
        return 67.62 + 0.3645 * u + 0.0039755 * (u * u)
    n = round_half_away(y)
    for first, last, k, a, b, c, d, e in DELTA_T_ROWS:
        if first <= n <= last:
            u = (y - 2000) / 100 + k
            u2 = u * u
            return a + b * u + c * u2 + d * (u * u2) + e * (u2 * u2)
    raise ValueError(f"no delta T for {y}")


# Table 27.B (years 1000 to 3000), in the order March equinox, June
# solstice, September equinox, December solstice.
SEASON_MEAN = [
    (2451623.80984, 365242.37404, 0.05169, -0.00411, -0.00057),
    (2451716.56767, 365241.62603, 0.00325, 0.00888, -0.0003),
    (2451810.21715, 365242.01767, -0.11575, 0.00337, 0.00078),
    (2451900.05952, 365242.74049, -0.06223, -0.00823, 0.00032),
]

# Table 27.C: A, B (degrees), C (degrees per century).
SEASON_PERIODIC = [
    (485, 324.96, 1934.136), (203, 337.23, 32964.467), (199, 342.08, 20.186), (182, 27.85, 445267.112),
    (156, 73.14, 45036.886), (136, 171.52, 22518.443), (77, 222.54, 65928.934), (74, 296.72, 3034.906),
    (70, 243.58, 9037.513), (58, 119.81, 33718.147), (52, 297.17, 150.678), (50, 21.02, 2281.226),
    (45, 247.54, 29929.562), (44, 325.15, 31555.956), (29, 60.93, 4443.417), (18, 155.12, 67555.328),
    (17, 288.79, 4562.452), (16, 198.04, 62894.029), (14, 199.76, 31436.921), (12, 95.39, 14577.848),
    (12, 287.11, 31931.756), (12, 320.81, 34777.259), (9, 227.73, 1222.114), (8, 15.45, 16859.074),
]


def season_jde(event, year):
    y = (year - 2000) / 1000
    y2 = y * y
    a, b, c, d, e = SEASON_MEAN[event]
    jde0 = a + b * y + c * y2 + d * (y * y2) + e * (y2 * y2)
    t = (jde0 - 2451545) / 36525
    w = 35999.373 * t - 2.47
    delta_lambda = 1 + 0.0334 * math.cos(radians(w)) + 0.0007 * math.cos(radians(2 * w))
    s = 0.0
    for a_, b_, c_ in SEASON_PERIODIC:
        s += a_ * math.cos(radians(b_ + c_ * t))
    return jde0 + (0.00001 * s) / delta_lambda


# Chapter 49, row by row: the multipliers of M, M', F, Omega for new and
# full moon, then for the quarters; the coefficient in days of the new moon,
# the full moon and the quarters; the power of E for the new and full moon
# and for the quarters.
PHASE_TERMS = [
    ((0, 1, 0, 0), (0, 1, 0, 0), -0.40720, -0.40614, -0.62801, 0, 0),
    ((1, 0, 0, 0), (1, 0, 0, 0), 0.17241, 0.17302, 0.17172, 1, 1),
    ((0, 2, 0, 0), (1, 1, 0, 0), 0.01608, 0.01614, -0.01183, 0, 1),
    ((0, 0, 2, 0), (0, 2, 0, 0), 0.01039, 0.01043, 0.00862, 0, 0),
    ((-1, 1, 0, 0), (0, 0, 2, 0), 0.00739, 0.00734, 0.00804, 1, 0),
    ((1, 1, 0, 0), (-1, 1, 0, 0), -0.00514, -0.00515, 0.00454, 1, 1),
    ((2, 0, 0, 0), (2, 0, 0, 0), 0.00208, 0.00209, 0.00204, 2, 2),
    ((0, 1, -2, 0), (0, 1, -2, 0), -0.00111, -0.00111, -0.00180, 0, 0),
    ((0, 1, 2, 0), (0, 1, 2, 0), -0.00057, -0.00057, -0.00070, 0, 0),
    ((1, 2, 0, 0), (0, 3, 0, 0), 0.00056, 0.00056, -0.00040, 1, 0),
    ((0, 3, 0, 0), (-1, 2, 0, 0), -0.00042, -0.00042, -0.00034, 0, 1),
    ((1, 0, 2, 0), (1, 0, 2, 0), 0.00042, 0.00042, 0.00032, 1, 1),
    ((1, 0, -2, 0), (1, 0, -2, 0), 0.00038, 0.00038, 0.00032, 1, 1),
    ((-1, 2, 0, 0), (2, 1, 0, 0), -0.00024, -0.00024, -0.00028, 1, 2),
    ((0, 0, 0, 1), (1, 2, 0, 0), -0.00017, -0.00017, 0.00027, 0, 1),
    ((2, 1, 0, 0), (0, 0, 0, 1), -0.00007, -0.00007, -0.00017, 0, 0),
    ((0, 2, -2, 0), (-1, 1, -2, 0), 0.00004, 0.00004, -0.00005, 0, 0),
    ((3, 0, 0, 0), (0, 2, 2, 0), 0.00004, 0.00004, 0.00004, 0, 0),
    ((1, 1, -2, 0), (1, 1, 2, 0), 0.00003, 0.00003, -0.00004, 0, 0),
    ((0, 2, 2, 0), (-2, 1, 0, 0), 0.00003, 0.00003, 0.00004, 0, 0),
    ((1, 1, 2, 0), (1, 1, -2, 0), -0.00003, -0.00003, 0.00003, 0, 0),
    ((-1, 1, 2, 0), (3, 0, 0, 0), 0.00003, 0.00003, 0.00003, 0, 0),
    ((-1, 1, -2, 0), (0, 2, -2, 0), -0.00002, -0.00002, 0.00002, 0, 0),
    ((1, 3, 0, 0), (-1, 1, 2, 0), -0.00002, -0.00002, 0.00002, 0, 0),
    ((0, 4, 0, 0), (1, 3, 0, 0), 0.00002, 0.00002, -0.00002, 0, 0),
]

# The additional corrections A1 to A14: base and rate in degrees, the
# coefficient in days; A1 has a further -0.009173 T^2.
PHASE_PLANETARY = [
    (299.77, 0.107408, 0.000325), (251.88, 0.016321, 0.000165), (251.83, 26.651886, 0.000164),
    (349.42, 36.412478, 0.000126), (84.66, 18.206239, 0.000110), (141.74, 53.303771, 0.000062),
    (207.14, 2.453732, 0.000060), (154.84, 7.306860, 0.000056), (34.52, 27.261239, 0.000047),
    (207.19, 0.121824, 0.000042), (291.34, 1.844379, 0.000040), (161.72, 24.198154, 0.000037),
    (239.56, 25.513099, 0.000035), (331.55, 3.592518, 0.000023),
]

NEW, FIRST_QUARTER, FULL, LAST_QUARTER = range(4)


def phase_jde(phase, k):
    t = k / 1236.85
    t2 = t * t
    t3 = t * t2
    t4 = t2 * t2
    jde = 2451550.09766 + 29.530588861 * k + 0.00015437 * t2 - 0.000000150 * t3 + 0.00000000073 * t4
    e = 1 - 0.002516 * t - 0.0000074 * t2
    m = reduce_degrees(2.5534 + 29.1053567 * k - 0.0000014 * t2 - 0.00000011 * t3)
    mp = reduce_degrees(201.5643 + 385.81693528 * k + 0.0107582 * t2 + 0.00001238 * t3 - 0.000000058 * t4)
    f = reduce_degrees(160.7108 + 390.67050284 * k - 0.0016118 * t2 - 0.00000227 * t3 + 0.000000011 * t4)
    omega = reduce_degrees(124.7746 - 1.56375588 * k + 0.0020672 * t2 + 0.00000215 * t3)
    quarter = phase in (FIRST_QUARTER, LAST_QUARTER)
    s = 0.0
    for new_full, quarters, new, full, q, power_new_full, power_quarters in PHASE_TERMS:
        a, b, c, d = quarters if quarter else new_full
        coefficient = q if quarter else (new if phase == NEW else full)
        power = power_quarters if quarter else power_new_full
        argument = a * m + b * mp + c * f + d * omega
        s += (coefficient * (1.0, e, e * e)[power]) * math.sin(radians(argument))
    if quarter:
        w = (0.00306 - 0.00038 * e * math.cos(radians(m)) + 0.00026 * math.cos(radians(mp))
             - 0.00002 * math.cos(radians(mp - m)) + 0.00002 * math.cos(radians(mp + m))
             + 0.00002 * math.cos(radians(2 * f)))
        s = s + w if phase == FIRST_QUARTER else s - w
    p = 0.0
    for row, (base, rate, coefficient) in enumerate(PHASE_PLANETARY):
        argument = base + rate * k
        if row == 0:
            argument = argument - 0.009173 * t2
        p += coefficient * math.sin(radians(argument))
    return (jde + s) + p


SOURCE = ("# From a separate model of the same formulas, scripts/reference_model.py:\n"
          "# Python floats (IEEE 754 doubles), each formula in the order written, the\n"
          "# C library's sin, cos and fmod. Compared to the bit.\n")

DELTA_T_ROW_CHANGES = [1672.5, 1729.5, 1797.5, 1843.5, 1877.5, 1904.5, 1945.5, 1989.5, 2013.0]
SEASON_YEARS = [1620, 1623, 1700, 1800, 1900, 2000, 2100, 2500, 3000]
EVENT_NAMES = ["MarchEquinox", "JuneSolstice", "SeptemberEquinox", "DecemberSolstice"]
LUNATIONS = [-4663, -3000, -1234, 0, 1500, 6000, 12370]
PHASE_NAMES = ["NewMoon", "FirstQuarterMoon", "FullMoon", "LastQuarterMoon"]


def write_data(path, description, columns, rows):
    with open(path, "w") as out:
        out.write(description + SOURCE + "#\n# " + "  ".join(columns) + "\n")
        for row in rows:
            out.write(" ".join(row) + "\n")


def main():
    directory = sys.argv[1]
    write_data(os.path.join(directory, "delta_t_row_changes.txt"),
               "# delta T in seconds, delta_t(y), on both sides of each change of the\n"
               "# polynomial: the last double before the half year where the rounded year\n"
               "# enters the next row (or, at 2013, the quadratic), and the half year.\n",
               ["year", "delta_T_seconds"],
               [(repr(y), repr(delta_t(y))) for change in DELTA_T_ROW_CHANGES
                for y in (math.nextafter(change, 0), change)])
    write_data(os.path.join(directory, "season_jde.txt"),
               "# Equinoxes and solstices as Julian Ephemeris Days, season_event_jde(event,\n"
               "# year), before delta T and the rounding to the second.\n",
               ["year", "event", "JDE"],
               [(str(year), name, repr(season_jde(event, year))) for year in SEASON_YEARS
                for event, name in enumerate(EVENT_NAMES)])
    write_data(os.path.join(directory, "moon_phase_jde.txt"),
               "# Lunar phases as Julian Ephemeris Days, moon_phase_jde(phase, k), before\n"
               "# delta T and the rounding to the second; k carries the phase's quarter.\n",
               ["k", "phase", "JDE"],
               [(repr(k + 0.25 * phase), name, repr(phase_jde(phase, k + 0.25 * phase))) for k in LUNATIONS
                for phase, name in enumerate(PHASE_NAMES)])


if __name__ == "__main__":
    main()
