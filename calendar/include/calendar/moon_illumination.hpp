// How much of the Moon is lit, seen from the centre of the Earth: its phase
// angle and illuminated fraction (Meeus, Astronomical Algorithms, 2nd ed.,
// chapter 48, from the positions of the Sun, chapter 25, and the Moon,
// chapter 47), and its age since the new moon (chapter 49).
#pragma once

#include "calendar/delta_time.hpp"

namespace lunisol::calendar {

struct Illumination {
    double phase_angle_deg;       // Sun-Moon-Earth, degrees in [0, 180]: 0 full, 180 new
    double illuminated_fraction;  // of the disc, in [0, 1]
};

// At jd_tt, a Julian day of TT: the geocentric elongation psi from the two
// right ascensions and declinations (Meeus 48.2), the phase angle from psi
// and the two distances (48.3), and the fraction (1 + cos i) / 2 (48.1).
// Any finite jd_tt.
Illumination moon_illumination(JulianDay jd_tt);

// The last new moon at or before t (seconds UT), as moon_phase_time gives it,
// and the full moon of the same lunation, before or after t: whole seconds
// UT. Fatal like moon_phase_time when that new moon lies before mid-1619.
struct Lunation {
    Timestamp new_moon;
    Timestamp full_moon;
};
Lunation lunation_of(Timestamp t);

}  // namespace lunisol::calendar
