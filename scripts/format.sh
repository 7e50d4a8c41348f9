#!/usr/bin/env bash
# scripts/format.sh [--check]: formats every C++ file of the repository (tracked or new) with the
# root .clang-format; --check changes nothing and fails if a file would change.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

files=()
while IFS= read -r f; do
    [[ -f "$f" ]] && files+=("$f") # skips files deleted but not yet committed
done < <(git ls-files --cached --others --exclude-standard -- '*.h' '*.hpp' '*.cpp' | sort -u)
((${#files[@]})) || exit 0
case "${1:-}" in
    "") clang-format -i "${files[@]}" ;;
    --check) clang-format --dry-run -Werror "${files[@]}" ;;
    *)
        echo "usage: scripts/format.sh [--check]" >&2
        exit 2
        ;;
esac
