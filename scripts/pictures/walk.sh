#!/usr/bin/env bash
# One tap on the meadow (docs/game-walk.jsonl, recorded at 1280x720) and where
# it leads; and a walk left to drain until it ends.
# picture: docs/game-start.png: the start of the walk
# picture: docs/game-marker.png: the destination marker where the tap landed
# picture: docs/game-walk.png: the mother on her way, the child following
# picture: docs/game-npcs.png: the child following her mother past the villagers
# picture: docs/game-death.png: the death screen naming who died
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/pictures/game.bash
game walk --dt 0.0166667 --replay docs/game-walk.jsonl --frames 270 --screenshot 50:docs/game-start.png \
    --screenshot 100:docs/game-marker.png --screenshot 250:docs/game-walk.png --screenshot 260:docs/game-npcs.png
game death --dt 0.3 --frames 7000 --screenshot 6990:docs/game-death.png
