#!/usr/bin/env bash
# Prints the instructions of each settings-store operation and of its
# libplist baseline (store_subjects.h) at 10, 100 and 1,000 alarms, counted
# exactly under callgrind in one run of each, and their ratio.
#
#   bench/callgrind_store.sh [BUILD_DIR]     (default: build/release)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
count="$build/bench/store_count"
[ -x "$count" ] || cmake --build "$build" --target store_count >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
iterations=5

# Inclusive instructions of a function, from an annotated profile.
inclusive() {
    awk -v name="$2" '$0 ~ name { gsub(",", "", $1); print $1; exit }' "$1"
}

printf '%-20s %8s %14s %14s %7s\n' operation alarms instructions baseline ratio
for operation in GetAlarm GetPref ReloadPrefs LoadRingingRecord SetAlarm RemoveAlarm SetPref; do
    for alarms in 10 100 1000; do
        valgrind --tool=callgrind --callgrind-out-file="$work/out" "$count" "$operation" "$alarms" "$iterations" \
            >/dev/null 2>&1
        callgrind_annotate --inclusive=yes "$work/out" >"$work/annotated" 2>/dev/null
        mine=$(inclusive "$work/annotated" ":count_operation")
        theirs=$(inclusive "$work/annotated" ":count_baseline")
        printf '%-20s %8d %14d %14d %7.2f\n' "$operation" "$alarms" $((mine / iterations)) $((theirs / iterations)) \
            "$(awk -v a="$mine" -v b="$theirs" 'BEGIN { print a / b }')"
    done
done
