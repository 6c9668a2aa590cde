#!/usr/bin/env bash
# Builds the fuzz targets with clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer, and fuzzes each for a number of runs:
#   bash scripts/fuzz.sh [runs per target, default 1000000] [target...]
# Targets: property_list string_table filter_plist settings_file. Inputs
# found along the way collect in build/fuzz/corpus/<target>; an input that
# fails is saved in fuzz/corpus/<target>/, where it stays, with its fix, as
# a test of every build.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-1000000}
[ $# -gt 0 ] && shift
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(property_list string_table filter_plist settings_file)

bash scripts/setup.sh clang libclang-rt-14-dev

CC=clang CXX=clang++ cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMB_SANITIZE=ON -DMB_FUZZ=ON >/dev/null
cmake --build build/fuzz -j "$(nproc)" --target "${targets[@]/%/_fuzzer}"

# The settings file target writes a file per run: keep its device roots in
# memory where the machine allows.
[ -d /dev/shm ] && export TMPDIR=/dev/shm
for target in "${targets[@]}"; do
    mkdir -p "build/fuzz/corpus/$target"
    echo "== $target: $runs runs"
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        "build/fuzz/fuzz/${target}_fuzzer" -runs="$runs" -max_len=65536 -timeout=10 \
        -artifact_prefix="fuzz/corpus/$target/" "build/fuzz/corpus/$target" "fuzz/corpus/$target"
done
