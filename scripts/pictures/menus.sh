#!/usr/bin/env bash
# The screens around the walk, as the player sees them, from ./build, headless:
# the headphones screen, the main menu in English and (after a tap on "Dansk")
# in Danish, a picture of the new-game sequence, and (from the e2e run of the
# journey's end and of low health) the trait picture and the walk at full and
# at low health.
# picture: docs/menus-headphones.png: the headphones screen
# picture: docs/menus-main-menu.png: the main menu
# picture: docs/menus-main-menu-danish.png: the main menu in Danish
# picture: docs/menus-new-game-step.png: a step of the new-game pictures
# picture: docs/menus-trait.png: the trait picture at the journey's end
# picture: docs/menus-game-full-health.png: the walk at full health
# picture: docs/menus-game-low-health.png: the walk at low health, the picture drained and darkened
set -euo pipefail
cd "$(dirname "$0")/../.."
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
run() { SDL_VIDEODRIVER=offscreen build/app/quillfen --content content --headless --dt 0.0166667 --data-dir "$data" "$@"; }

run --frames 60 --screenshot 50:docs/menus-headphones.png
run --scene MainMenu --frames 150 --screenshot 140:docs/menus-main-menu.png
# "Dansk" sits at (359, 68) of the 1280 x 720 picture (pixels from the bottom left)
cat > "$data/danish.jsonl" <<'TAPS'
{"frame": 30, "touches": [{"id": 0, "x": 359, "y": 68, "dx": 0, "dy": 0, "phase": "Began"}]}
{"frame": 31, "touches": [{"id": 0, "x": 359, "y": 68, "dx": 0, "dy": 0, "phase": "Ended"}]}
TAPS
run --scene MainMenu --frames 150 --replay "$data/danish.jsonl" --screenshot 140:docs/menus-main-menu-danish.png
run --scene NewGame --frames 700 --screenshot 690:docs/menus-new-game-step.png
SDL_VIDEODRIVER=offscreen build/tests/e2e/e2e_tests --gtest_filter='MenusPictures.*' > "$data/e2e.log"
for picture in menus-trait menus-game-full-health menus-game-low-health; do
    cp "${TMPDIR:-/tmp}/quillfen-menus-pictures/$picture.png" docs/
done
echo "menus: wrote docs/menus-*.png"
