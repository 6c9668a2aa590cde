#!/usr/bin/env bash
# Prints the instructions that injecting the library into a starting system
# shell costs (the loader's run, the library's static initialisers
# included), counted exactly under callgrind, and the share of the label
# loader in it.
#
#   bench/callgrind_startup.sh [BUILD_DIR]     (default: build/release)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
program="$build/bench/startup_count"
[ -x "$program" ] || cmake --build "$build" --target startup_count >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
valgrind --tool=callgrind --callgrind-out-file="$work/out" --toggle-collect=count_injection "$program" >/dev/null 2>&1
callgrind_annotate --inclusive=yes "$work/out" >"$work/annotated"
total=$(awk '/PROGRAM TOTALS/ { gsub(",", "", $1); print $1; exit }' "$work/annotated")
labels=$(awk '/LoadLocalizedLabels/ { gsub(",", "", $1); print $1; exit }' "$work/annotated")
printf 'injection at start-up: %d instructions\n' "$total"
if [ -n "$labels" ]; then
    printf 'of which loading the labels: %d (%d %%)\n' "$labels" $((labels * 100 / total))
fi
