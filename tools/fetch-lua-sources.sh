#!/usr/bin/env bash
# Fetches Debian's source packages of Lua 5.1 and luabind into DEST and unpacks them there.
# The system's apt state is left untouched: lists and caches live below DEST.
set -euo pipefail
dest="$1"
mkdir -p "$dest"
cd "$dest"
if [ -d lua5.1 ] && [ -d luabind ]; then exit 0; fi
apt_dir="$dest/apt"
mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    base="$(basename "$f")"
    case "$base" in
        *.sources) sed -E 's/^Types:.*/Types: deb-src/' "$f" > "$apt_dir/sources.list.d/$base" ;;
        *) sed -nE 's/^deb[[:space:]]/deb-src /p' "$f" > "$apt_dir/sources.list.d/${base%.list}.list" ;;
    esac
done
opts=(-o Dir::Etc::SourceList=/dev/null
      -o Dir::Etc::SourceParts="$apt_dir/sources.list.d"
      -o Dir::State::Lists="$apt_dir/lists"
      -o Dir::Cache="$apt_dir/cache"
      -o Debug::NoLocking=1)
if ! apt-get "${opts[@]}" update -qq >"$dest/apt-update.log" 2>&1; then
    echo "error: could not read Debian's source package lists (see $dest/apt-update.log)" >&2
    exit 1
fi
if ! apt-get "${opts[@]}" source --download-only lua5.1 luabind >"$dest/apt-source.log" 2>&1; then
    echo "error: could not download the source packages lua5.1 and luabind (see $dest/apt-source.log)" >&2
    exit 1
fi
rm -rf lua5.1 luabind
for dsc in lua5.1_*.dsc luabind_*.dsc; do
    name="${dsc%%_*}"
    dpkg-source --no-check -x "$dsc" "$name.tmp" >/dev/null
    mv "$name.tmp" "$name"
done
