/* The trigonometric functions the calendar's formulas call, compiled from
 * the same sources in every build (see README.md): the native programs, the
 * shared library, the Python module and the WebAssembly page give the same
 * bits for the same argument, whatever the C library of the system or the
 * processor it runs on. */
#ifndef LUNISOL_MATH_H
#define LUNISOL_MATH_H

#ifdef __cplusplus
extern "C" {
#define LUNISOL_MATH_NOEXCEPT noexcept
#else
#define LUNISOL_MATH_NOEXCEPT
#endif

double lunisol_sin(double x) LUNISOL_MATH_NOEXCEPT;
double lunisol_cos(double x) LUNISOL_MATH_NOEXCEPT;
double lunisol_tan(double x) LUNISOL_MATH_NOEXCEPT;
double lunisol_asin(double x) LUNISOL_MATH_NOEXCEPT;
double lunisol_acos(double x) LUNISOL_MATH_NOEXCEPT;
double lunisol_atan(double x) LUNISOL_MATH_NOEXCEPT;
double lunisol_atan2(double y, double x) LUNISOL_MATH_NOEXCEPT;

#ifdef __cplusplus
}
#endif

#endif
