/* What the functions here need of musl's internal libm.h (src/internal/
 * libm.h of musl 1.2.2), cut down to double precision, and the names they
 * are given in this build: each public function and kernel takes the prefix
 * lunisol_, so that they never stand in for the C library's own (declared
 * under their usual names by <math.h>, included first). */
#ifndef _LIBM_H
#define _LIBM_H

#include <stdint.h>
#include <float.h>
#include <math.h>

#define sin lunisol_sin
#define cos lunisol_cos
#define tan lunisol_tan
#define asin lunisol_asin
#define acos lunisol_acos
#define atan lunisol_atan
#define atan2 lunisol_atan2
#define sincos lunisol_sincos
#define __sin lunisol_kernel_sin
#define __cos lunisol_kernel_cos
#define __tan lunisol_kernel_tan
#define __rem_pio2 lunisol_rem_pio2
#define __rem_pio2_large lunisol_rem_pio2_large

#include "../lunisol_math.h"

#define hidden __attribute__((__visibility__("hidden")))

/* Helps static branch prediction so the hot path can be better optimised. */
#ifdef __GNUC__
#define predict_false(x) __builtin_expect(x, 0)
#else
#define predict_false(x) (x)
#endif

/* Evaluates an expression that is otherwise unused, for the floating-point
 * exceptions it raises; it never changes a result. */
static inline void fp_force_eval(double x)
{
	volatile double y = x;
	(void)y;
}
static inline void fp_force_evalf(float x)
{
	volatile float y = x;
	(void)y;
}
#define FORCE_EVAL(x) do {                        \
	if (sizeof(x) == sizeof(float)) {         \
		fp_force_evalf(x);                \
	} else {                                  \
		fp_force_eval(x);                 \
	}                                         \
} while(0)

#define asuint64(f) ((union{double _f; uint64_t _i;}){f})._i
#define asdouble(i) ((union{uint64_t _i; double _f;}){i})._f

#define EXTRACT_WORDS(hi,lo,d)                    \
do {                                              \
  uint64_t __u = asuint64(d);                     \
  (hi) = __u >> 32;                               \
  (lo) = (uint32_t)__u;                           \
} while (0)

#define GET_HIGH_WORD(hi,d)                       \
do {                                              \
  (hi) = asuint64(d) >> 32;                       \
} while (0)

#define GET_LOW_WORD(lo,d)                        \
do {                                              \
  (lo) = (uint32_t)asuint64(d);                   \
} while (0)

#define INSERT_WORDS(d,hi,lo)                     \
do {                                              \
  (d) = asdouble(((uint64_t)(hi)<<32) | (uint32_t)(lo)); \
} while (0)

#define SET_LOW_WORD(d,lo)                        \
  INSERT_WORDS(d, asuint64(d)>>32, lo)

hidden int    __rem_pio2_large(double*,double*,int,int,int);
hidden int    __rem_pio2(double,double*);
hidden double __sin(double,double,int);
hidden double __cos(double,double);
hidden double __tan(double,double,int);

#endif
