#!/usr/bin/env bash
# Bit for bit, the series and the sunrise search of two source trees, each
# with its release build (the static library liblunisol.a in BUILD/lib):
# tests/tools/series_bits_main.cpp is compiled against each tree's headers and
# library with the project's flags (by $CXX, g++ unless set), and the two
# outputs must be the same.
# Usage: tests/tools/series_bits.sh OLD_TREE NEW_TREE [old-build-name] [new-build-name]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
old=$1
new=$2
old_name=${3:-build}
new_name=${4:-$old_name}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for side in old new; do
  tree=${!side}
  name_of=${side}_name
  name=${!name_of}
  ${CXX:-g++} -std=c++20 -O2 -ffp-contract=off -I"$tree/include" -I"$tree/$name/include" -I"$tree/calendar/include" \
    -I"$tree/src" "$here/series_bits_main.cpp" "$tree/$name/lib/liblunisol.a" -o "$work/$side"
  "$work/$side" >"$work/$side.txt"
done
lines=$(wc -l <"$work/new.txt")
if cmp -s "$work/old.txt" "$work/new.txt"; then
  echo "$lines values, all the same bits"
else
  echo "$lines values, $(diff "$work/old.txt" "$work/new.txt" | grep -c '^>') lines differ; first:"
  diff "$work/old.txt" "$work/new.txt" | head -4
  exit 1
fi
