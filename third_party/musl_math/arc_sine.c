#include "musl/asin.c"
