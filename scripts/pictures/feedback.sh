#!/usr/bin/env bash
# Feeding that shows (docs/game-feeding.jsonl, recorded at 1280x720): she picks
# up the bread at the start, and some 25 seconds later, her rings no longer
# full, it is given to her: her morale and stamina rings swell and show the
# amounts while she looks up.
# picture: docs/game-feeding.png: the bread given to the mother, its amounts on her rings
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/pictures/game.bash
game feeding --dt 0.0166667 --replay docs/game-feeding.jsonl --frames 1540 --screenshot 1532:docs/game-feeding.png
