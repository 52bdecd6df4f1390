#!/usr/bin/env bash
# lunigrid's JSON document of a month with the day's events and the sky,
# natively against WebAssembly: the same C++ loop (bench/document_speed_main.cpp)
# built both ways, then the page module's call through the npm package under
# node (bench/web_document_speed.mjs), and the ratio of each to native. Given
# more build folders, measures each in turn, in the same run.
# Usage: bench/web_document_speed.sh [count] [rounds] build-dir...
# Each build must have been configured with -DLUNISOL_WEB=ON and built.
set -euo pipefail
count=${1:-2000}
rounds=${2:-15}
shift 2 || true
[ $# -gt 0 ] || set -- build
here=$(cd "$(dirname "$0")/.." && pwd)
median() { sed -n 's/.*median \([0-9.]*\) us.*/\1/p'; }
for dir in "$@"; do
  build=$(cd "$dir" && pwd)
  echo "$build:"
  native=$("$build/lunisol_document_speed" "$count" "$rounds")
  wasm=$(node "$build/web/lunisol_document_speed.js" "$count" "$rounds")
  package=$(node "$here/bench/web_document_speed.mjs" "$build/web/package" "$count" "$rounds")
  echo "  native      $native"
  echo "  WebAssembly $wasm"
  echo "  package     $package"
  n=$(median <<<"$native")
  awk -v n="$n" -v w="$(median <<<"$wasm")" -v p="$(median <<<"$package")" \
    'BEGIN { printf "  WebAssembly %.2f times native, the package call %.2f times\n", w / n, p / n }'
done
