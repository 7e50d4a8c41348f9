#!/usr/bin/env bash
# scripts/check-install.sh BUILD_DIR: installs the build under a temporary prefix, moves the prefix, and
# checks that the game runs from another folder on the installed assets (and only on those).
set -euo pipefail

build="$(cd "${1:?usage: check-install.sh BUILD_DIR}" && pwd)"
work="$(mktemp -d -t tindrel-install.XXXXXX)"
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
unset TINDREL_ASSETS

fail() {
    echo "check-install: $*" >&2
    exit 1
}

cmake --install "$build" --prefix "$work/first" >"$work/install.log" || {
    cat "$work/install.log" >&2
    fail "cmake --install failed"
}
# A relocated prefix: the game must find its assets beside itself, not where it was configured to go.
mv "$work/first" "$work/prefix"
prefix="$work/prefix"
for file in bin/tindrel share/tindrel/assets/CharacterRoster.json share/applications/tindrel.desktop \
    share/icons/hicolor/256x256/apps/tindrel.png; do
    [[ -s "$prefix/$file" ]] || fail "$file is not installed"
done
if command -v desktop-file-validate >/dev/null 2>&1; then
    desktop-file-validate "$prefix/share/applications/tindrel.desktop" || fail "the desktop entry is not valid"
fi

mkdir -p "$work/elsewhere"
cd "$work/elsewhere"
run() {
    "$prefix/bin/tindrel" --headless --frames 5 --seed 1 --data-dir "$work/data" --report "$work/report.json" "$@"
}
run >"$work/run.log" 2>&1 || {
    cat "$work/run.log" >&2
    fail "the installed game did not run"
}
grep -q '"frames": 5' "$work/report.json" || fail "the installed game did not play 5 frames"

# With the installed roster gone the game must say so: proof it reads the installed assets, not the
# source tree's. The environment variable still overrides.
mv "$prefix/share/tindrel/assets/CharacterRoster.json" "$work/CharacterRoster.json"
if run >"$work/broken.log" 2>&1; then fail "the game ran without its installed roster"; fi
grep -q "CharacterRoster.json" "$work/broken.log" || {
    cat "$work/broken.log" >&2
    fail "the missing roster was not named"
}
mkdir -p "$work/override"
cp -r "$prefix/share/tindrel/assets/." "$work/override/"
mv "$work/CharacterRoster.json" "$work/override/"
TINDREL_ASSETS="$work/override" run >"$work/override.log" 2>&1 || {
    cat "$work/override.log" >&2
    fail "TINDREL_ASSETS did not override the installed assets"
}
echo "check-install: installed game runs from a moved prefix on its own assets"
