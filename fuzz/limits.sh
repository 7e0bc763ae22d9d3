# The limits a fuzz program runs under, by target: sourced by fuzz/run.sh and tools/test-fuzz.sh, so
# that a kept input fails in CI as it failed while fuzzing.
# A fuzz program holds about 80 MB before its first input (AddressSanitizer's shadow and quarantine
# included). The resident memory of a target may reach a few times what its reader is allowed to
# hold: readers of small texts and records 1 GB; the script state (256 MB of script memory) and a
# sound (decoded within 128 MB, see below) 1 GB too; what loads images or plays a room more.
fuzz_limits() {
    local rss
    case "$1" in
        room_play) rss=3072 ;;
        campaign_images | editor_exports | slideshow | dialogue | room_file | room_state) rss=2048 ;;
        *) rss=1024 ;;
    esac
    # An input that takes longer than 20 s is a finding: the game would stand still as long.
    echo -timeout=20 -rss_limit_mb=$rss
    # A sound is decoded whole: an allocation far beyond its decoded size is a finding.
    [ "$1" = ogg ] && echo -malloc_limit_mb=128
    return 0
}
