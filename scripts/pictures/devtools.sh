#!/usr/bin/env bash
# The developer tools as a developer sees them (--dev): the console's "help"
# over the statistics, and the statistics at their second level.
# picture: docs/devtools-console.png: the console listing every command of the game
# picture: docs/devtools-stats.png: the frame statistics at level 2 ("showstats")
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/pictures/game.bash
help=$(recording help <<'JSONL'
{"frame": 30, "down": ["F12"]}
{"frame": 31, "up": ["F12"], "text": "help"}
{"frame": 32, "down": ["Return"]}
{"frame": 33, "up": ["Return"]}
JSONL
)
game console --dev --dt 0.0166667 --frames 80 --replay "$help" --screenshot 75:docs/devtools-console.png
stats=$(recording stats <<'JSONL'
{"frame": 10, "down": ["F12"]}
{"frame": 11, "up": ["F12"], "text": "showstats"}
{"frame": 12, "down": ["Return"]}
{"frame": 13, "up": ["Return"]}
{"frame": 14, "down": ["F12"]}
{"frame": 15, "up": ["F12"]}
JSONL
)
game stats --dev --dt 0.0166667 --frames 160 --replay "$stats" --screenshot 150:docs/devtools-stats.png
