#!/usr/bin/env bash
# Runs lunigrid's last day of the month, read from the date record, against
# the month probe over a million cases (or the count given), both kinds of
# month, half of them around the epochs' hand-overs.
# Usage: tests/tools/month_differential.sh [build-dir] [cases] [seed]
set -euo pipefail
build=${1:-build}
cmake --build "$build" --target lunisol_lunigrid_month_differential >/dev/null
time "$build/tests/tools/lunigrid_month_differential" "${2:-1000000}" "${3:-1}"
