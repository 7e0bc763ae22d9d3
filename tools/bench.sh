#!/usr/bin/env bash
# Builds the release preset and runs every benchmark of bench/, one program after another.
# Usage: tools/bench.sh [extra Google Benchmark flags, e.g. --benchmark_filter=Blit]
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
./tools/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "${QP2_JOBS:-$(nproc)}"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
for program in build/bench/bench_*; do
    [ -x "$program" ] || continue
    echo "== $(basename "$program")"
    "$program" "$@"
done
