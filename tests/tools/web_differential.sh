#!/usr/bin/env bash
# The calendar built natively against the same calendar built to WebAssembly
# and run under node: both answer the same pseudo-random cases (instants over
# 1623 to 3000, many within seconds of solar midnights, new moons, equinoxes
# and solstices; longitudes weighted toward the date line; polar latitudes
# among them), and the answers are compared: dates in both month modes, month
# lengths, the day's events and their times of day, the rises and sets to
# the second, the sky as the page shows it, and the raw doubles of some
# astronomy under them; and the shortest decimals that both builds write of
# the same doubles. Then the same cases through the public calls, natively
# and through the npm package under node (tests/web/package_differential.mjs):
# every date, event, crossing, month start, phase and season, and the sky to
# millionths.
# Usage: tests/tools/web_differential.sh [build-dir] [cases] [seed] [jobs]
# The build must have been configured with -DLUNISOL_WEB=ON and built; the
# test suite runs a short run of this script.
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
cases=${2:-100000}
seed=${3:-1}
jobs=${4:-$(nproc)}
native="$build/lunisol_web_differential"
wasm="$build/web/lunisol_web_differential.js"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

start=$SECONDS
"$native" cases "$cases" "$seed" >"$work/cases"
# Each build answers the cases in slices, one process per slice.
slice=$(( (cases + jobs - 1) / jobs ))
for (( first = 0; first < cases; first += slice )); do
  echo "$first"
done >"$work/slices"
xargs -P "$jobs" -I{} sh -c "'$native' answer '$work/cases' {} $slice >'$work/native.{}'" <"$work/slices"
xargs -P "$jobs" -I{} sh -c "node '$wasm' answer '$work/cases' {} $slice >'$work/wasm.{}'" <"$work/slices"
while read -r first; do cat "$work/native.$first"; done <"$work/slices" >"$work/native"
while read -r first; do cat "$work/wasm.$first"; done <"$work/slices" >"$work/wasm"
"$native" compare "$work/native" "$work/wasm"

# The shortest decimal of the same doubles in both builds, byte for byte:
# every class where the writer could go wrong, and 25 doubles of random bits
# a case.
"$native" decimals $((cases * 25)) "$seed" >"$work/native-decimals"
node "$wasm" decimals $((cases * 25)) "$seed" >"$work/wasm-decimals"
if cmp -s "$work/native-decimals" "$work/wasm-decimals"; then
  echo "$(wc -l <"$work/native-decimals") doubles, the same shortest decimal in both builds"
else
  echo "the builds write different shortest decimals (bits, native, WebAssembly):"
  paste -d' ' "$work/native-decimals" "$work/wasm-decimals" | awk '$2 != $4' | head -10
  exit 1
fi

package="$build/web/package"
here=$(cd "$(dirname "$0")/../.." && pwd)
xargs -P "$jobs" -I{} sh -c "'$native' api '$work/cases' {} $slice >'$work/native-api.{}'" <"$work/slices"
xargs -P "$jobs" -I{} sh -c "node '$here/tests/web/package_differential.mjs' '$package' '$work/cases' {} $slice >'$work/package-api.{}'" <"$work/slices"
while read -r first; do cat "$work/native-api.$first"; done <"$work/slices" >"$work/native-api"
while read -r first; do cat "$work/package-api.$first"; done <"$work/slices" >"$work/package-api"
echo "the public calls, native against the npm package under node:"
"$native" compare-api "$work/native-api" "$work/package-api"
echo "($((SECONDS - start)) s, $jobs jobs)"
