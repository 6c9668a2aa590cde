#!/usr/bin/env bash
# Sets up, builds what the phone needs (the three apps, the library, the
# settings bundle and the device; not the tests), and plays a scenario on
# the simulated phone. Arguments go to the device: --help lists them.
set -euo pipefail
cd "$(dirname "$0")/.."
say() { echo "device.sh: $*" >&2; }
say "checking the packages the build needs (scripts/setup.sh)"
bash scripts/setup.sh
say "configuring build/release"
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
say "building the phone: the shell, Clock and Settings apps, Morrowbell 2 Lite and the device (a few minutes the first time)"
log=build/release/device-build.log
set +o pipefail
cmake --build build/release -j "$(nproc)" --target mb_device 2>&1 | tee "$log" \
    | grep --line-buffered -E '^\[ *[0-9]+%\] Built target' >&2
status=${PIPESTATUS[0]}
set -o pipefail
if [ "$status" -ne 0 ]; then
    say "the build failed ($log holds all of it):"
    grep -E -A4 'error|Error' "$log" | head -60 >&2
    exit 1
fi
say "playing the phone"
echo >&2
exec build/release/sim/device "$@"
