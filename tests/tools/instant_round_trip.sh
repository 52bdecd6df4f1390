#!/usr/bin/env bash
# Takes every date from 1623 to 3000 from its text to its first instant and
# back, as `lunisol --instant` and `lunisol` do, at three longitudes (or
# those given), in lunar and in solar months, and reports every date where
# `lunisol L s` does not print the date at 00:00 or `lunisol L s-1` does not
# print the day before.
# Usage: tests/tools/instant_round_trip.sh [build-dir] [longitude...]
set -euo pipefail
build=${1:-build}
shift || true
cmake --build "$build" --target lunisol_instant_round_trip >/dev/null
status=0
for kind in lunar solar; do
  time "$build/tests/tools/lunisol_instant_round_trip" "$kind" "$@" || status=1
done
exit $status
