/* The sine and cosine, with their reduction of the argument and their
 * kernels, in one translation unit, so that the compiler may inline the
 * reduction and the kernels into each function: the same operations in the
 * same order, so the same bits, without the calls between them. The
 * tangent (tangent.c) calls the reduction here. */
#include "musl/__rem_pio2_large.c"
#include "musl/__rem_pio2.c"
#include "musl/__sin.c"
#include "musl/__cos.c"
#include "musl/sin.c"
#include "musl/cos.c"
#include "musl/sincos.c"
