#!/usr/bin/env bash
# Medians over many processes of bench/first_call_main.cpp's three calls:
# the first date_at of a process, one a century later, one the day after.
# Usage: bench/first_call.sh [build-dir] [processes] [--shared] [code] [math] [tables]
# --shared runs the program that calls liblunisol.so; code, math and
# tables are mapped in before the first call (see first_call_main.cpp).
# (a directory without a CMake cache is taken as built: its
# bench/lunisol_first_call runs as it is)
set -euo pipefail
build=${1:-build}
runs=${2:-200}
shift $(($# < 2 ? $# : 2))
program=lunisol_first_call
if [ "${1:-}" = --shared ]; then
  program=lunisol_first_call_shared
  shift
fi
[ -f "$build/CMakeCache.txt" ] && cmake --build "$build" --target "$program" >/dev/null
for _ in $(seq "$runs"); do "$build/bench/$program" "$@"; done | awk '
  { for (i = 0; i < 3; ++i) { us[i, NR] = $(2 + 3 * i); faults[i, NR] = $(3 + 3 * i) } name[0] = $1; name[1] = $4; name[2] = $7 }
  function median(a, i, n,   v, j, k, t) {
    for (j = 1; j <= n; ++j) v[j] = a[i, j]
    for (j = 2; j <= n; ++j) { t = v[j]; for (k = j - 1; k >= 1 && v[k] > t; --k) v[k + 1] = v[k]; v[k + 1] = t }
    return v[int((n + 1) / 2)]
  }
  END { for (i = 0; i < 3; ++i) printf "%-9s median %6.1f us, %s page faults (%d processes)\n", name[i], median(us, i, NR), median(faults, i, NR), NR }'
