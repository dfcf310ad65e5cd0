#!/usr/bin/env bash
# Regenerates the pictures in docs/ from the current build (./build), headless,
# with recorded input: every scripts/pictures/<topic>.sh in turn (each names
# its pictures in "# picture: PATH: caption" lines), then writes the README's
# picture list from those lines, between its "<!-- pictures -->" markers.
#   scripts/pictures.sh            every topic, then the list
#   scripts/pictures.sh TOPIC...   only those topics (e.g. screens walk), then the list
#   scripts/pictures.sh --list     only the list, printed and written
# A picture in docs/ that no script names is reported at the end: it is made by
# hand or by a tool of its own, and the list says so.
set -euo pipefail
cd "$(dirname "$0")/.."

topics=()
list_only=false
for arg in "$@"; do
    case $arg in
        --list) list_only=true ;;
        *) topics+=("scripts/pictures/$arg.sh") ;;
    esac
done
[ ${#topics[@]} -gt 0 ] || topics=(scripts/pictures/*.sh)

if ! $list_only; then
    for script in "${topics[@]}"; do
        [ -f "$script" ] || { echo "no picture script $script" >&2; exit 2; }
        echo "== $script"
        started=$(date +%s)
        bash "$script"
        # every picture the script names must have been written by it just now
        { grep -h '^# picture: ' "$script" || true; } | sed 's/^# picture: \([^:]*\):.*/\1/' | while read -r picture; do
            if [ ! -f "$picture" ] || [ "$(stat -c %Y "$picture")" -lt "$started" ]; then
                echo "$script did not write $picture" >&2
                exit 1
            fi
            echo "   $picture"
        done
    done
fi

list=$(mktemp)
trap 'rm -f "$list"' EXIT
{
    for script in scripts/pictures/*.sh; do
        { grep -h '^# picture: ' "$script" || true; } |
            sed "s|^# picture: \([^:]*\): \(.*\)|- \`\1\`: \2 (\`$script\`)|"
    done
    named=$({ grep -h '^# picture: ' scripts/pictures/*.sh || true; } | sed 's/^# picture: \([^:]*\):.*/\1/' | sort)
    others=$(find docs -name '*.png' | sort | comm -23 - <(echo "$named"))
    if [ -n "$others" ]; then
        echo "- made by their own tools or tests, not by a picture script:"
        for p in $others; do echo "  \`$p\`"; done
    fi
} > "$list"
cat "$list"
python3 - "$list" <<'PY'
import sys
listing = open(sys.argv[1], encoding="utf-8").read()
path = "README.md"
text = open(path, encoding="utf-8").read()
begin, end = "<!-- pictures -->", "<!-- /pictures -->"
if begin not in text or end not in text:
    sys.exit("README.md has no " + begin + " ... " + end + " section for the list")
head, rest = text.split(begin, 1)
_, tail = rest.split(end, 1)
open(path, "w", encoding="utf-8").write(head + begin + "\n" + listing + end + tail)
PY
