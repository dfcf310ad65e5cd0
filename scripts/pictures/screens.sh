#!/usr/bin/env bash
# The game's first seconds on three screens: a phone held upright, a 16:9
# laptop and a 21:9 desktop, the HUD laid out for each.
# picture: docs/game-720x1280.png: the walk on a phone held upright (720x1280)
# picture: docs/game-1280x720.png: the same moment on a 16:9 screen (1280x720)
# picture: docs/game-2560x1080.png: and on a wide desktop (2560x1080)
# picture: docs/game-death-720x1280.png: the death screen over the whole HUD, upright
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/pictures/game.bash
for size in 720x1280 1280x720 2560x1080; do
    game "screen-$size" --window "$size" --dt 0.0166667 --frames 120 --screenshot "118:docs/game-$size.png"
done
game death-upright --window 720x1280 --dt 0.3 --frames 7000 --screenshot 6990:docs/game-death-720x1280.png
