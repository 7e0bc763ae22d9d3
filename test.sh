#!/usr/bin/env bash
# Installs what is missing, builds and runs every test. Usage: ./test.sh [preset ...] (default: release)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
./tools/install-deps.sh
presets=("$@")
[ ${#presets[@]} -eq 0 ] && presets=(release)
jobs="${QP2_JOBS:-$(nproc)}"
for preset in "${presets[@]}"; do
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j "$jobs"
    ctest --preset "$preset" -j "$jobs"
done
