#!/usr/bin/env bash
# Items on the way, the slot row with an item chosen for sharing, the description
# panel during a drag, and the note of a settings file that had to be set aside:
# taken by the end-to-end tests that play those moments (written to a scratch folder).
# picture: docs/game-items.png: items on the way
# picture: docs/game-slot-row.png: the slot row with an item chosen for sharing
# picture: docs/game-item-drag.png: the description panel during a drag
# picture: docs/game-settings-damaged.png: the note of a saved game that could not be read
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/pictures/game.bash
tests=build/tests/e2e/e2e_tests
[ -x "$tests" ] || { echo "no $tests: build first (ninja -C build e2e_tests)" >&2; exit 1; }
TMPDIR="$QF_SCRATCH" "$tests" --gtest_filter='ItemsPictures.*:StoreDamaged.*' > "$QF_SCRATCH/items.log" 2>&1 ||
    { cat "$QF_SCRATCH/items.log" >&2; exit 1; }
cp "$QF_SCRATCH"/quillfen-items-pictures/game-{items,slot-row,item-drag}.png docs/
cp "$QF_SCRATCH"/quillfen-store-damaged/game-settings-damaged.png docs/
