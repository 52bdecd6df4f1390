#!/usr/bin/env bash
# Times whole runs of the two programs, start to exit, beside `date +%s` as a
# floor for starting a process at all: the date, the month, and the
# instant of a date and the year at a glance.
# Usage: bench/whole_process.sh [build-dir]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}

missing=()
command -v hyperfine >/dev/null || missing+=("hyperfine (Debian: apt-get install -y hyperfine)")
for program in lunigrid lunisol; do
  [[ -x "$build/bin/$program" ]] || missing+=("$build/bin/$program (build it: cmake --build $build)")
done
if ((${#missing[@]})); then
  printf 'missing: %s\n' "${missing[@]}" >&2
  exit 1
fi

ts=1780000000  # 2026-05-28T20:26:40Z
hyperfine --warmup 20 --shell=none --output=null \
  "$build/bin/lunigrid 52.5 13.4 $ts" \
  "$build/bin/lunigrid --solar --ephem 52.5 13.4 $ts" \
  "$build/bin/lunigrid --solar 52.5 13.4 $ts" \
  "$build/bin/lunisol 13.4 $ts" \
  "$build/bin/lunisol --instant 13.4 0127-00-00" \
  "$build/bin/lunisol --instant 13.4 0127-03-00 50:00" \
  "$build/bin/lunigrid --year 52.5 13.4 $ts" \
  "$build/bin/lunigrid --year --solar 52.5 13.4 $ts" \
  "$build/bin/lunigrid --json --year --ephem 52.5 13.4 $ts" \
  "date +%s"
