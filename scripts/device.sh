#!/usr/bin/env bash
# Sets up, builds what the phone needs (the three apps, the library, the
# settings bundle, the installed phone and the device; not the tests), and
# plays a scenario on the simulated phone. Arguments go to the device:
# --help lists them; paths among them are taken from the folder the script
# is run in. MB_BUILD_DIR names another build folder than build/release.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
build=${MB_BUILD_DIR:-$repo/build/release}
say() { echo "device.sh: $*" >&2; }
bash "$repo/scripts/setup.sh"
mkdir -p "$build"
say "building the phone in $build (a few minutes the first time)"
log=$build/device-build.log
set +o pipefail
# A folder set up already keeps its own build type (the tests play from theirs).
options=()
[ -f "$build/build.ninja" ] || options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
bash "$repo/scripts/build.sh" "$build" "${options[@]}" -- -j "$(nproc)" mb_device 2>&1 \
    | tee "$log" | { grep --line-buffered -E '^\[[0-9]+/[0-9]+\] (Linking|Packing|Laying)' >&2 || true; }
status=${PIPESTATUS[0]}
set -o pipefail
if [ "$status" -ne 0 ]; then
    say "the build failed ($log holds all of it):"
    grep -E -A4 'error|Error|FAILED' "$log" | head -60 >&2
    exit 1
fi
exec "$build/sim/device" "$@"
