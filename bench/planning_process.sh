#!/usr/bin/env bash
# Times whole runs of lunisol --instant beside a date of today's lunisol, and
# lunigrid --year beside `date +%s`, all in one hyperfine run.
# Usage: bench/planning_process.sh [build-dir]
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
  "date +%s" \
  "$build/bin/lunisol 13.4 $ts" \
  "$build/bin/lunisol --instant 13.4 0127-00-00" \
  "$build/bin/lunisol --instant 13.4 0127-03-00 50:00" \
  "$build/bin/lunigrid 52.5 13.4 $ts" \
  "$build/bin/lunigrid --year 52.5 13.4 $ts" \
  "$build/bin/lunigrid --year --solar 52.5 13.4 $ts" \
  "$build/bin/lunigrid --json --year --ephem 52.5 13.4 $ts"
