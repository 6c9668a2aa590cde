#!/usr/bin/env bash
# Prints the instructions that one message send costs, counted exactly under
# callgrind: each kind's loop runs twice with different iteration counts,
# and the difference, divided by the difference in iterations, is the cost
# of one iteration (loop and call included). The reference column is the
# GNU Objective-C runtime (objc_msg_lookup, then the call), built here and
# counted in the same run.
#
#   bench/callgrind_sends.sh [BUILD_DIR]     (default: build/release)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
count="$build/bench/send_count"
[ -x "$count" ] || cmake --build "$build" --target send_count >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

reference=""
if gcc -O2 -o "$work/gnu_send_count" bench/gnu_send_count.c -lobjc 2>/dev/null; then
    reference="$work/gnu_send_count"
fi

few=1000
many=11000

# Instructions of the function `count_KIND` (inclusive) for one run.
instructions() {
    local program=$1 kind=$2 n=$3 out="$work/callgrind.out"
    valgrind --tool=callgrind --callgrind-out-file="$out" --toggle-collect="count_$kind" \
        "$program" "$kind" "$n" >/dev/null 2>&1
    callgrind_annotate "$out" 2>/dev/null | awk '/PROGRAM TOTALS/ { gsub(",", "", $1); print $1; exit }'
}

per_iteration() {
    local program=$1 kind=$2
    local a b
    a=$(instructions "$program" "$kind" "$few")
    b=$(instructions "$program" "$kind" "$many")
    echo $(((b - a) / (many - few)))
}

direct=$(per_iteration "$count" direct)
printf '%-28s %6s\n' "kind" "instructions per iteration"
printf '%-28s %6d\n' "direct call" "$direct"
printf '%-28s %6d\n' "virtual call" "$(per_iteration "$count" virtual)"
gnu=""
if [ -n "$reference" ]; then
    gnu=$(per_iteration "$reference" gnu)
    printf '%-28s %6d   (its direct call: %d)\n' "reference: GNU objc_msg_lookup + call" "$gnu" \
        "$(per_iteration "$reference" direct)"
fi
for kind in own inherited nil hooked hooked_inherited; do
    n=$(per_iteration "$count" "$kind")
    if [ -n "$gnu" ]; then
        printf '%-28s %6d   %.2f of the reference\n' "send: $kind" "$n" "$(awk -v a="$n" -v b="$gnu" 'BEGIN { print a / b }')"
    else
        printf '%-28s %6d\n' "send: $kind" "$n"
    fi
done
