#!/usr/bin/env bash
# Times whole runs with a place or a time zone beside the same command with
# the coordinates in numbers and no zone: what reading the time-zone
# database's table and a zone's rules adds to a process.
# Usage: bench/places_zones.sh [build-dir] [hyperfine options...]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
shift || true

missing=()
command -v hyperfine >/dev/null || missing+=("hyperfine (Debian: apt-get install -y hyperfine)")
for program in lunigrid lunisol lunical; do
  [[ -x "$build/bin/$program" ]] || missing+=("$build/bin/$program (build it: cmake --build $build)")
done
if ((${#missing[@]})); then
  printf 'missing: %s\n' "${missing[@]}" >&2
  exit 1
fi

# Berlin as zone1970.tab gives it: +5230+01322.
lat=52.5
lon=13.366666666666667
ts=1780000000  # 2026-05-28T20:26:40Z
hyperfine --warmup 20 --shell=none --output=null "$@" \
  "$build/bin/lunisol $lon $ts" \
  "$build/bin/lunisol --tz Europe/Berlin $lon $ts" \
  "$build/bin/lunisol Berlin $ts" \
  "$build/bin/lunisol Reykjavik $ts" \
  "$build/bin/lunigrid --ephem --sky --next $lat $lon $ts" \
  "$build/bin/lunigrid --ephem --sky --next --tz Europe/Berlin $lat $lon $ts" \
  "$build/bin/lunigrid --ephem --sky --next Berlin $ts" \
  "$build/bin/lunigrid --json --ephem --sky $lat $lon $ts" \
  "$build/bin/lunigrid --json --ephem --sky Berlin $ts" \
  "$build/bin/lunical $lon 2027-01-01 2028-01-01" \
  "$build/bin/lunical Berlin 2027-01-01 2028-01-01"
