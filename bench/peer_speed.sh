#!/usr/bin/env bash
# The series and the sunrise against the peer, in one run: lunisol's Google
# Benchmark cases (the new-moon series, the four phases, nutation, a day's
# sunrise and sunset, twilight) and the same calls of the npm package
# astronomia (pinned in bench/peers/package-lock.json, installed with npm ci
# into the build tree: the first run needs the npm registry, later runs
# none), timed by bench/peers_bench.js. With a second build directory, its
# benchmarks run first, in the same run, for a before and after.
# Usage: bench/peer_speed.sh [build-dir] [before-build-dir]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
before=${2:-}
cmake --build "$build" --target astronomy_phases_bench astronomy_solar_bench calendar_sky_bench >/dev/null
modules="$build/bench/peers"
if ! cmp -s "$here/peers/package-lock.json" "$modules/package-lock.json" ||
  [ ! -f "$modules/node_modules/astronomia/package.json" ]; then
  mkdir -p "$modules"
  cp "$here/peers/package.json" "$here/peers/package-lock.json" "$modules/"
  (cd "$modules" && npm ci --ignore-scripts --no-audit --no-fund >/dev/null)
fi
run_lunisol() {
  "$1/bench/astronomy_phases_bench" --benchmark_filter='Series' --benchmark_repetitions=3 \
    --benchmark_report_aggregates_only=true 2>/dev/null | grep -E '_median'
  "$1/bench/astronomy_solar_bench" --benchmark_filter='Nutation' --benchmark_repetitions=3 \
    --benchmark_report_aggregates_only=true 2>/dev/null | grep -E '_median'
  "$1/bench/calendar_sky_bench" --benchmark_filter='SunCrossings|Twilight' --benchmark_repetitions=3 \
    --benchmark_report_aggregates_only=true 2>/dev/null | grep -E '_median'
}
if [ -n "$before" ]; then
  echo "== lunisol, $before"
  run_lunisol "$before"
fi
echo "== lunisol, $build"
run_lunisol "$build"
echo "== astronomia $(node -p "require(require('path').resolve('$modules/node_modules/astronomia/package.json')).version") under node $(node --version)"
NODE_PATH="$modules/node_modules" node "$here/peers_bench.js"
