#!/usr/bin/env bash
# The live inspector as a designer opens it in play: F11, a few letters in the
# search box, a tap on the match; then the object's components and fields.
# The program replays the keys, the typing and the tap headless and takes the
# picture: the mother picked by a tap on her in the view
# (docs/inspector-mother.png), the farmer found by the search
# (docs/inspector-farmer.png), and the sound section opened by a tap on its
# header: the buses' meters and the sound engine's latest calls
# (docs/inspector-sound.png).
# Runs from the repository root against ./build.
set -euo pipefail

program=build/app/quillfen
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# $1: what to type in the search box; $2: the picture; $3, $4: where to tap, in the recording's
# screen points (origin bottom-left) of the default 1280 x 720 view (the first match's row is at 900, 589).
picture() {
  cat > "$tmp/take.jsonl" <<JSON
{"frame": 1, "mouse": [640, 360], "dt": 0.0166667}
{"frame": 5, "down": ["F11"], "any": true}
{"frame": 6, "up": ["F11"]}
{"frame": 10, "text": "$1"}
{"frame": 20, "mouse": [$3, $4], "touches": [{"id": 0, "x": $3, "y": $4, "dx": 0, "dy": 0, "phase": "Began"}]}
{"frame": 21, "touches": [{"id": 0, "x": $3, "y": $4, "dx": 0, "dy": 0, "phase": "Ended"}]}
{"frame": 90, "end": true}
JSON
  SDL_VIDEODRIVER=offscreen QUILLFEN_DATA_DIR="$tmp/data" "$program" --headless --scene Game --frames 90 \
    --dt 0.0166667 --replay "$tmp/take.jsonl" --screenshot "89:$2" 2> /dev/null
}

picture "" docs/inspector-mother.png 640 335
picture Farmer docs/inspector-farmer.png 900 535
# An empty search, then the tap on the "Sound" header.
picture "" docs/inspector-sound.png 900 644
echo "wrote docs/inspector-mother.png docs/inspector-farmer.png docs/inspector-sound.png"
