#!/usr/bin/env bash
# Sets up, checks the code's format and the commit messages, then builds
# (warnings are errors) and runs the whole test suite twice: a normal build
# and one with AddressSanitizer and UndefinedBehaviorSanitizer (leaks fail
# too).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/check_format.sh
bash scripts/check_commits.sh
jobs=$(nproc)
run() {
    local dir=$1; shift
    bash scripts/build.sh "$dir" "$@" -- -j "$jobs"
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        ctest --test-dir "$dir" -j "$jobs" --output-on-failure --timeout 120
}
run build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMB_WERROR=ON
run build/sanitize -DCMAKE_BUILD_TYPE=Debug -DMB_SANITIZE=ON -DMB_WERROR=ON
