#!/usr/bin/env bash
# Times whole runs of the two programs, start to exit, beside `date +%s` as a
# floor for starting a process at all. Usage: bench/whole_process.sh [build-dir]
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
hyperfine --warmup 5 --shell=none --output=null \
  "$build/bin/lunigrid 52.5 13.4 $ts" \
  "$build/bin/lunigrid --solar 52.5 13.4 $ts" \
  "$build/bin/lunisol 13.4 $ts" \
  "date +%s"
