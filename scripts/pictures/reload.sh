#!/usr/bin/env bash
# A change with a mistake saved while the game runs with --watch, as the
# designer sees it: the game goes on with the previous version and tells the
# file, the field and what is wrong at the top of the screen. The program runs
# headless over a copy of the content; the copy's asset is broken by rename,
# as editors save, once the program says it is watching.
# Runs from the repository root against ./build.
set -euo pipefail

program=build/app/quillfen
tmp=$(mktemp -d)
cleanup() {
    [ -n "${game:-}" ] && kill "$game" 2>/dev/null || true
    rm -rf "$tmp"
}
trap cleanup EXIT

cp -r content "$tmp/content"
rm -f docs/reload-error.png
# Paced at 60 frames a second (no --frames), so the save lands while it plays.
SDL_VIDEODRIVER=offscreen QUILLFEN_DATA_DIR="$tmp/data" "$program" --headless --watch --content "$tmp/content" \
  --scene Game --screenshot 150:docs/reload-error.png 2> "$tmp/log" &
game=$!
for _ in $(seq 600); do grep -q -- "--watch: watching" "$tmp/log" && break; sleep 0.1; done
asset="$tmp/content/assets/game/PlayerMoral.asset"
echo '{"type": "Quillfen.Data.FloatVariable", "fields": {"InitialValue": "full"}}' > "$asset.tmp"
mv "$asset.tmp" "$asset"
for _ in $(seq 1200); do [ -s docs/reload-error.png ] && break; sleep 0.1; done
sleep 0.5
grep -- "PlayerMoral" "$tmp/log" || true
echo "wrote docs/reload-error.png"
