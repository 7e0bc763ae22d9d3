#!/usr/bin/env bash
# Builds the application tests under ThreadSanitizer and runs those that start threads (the sound
# system's streaming thread).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
jobs="${QP2_JOBS:-$(nproc)}"
cmake --preset tsan >/dev/null
cmake --build --preset tsan -j "$jobs" --target test_app
ctest --preset tsan -j "$jobs" -R '^(Sound|Movie)'
