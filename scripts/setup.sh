#!/usr/bin/env bash
# Installs the Debian packages listed in scripts/packages.txt that are not installed yet (with
# TINDREL_WEB=1 also those of scripts/packages-web.txt, for the browser build).
# Silent and quick when everything is present, so every command can run it first.
set -euo pipefail

# For systems without apt-get whose packages were installed by hand.
[[ "${TINDREL_SKIP_SETUP:-0}" == 1 ]] && exit 0

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
lists=("$here/packages.txt")
# The browser build's tools (emscripten, Chromium) are large: only when asked for.
[[ "${TINDREL_WEB:-0}" == 1 ]] && lists+=("$here/packages-web.txt")
mapfile -t wanted < <(sed -e 's/#.*//' -e 's/[[:space:]]//g' -e '/^$/d' "${lists[@]}")

fail() {
    echo "setup: $*" >&2
    exit 1
}

if ! command -v dpkg-query >/dev/null 2>&1 || ! command -v apt-get >/dev/null 2>&1; then
    fail "apt-get not found. This script installs Debian packages (Debian 12 or alike).
On another system install these by hand, then run with TINDREL_SKIP_SETUP=1:
  ${wanted[*]}"
fi

# dpkg-query names only the packages it knows; anything not reported installed is missing.
mapfile -t installed < <(dpkg-query -W -f='${db:Status-Status} ${Package}\n' "${wanted[@]}" 2>/dev/null |
    awk '$1 == "installed" { print $2 }')
missing=()
for pkg in "${wanted[@]}"; do
    found=0
    for have in "${installed[@]}"; do
        if [[ "$have" == "$pkg" ]]; then
            found=1
            break
        fi
    done
    ((found)) || missing+=("$pkg")
done
((${#missing[@]} == 0)) && exit 0

as_root=()
if ((EUID != 0)); then
    command -v sudo >/dev/null 2>&1 ||
        fail "not root and sudo not found; as root run: apt-get install ${missing[*]}"
    echo "setup: using sudo to install packages"
    as_root=(sudo)
fi

log="$(mktemp -t tindrel-setup.XXXXXX)"
trap 'rm -f "$log"' EXIT
apt() {
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -q -y -o DPkg::Lock::Timeout=300 "$@" >>"$log" 2>&1
}
apt_failed() {
    tail -n 30 "$log" >&2
    fail "apt-get $1 failed (output above)"
}

# Package lists are needed only when one of the missing packages has no candidate to install.
needs_update() {
    local pkg
    for pkg in "${missing[@]}"; do
        apt-cache policy "$pkg" 2>/dev/null | grep -q 'Candidate: [^(]' || return 0
    done
    return 1
}

echo "setup: installing ${missing[*]}"
updated=0
if needs_update; then
    apt update || apt_failed update
    updated=1
fi
if ! apt install --no-install-recommends "${missing[@]}"; then
    # Stale lists point at versions the mirror no longer has: refresh once and retry.
    ((updated)) && apt_failed install
    apt update || apt_failed update
    apt install --no-install-recommends "${missing[@]}" || apt_failed install
fi
echo "setup: done"
