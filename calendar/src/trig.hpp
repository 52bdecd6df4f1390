// The trigonometric functions every formula calls. They are compiled from
// one set of sources in every build (third_party/musl_math), not taken from
// the system's C library, whose results differ in the last bit between
// libraries, between their versions and even between processors (glibc
// picks another code path where the processor has fused multiply-adds):
// with these, a result has the same bits natively and in WebAssembly, in
// the programs, the Python module and the page.
#pragma once

#include "musl_math/lunisol_math.h"

namespace lunisol::calendar::trig {

inline double sin(double x) { return lunisol_sin(x); }
inline double cos(double x) { return lunisol_cos(x); }
inline double tan(double x) { return lunisol_tan(x); }
inline double asin(double x) { return lunisol_asin(x); }
inline double acos(double x) { return lunisol_acos(x); }
inline double atan(double x) { return lunisol_atan(x); }
inline double atan2(double y, double x) { return lunisol_atan2(y, x); }

// sin(x) and cos(x), the same bits, for the price of one reduction of x.
struct SineCosine {
    double sin;
    double cos;
};
inline SineCosine sincos(double x) {
    SineCosine both;
    lunisol_sincos(x, &both.sin, &both.cos);
    return both;
}

}  // namespace lunisol::calendar::trig
