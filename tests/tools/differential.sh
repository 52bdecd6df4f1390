#!/usr/bin/env bash
# Runs the closed-form day count against the plain day walk over a million
# pseudo-random cases (or the count given) and reports the disagreements.
# Usage: tests/tools/differential.sh [build-dir] [cases] [seed]
set -euo pipefail
build=${1:-build}
cmake --build "$build" --target lunisol_differential >/dev/null
time "$build/tests/tools/lunisol_differential" "${2:-1000000}" "${3:-1}"
