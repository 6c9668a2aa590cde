#!/usr/bin/env bash
# Times the device on a built tree, as a user meets it: the play of the
# default scenario (build/release/sim/device), and the whole of
# scripts/device.sh (the set-up check, the build tool's check that nothing
# is to be built, the play). Prints, for each, the medians over a number of
# runs of the wall-clock time and of the CPU time (user and system, with
# every process it started), which other work on the machine changes less.
#
#   bench/device_play.sh [RUNS] [BUILD_DIR]     (default: 11 runs, build/release)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-11}
build=$(realpath -m "${2:-build/release}")
bash scripts/build.sh "$build" -- mb_device >/dev/null

# "wall cpu" in seconds, for one run of a command.
timed() {
    local TIMEFORMAT='%R %U %S'
    { time "$@" >/dev/null 2>&1; } 2>&1 | awk '{ printf "%s %.3f\n", $1, $2 + $3 }'
}
# The median of a column of numbers.
median() {
    sort -n | awk '{ value[NR] = $1 } END { printf "%.2f", value[int((NR + 1) / 2)] }'
}
# The medians of the two columns.
medians() {
    local rows
    rows=$(cat)
    echo "$(cut -d' ' -f1 <<<"$rows" | median) s wall, $(cut -d' ' -f2 <<<"$rows" | median) s CPU"
}

play=$(for _ in $(seq "$runs"); do timed "$build/sim/device"; done | medians)
script=$(for _ in $(seq "$runs"); do timed env MB_BUILD_DIR="$build" bash scripts/device.sh; done | medians)
echo "the play of alarm-road:              $play (medians of $runs)"
echo "bash scripts/device.sh, built tree:  $script (medians of $runs)"
