#!/usr/bin/env bash
# Builds in a build folder with Ninja, setting the folder up first when it
# has no build yet or an option changes (otherwise Ninja sets it up again
# itself when a CMakeLists.txt changes):
#   bash scripts/build.sh FOLDER [cmake option...] [-- ninja argument...]
# A folder that was set up for another build tool is made again for Ninja,
# from nothing, once.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
folder=$1
shift
options=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
    options+=("$1")
    shift
done
[ $# -gt 0 ] && shift
if [ -f "$folder/CMakeCache.txt" ] && ! grep -qx 'CMAKE_GENERATOR:INTERNAL=Ninja' "$folder/CMakeCache.txt"; then
    echo "build.sh: $folder was set up for another build tool; setting it up again for Ninja" >&2
    rm -rf "$folder"
fi
# Set up (again) when there is no build yet or an option asks for a value
# that the folder's cache does not hold.
cached() {
    sed -n "s/^$1:[A-Z]*=//p" "$folder/CMakeCache.txt" 2>/dev/null
}
configure=0
[ -f "$folder/build.ninja" ] || configure=1
for option in "${options[@]}"; do
    if [[ $option =~ ^-D([A-Za-z0-9_]+)(:[A-Z]+)?=(.*)$ ]] && [ "$(cached "${BASH_REMATCH[1]}")" != "${BASH_REMATCH[3]}" ]; then
        configure=1
    fi
done
if [ "$configure" = 1 ]; then
    cmake -S "$repo" -B "$folder" -G Ninja "${options[@]}" >/dev/null
fi
exec ninja -C "$folder" "$@"
