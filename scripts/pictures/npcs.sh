#!/usr/bin/env bash
# The console's "showtree Child" while the child catches up (docs/game-npc-tree.jsonl).
# picture: docs/game-npc-tree.png: the child's behaviour tree, running branch and all
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/pictures/game.bash
game npc-tree --dt 0.0166667 --frames 330 --replay docs/game-npc-tree.jsonl --screenshot 325:docs/game-npc-tree.png
