#!/usr/bin/env bash
# Runs fuzz targets of the fuzz build, a few at a time, each for a fixed time.
# Usage: fuzz/run.sh [seconds per target] [target...]   (default: 300 seconds, every target)
# QP2_FUZZ_PARALLEL sets how many run at once (default 3). Each target keeps its corpus in
# build-fuzz/corpus/<target>/ and its log and failing inputs in build-fuzz/findings/<target>/.
set -uo pipefail
# Paths are absolute: a target may change its working folder.
cd "$(dirname "${BASH_SOURCE[0]}")/.."
root=$PWD
seconds=${1:-300}
shift || true
parallel=${QP2_FUZZ_PARALLEL:-3}
programs=$root/build-fuzz/fuzz
if [ $# -gt 0 ]; then
    targets=("$@")
else
    mapfile -t targets < <(ls "$programs" | sed -n 's/^fuzz_//p')
fi
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
source "$root/fuzz/limits.sh"

# Seeds from the sample game's data, by the kind of text a target reads.
seeds_of() {
    case "$1" in
        room_file | room_state) echo data/Rooms ;;
        room_play) echo data/Rooms fuzz/seeds/room_play ;;
        room_script) echo data/Scripts/Rooms ;;
        dialogue) echo data/Texts/Rooms ;;
        slideshow) echo data/Video data/Bonuses/MakingOf/Crabs data/Graphics/Credits ;;
        campaign_map) echo data/Rooms/_room_map.txt ;;
        ogg) echo build/game/Sounds ;;
        campaign_images) echo data/Rooms/_room_map.txt data/Custom/Campaigns/Kelp/map.txt ;;
        editor_exports) echo fuzz/seeds/editor_exports ;;
    esac
}

run_one() {
    local target=$1
    local corpus=$root/build-fuzz/corpus/$target findings=$root/build-fuzz/findings/$target
    mkdir -p "$corpus" "$findings"
    local seeds=()
    for seed in $(seeds_of "$target"); do
        seed=$root/$seed
        if [ -d "$seed" ]; then
            seeds+=("$seed")
        elif [ -f "$seed" ]; then
            cp "$seed" "$corpus/"
        fi
    done
    local options=($(fuzz_limits "$target"))
    [ -f "$root/fuzz/dictionaries/$target.dict" ] && options+=(-dict="$root/fuzz/dictionaries/$target.dict")
    # A call list longer than the seeds: libFuzzer would otherwise keep inputs to the seeds' length.
    [ "$target" = editor_exports ] && options+=(-max_len=2048)
    "$programs/fuzz_$target" -max_total_time="$seconds" "${options[@]}" \
        -artifact_prefix="$findings/" -print_final_stats=1 "$corpus" "${seeds[@]}" \
        >"$findings/log.txt" 2>&1
    echo "$target: exit $? ($(grep -c '^==.*ERROR\|^SUMMARY' "$findings/log.txt") error lines)"
}

running=0
for target in "${targets[@]}"; do
    run_one "$target" &
    running=$((running + 1))
    if [ "$running" -ge "$parallel" ]; then
        wait -n
        running=$((running - 1))
    fi
done
wait
