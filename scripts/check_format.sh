#!/usr/bin/env bash
# Fails, naming the places, when a C++ file that git tracks differs from
# what clang-format makes of it with the project's .clang-format.
#   bash scripts/check_format.sh        (clang-format -i on the same files mends them)
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
