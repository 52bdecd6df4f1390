#include "musl/acos.c"
