#!/usr/bin/env bash
# scripts/package.sh [--build-dir DIR] [--install]: builds the Release configuration, makes the Debian
# package with CPack and checks it: lists its files, unpacks it into a temporary folder and runs the game
# from there headless. --install also installs it with dpkg (as root or through sudo), runs the installed
# `tindrel` and removes the package again. Prints the path of the .deb last.
set -euo pipefail
# shellcheck source=scripts/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

build="$TINDREL_RELEASE_DIR"
install=0
while (($#)); do
    case "$1" in
        --build-dir)
            build="$(realpath -m "${2:?--build-dir needs a folder}")"
            shift
            ;;
        --install) install=1 ;;
        -h | --help)
            sed -n '2,5p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//'
            exit 0
            ;;
        *)
            echo "package: unknown option '$1' (try --help)" >&2
            exit 2
            ;;
    esac
    shift
done

fail() {
    echo "package: $*" >&2
    exit 1
}

{
    tindrel_setup
    tindrel_configure "$build" "${TINDREL_RELEASE_ARGS[@]}"
    tindrel_build "$build"
} >&2

(cd "$build" && cpack -G DEB) >&2 || fail "cpack failed"
deb="$(ls -t "$build"/tindrel_*.deb | head -n 1)"
[[ -f "$deb" ]] || fail "no .deb in $build"

work="$(mktemp -d -t tindrel-deb.XXXXXX)"
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
unset TINDREL_ASSETS

echo "== $(basename "$deb")" >&2
dpkg-deb -f "$deb" Package Version Depends >&2
dpkg-deb -c "$deb" >"$work/contents"
for file in ./usr/bin/tindrel ./usr/share/tindrel/assets/CharacterRoster.json \
    ./usr/share/applications/tindrel.desktop ./usr/share/icons/hicolor/256x256/apps/tindrel.png; do
    grep -q " $file\$" "$work/contents" || fail "$file is not in the package"
done
echo "package: $(grep -c . "$work/contents") entries, the game, its assets, desktop entry and icon" >&2

# Unpacked anywhere, the game finds the assets that came with it.
dpkg -x "$deb" "$work/root"
(cd "$work" && "$work/root/usr/bin/tindrel" --headless --frames 10 --data-dir "$work/data") >&2 ||
    fail "the unpacked game did not run"
echo "package: the unpacked game runs headless" >&2

if ((install)); then
    as_root=()
    ((EUID == 0)) || as_root=(sudo)
    "${as_root[@]}" dpkg -i "$deb" >&2 || fail "dpkg -i failed (missing dependencies? apt-get -f install)"
    (cd "$work" && tindrel --headless --frames 10 --data-dir "$work/installed-data") >&2 ||
        fail "the installed game did not run"
    echo "package: the installed game runs headless; removing it again" >&2
    "${as_root[@]}" dpkg -r tindrel >&2
fi
echo "$deb"
