#!/usr/bin/env bash
# Measures the library's sky against the ephemeris of the npm package
# astronomy-engine, pinned in tests/tools/sky/package-lock.json and installed with
# npm ci into the build tree (the first run needs the npm registry, later
# runs none), and prints median, 95th and 99th percentile and largest
# difference per quantity, with the worst case.
# Usage: tests/tools/sky_accuracy.sh [build-dir] [options of tests/tools/sky_accuracy.js]
#   --from-year 1900 --to-year 2100   phases and seasons
#   --days-from 2023 --days-to 2026   rise, set, noon, midnight, twilight
#   --latitude-step 5 --latitude-limit 65 --longitudes -150,-75.5,0,13.4,100,179.5
#   --instants 2000                   positions, illumination, the sky
#   --table FILE                      also write reference rows for tests/data
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
[ $# -gt 0 ] && shift
cmake --build "$build" --target lunisol_sky_values >/dev/null
modules="$build/tests/tools/sky"
if ! cmp -s "$here/sky/package-lock.json" "$modules/package-lock.json" ||
  [ ! -f "$modules/node_modules/astronomy-engine/package.json" ]; then
  mkdir -p "$modules"
  cp "$here/sky/package.json" "$here/sky/package-lock.json" "$modules/"
  (cd "$modules" && npm ci --ignore-scripts --no-audit --no-fund >/dev/null)
fi
NODE_PATH="$modules/node_modules" node "$here/sky_accuracy.js" --values "$build/tests/tools/lunisol_sky_values" "$@"
