#!/usr/bin/env bash
# Runs the closed-form day count against the plain day walk over a million
# pseudo-random cases (or the count given) and reports the disagreements.
# Usage: bench/differential.sh [build-dir] [cases] [seed]
set -euo pipefail
build=${1:-build}
cmake --build "$build" --target lunisol_differential >/dev/null
time "$build/bench/lunisol_differential" "${2:-1000000}" "${3:-1}"
