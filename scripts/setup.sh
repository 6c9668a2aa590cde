#!/usr/bin/env bash
# Installs what the build and the tests need on a fresh Debian machine, and
# the further Debian packages named as arguments.
set -euo pipefail
packages=(cmake ninja-build make g++ pkg-config libplist-dev libgtest-dev libgmock-dev libbenchmark-dev clang-format "$@")
# One query for all of them: this runs before every build.
installed=$'\n'$(dpkg-query -W -f='${Package} ${Status}\n' "${packages[@]}" 2>/dev/null || true)$'\n'
missing=()
for p in "${packages[@]}"; do
  [[ $installed == *$'\n'"$p install ok installed"$'\n'* ]] || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${missing[@]}"
fi
