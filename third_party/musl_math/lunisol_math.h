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
/* The sine and the cosine of x at once, with one reduction of the angle:
 * the same bits as lunisol_sin and lunisol_cos. */
void lunisol_sincos(double x, double* sin, double* cos) LUNISOL_MATH_NOEXCEPT;

#ifdef __cplusplus
}
#endif

#endif
