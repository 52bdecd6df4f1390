#!/usr/bin/env bash
# Runs dates_at against one date_at an instant, field by field, over some
# 28 million instants (tests/tools/many_dates_differential_main.cpp says which) on
# the threads given (8 by default).
# Usage: tests/tools/many_dates_differential.sh [build-dir] [threads]
set -euo pipefail
build=${1:-build}
cmake --build "$build" --target lunisol_many_dates_differential >/dev/null
time "$build/tests/tools/lunisol_many_dates_differential" "${2:-8}"
