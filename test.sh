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
    # A configure that changes nothing must leave every object as it is.
    cmake --preset "$preset" >/dev/null
    second=$(cmake --build --preset "$preset" -j "$jobs")
    rebuilt=$(grep -E 'Building|Linking|Generating' <<<"$second" || true)
    if [ -n "$rebuilt" ]; then
        echo "A second configure of $preset rebuilt what had not changed:" >&2
        echo "$rebuilt" | head -20 >&2
        exit 1
    fi
    ctest --preset "$preset" -j "$jobs"
done
