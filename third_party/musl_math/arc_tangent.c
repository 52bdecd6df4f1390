/* The arc tangents, atan2 beside the atan it calls. */
#include "musl/atan.c"
#include "musl/atan2.c"
