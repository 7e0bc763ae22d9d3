#!/usr/bin/env bash
# Builds the fuzz programs (clang, AddressSanitizer and UndefinedBehaviorSanitizer) and replays every
# kept input of fuzz/regressions/<target>/ through its target's program, which runs each file once.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
# Paths are absolute: a target may change its working folder.
root=$PWD
jobs="${QP2_JOBS:-$(nproc)}"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs" --target fuzz_programs
failed=0
for folder in "$root"/fuzz/regressions/*/; do
    target=$(basename "$folder")
    program=$root/build-fuzz/fuzz/fuzz_$target
    if [ ! -x "$program" ]; then
        echo "fuzz/regressions/$target: no fuzz program of that name"
        failed=1
        continue
    fi
    mapfile -t inputs < <(find "$folder" -maxdepth 1 -type f | sort)
    [ ${#inputs[@]} -eq 0 ] && continue
    # The limits of fuzz/run.sh, so that an input fails here as it failed there.
    options=(-timeout=20 -rss_limit_mb=3072)
    [ "$target" = ogg ] && options+=(-malloc_limit_mb=128)
    if "$program" "${options[@]}" "${inputs[@]}" >"$root/build-fuzz/replay_$target.txt" 2>&1; then
        echo "fuzz/regressions/$target: ${#inputs[@]} inputs replayed"
    else
        echo "fuzz/regressions/$target: failed (build-fuzz/replay_$target.txt):"
        tail -n 30 "$root/build-fuzz/replay_$target.txt"
        failed=1
    fi
done
exit "$failed"
