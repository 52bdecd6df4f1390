#include "musl/__tan.c"
#include "musl/tan.c"
