#!/usr/bin/env bash
# Installs whatever Debian packages from tools/packages.txt are missing. It prints the packages as they
# are set up and, when apt fails, what it said; apt's and dpkg's progress goes to a log that is shown only
# then.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
mapfile -t wanted < <(grep -v '^\s*#' "$here/packages.txt" | sed '/^\s*$/d')
missing=()
for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing from Debian, with what they need: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
failed() {
    echo "Installing failed: $1. What apt said last:" >&2
    grep -v '^(Reading database' "$log" | tail -n 40 >&2
    exit 1
}
$sudo apt-get update -qq >"$log" 2>&1 || failed "the package lists could not be read"
# Dpkg::Use-Pty=0 keeps dpkg from drawing its progress; each package set up is named on a line of its own.
if ! $sudo apt-get install -y -q --no-install-recommends -o Dpkg::Use-Pty=0 "${missing[@]}" 2>&1 |
    tee -a "$log" | sed -un 's/^Setting up \([^ ]*\) .*/  set up \1/p'; then
    failed "apt-get install ended with an error"
fi
echo "Installed."
