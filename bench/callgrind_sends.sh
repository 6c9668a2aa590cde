#!/usr/bin/env bash
# Prints the instructions that one message send costs, counted exactly under
# callgrind: each kind's loop runs twice with different iteration counts,
# and the difference, divided by the difference in iterations, is the cost
# of one iteration (loop and call included). The reference column is the
# GNU Objective-C runtime (objc_msg_lookup, then the call) running the same
# loop, built here and counted in the same run; the hooked sends' reference
# is the plain send in the best case, and in the class of 30 methods a hook
# that looks up the superclass's implementation at each call.
#
#   bench/callgrind_sends.sh [BUILD_DIR]     (default: build/release)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
count="$build/bench/send_count"
[ -x "$count" ] || cmake --build "$build" --target send_count >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

reference_program=""
if gcc -O2 -o "$work/gnu_send_count" bench/gnu_send_count.c -lobjc 2>/dev/null; then
    reference_program="$work/gnu_send_count"
fi

# Both multiples of the number of sends that a loop takes in turn (30 and 8).
few=1200
many=13200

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

# A row: what is sent, our count, and the reference's count for the same
# loop (the GNU runtime's kind named last) with the ratio of the two.
row() {
    local label=$1 kind=$2 reference_kind=${3:-}
    local n reference
    n=$(per_iteration "$count" "$kind")
    if [ -n "$reference_program" ] && [ -n "$reference_kind" ]; then
        reference=$(per_iteration "$reference_program" "$reference_kind")
        printf '%-48s %6d %10d %7.2f\n' "$label" "$n" "$reference" "$(awk -v a="$n" -v b="$reference" 'BEGIN { print a / b }')"
    else
        printf '%-48s %6d\n' "$label" "$n"
    fi
}

printf 'instructions per iteration of a send loop (loop and call included)\n'
printf '%-48s %6s %10s %7s\n' "send" "ours" "reference" "ratio"
row "plain call" direct direct
row "virtual call" virtual
echo "best case: one receiver and selector, kept in registers"
row "  to a method of the receiver's class" own gnu
row "  the same, selector from a \"name\"_sel literal" literal gnu
row "  to an inherited method" inherited gnu
row "  to nil" nil
row "  to a hooked method (the hook calls it)" hooked gnu
row "  to a hooked method the class only inherited" hooked_inherited gnu
echo "a class of 30 methods, receiver and selector read at each send"
row "  to a method of the receiver's class" wide_own wide_own
row "  to an inherited method" wide_inherited wide_inherited
row "  to a hooked method the class only inherited" wide_hooked_inherited wide_hooked_inherited
