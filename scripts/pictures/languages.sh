#!/usr/bin/env bash
# The game in English and, after "language da" and the first walk, in Danish.
# picture: docs/game-english.png: the start in English
# picture: docs/game-danish.png: after "language da" and the first walk
# picture: docs/game-death-danish.png: the death screen in Danish
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/pictures/game.bash
game english --dt 0.0166667 --frames 60 --screenshot 50:docs/game-english.png
game danish --dt 0.0166667 --frames 200 --replay docs/game-danish.jsonl --screenshot 190:docs/game-danish.png
game death-danish --dt 0.3 --frames 7000 --replay docs/game-danish.jsonl --screenshot 6990:docs/game-death-danish.png
