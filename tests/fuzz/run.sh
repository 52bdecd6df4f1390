#!/usr/bin/env bash
# Runs the libFuzzer targets, each for a bounded time or number of inputs,
# over its seed corpus and its regression inputs, with a per-input timeout of
# one second.
#
#   tests/fuzz/run.sh [-t SECONDS | -n RUNS] [-j PARALLEL] [-b BUILD_DIR] [TARGET...]
#
#   -t SECONDS   fuzz each target this long (default 60)
#   -n RUNS      fuzz each target for this many inputs instead (the CI smoke)
#   -j PARALLEL  targets run at the same time (default 1)
#   -b BUILD_DIR the fuzz build (default build-fuzz); configured with clang and
#                the sanitizers when it does not exist yet, and brought up to date
#   TARGET       decimal, integer, format, ... (default: every target built)
#
# New inputs go to BUILD_DIR/fuzz-work/<target>/corpus, findings to
# BUILD_DIR/fuzz-work/<target>/ (crash-*, timeout-*, leak-*, oom-*), the
# log to BUILD_DIR/fuzz-work/<target>/log. The seeds in tests/fuzz/corpus/
# are never written to; copy a finding to tests/fuzz/regressions/<target>/
# once it is understood, so that it runs every time after.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"

seconds=60
runs=""
parallel=1
build="$root/build-fuzz"
while getopts "t:n:j:b:h" option; do
  case "$option" in
    t) seconds="$OPTARG" ;;
    n) runs="$OPTARG" ;;
    j) parallel="$OPTARG" ;;
    b) build="$(realpath -m "$OPTARG")" ;;
    *) sed -n '2,20s/^# \{0,1\}//p' "$0"; exit 2 ;;
  esac
done
shift $((OPTIND - 1))

if [[ ! -f "$build/build.ninja" ]]; then
  CXX="${CXX:-clang++}" cmake -S "$root" -B "$build" -G Ninja -DLUNISOL_FUZZ=ON -DLUNISOL_SANITIZE=ON \
    -DLUNISOL_TESTS=OFF -DLUNISOL_BENCH=OFF
fi
cmake --build "$build"

targets=("$@")
if [[ ${#targets[@]} -eq 0 ]]; then
  for binary in "$build"/fuzz/fuzz_*; do
    targets+=("${binary##*/fuzz_}")
  done
fi

if [[ -n "$runs" ]]; then
  budget=(-runs="$runs")
else
  budget=(-max_total_time="$seconds")
fi

# One target: its log, findings and new inputs under fuzz-work; the summary
# line from libFuzzer's final statistics.
fuzz_one() {
  local name="$1"
  local binary="$build/fuzz/fuzz_$name"
  local work="$build/fuzz-work/$name"
  mkdir -p "$work/corpus"
  local inputs=("$work/corpus")
  [[ -d "$here/corpus/$name" ]] && inputs+=("$here/corpus/$name")
  [[ -d "$here/regressions/$name" ]] && inputs+=("$here/regressions/$name")
  local options=(-timeout=1 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$work/")
  [[ -f "$here/$name.dict" ]] && options+=(-dict="$here/$name.dict")
  local status=0
  rm -f "$work/status"
  "$binary" "${options[@]}" "${budget[@]}" "${inputs[@]}" >"$work/log" 2>&1 || status=$?
  local executed seconds_taken
  executed="$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/log" | tail -1)"
  seconds_taken="$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$work/log" | tail -1)"
  if [[ $status -eq 0 ]]; then
    echo "$name: ${executed:-?} inputs in ${seconds_taken:-?} s, no finding"
  else
    echo "$name: FINDING (exit $status), see $work/log"
    grep -E '^(== fuzz invariant|SUMMARY|==[0-9]+== ERROR|artifact_prefix|Test unit written)' "$work/log" | head -5 | sed 's/^/  /'
  fi
  echo "$status" >"$work/status"
}

failed=0
started=()
for name in "${targets[@]}"; do
  if [[ ! -x "$build/fuzz/fuzz_$name" ]]; then
    echo "$name: no such target in $build/fuzz" >&2
    failed=1
    continue
  fi
  while [[ $(jobs -rp | wc -l) -ge $parallel ]]; do
    wait -n || true
  done
  fuzz_one "$name" &
  started+=("$name")
done
wait
for name in "${started[@]}"; do
  [[ "$(cat "$build/fuzz-work/$name/status" 2>/dev/null)" == 0 ]] || failed=1
done
exit $failed
