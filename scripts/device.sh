#!/usr/bin/env bash
# Sets up, builds, and plays the simulated phone's scenario.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/release -j "$(nproc)"
if [ -x build/release/sim/device ]; then
    exec build/release/sim/device "$@"
fi
echo "Built the platform libraries in build/release; the simulated device is not built yet."
