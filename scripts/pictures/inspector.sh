#!/usr/bin/env bash
# The live inspector as a designer opens it in play: F11, a few letters in the
# search box, taps on what to look at; then its fields. The program replays the
# keys, the typing and the taps headless and takes the picture:
#   docs/inspector-mother.png  the mother, picked by a tap on her in the view
#   docs/inspector-farmer.png  the farmer, found by the search
#   docs/inspector-tree.png    the farmer's behaviour tree among the shared values and assets
#   docs/inspector-sound.png   the sound section: the buses' meters and the engine's latest calls
# Runs from the repository root against ./build.
set -euo pipefail

program=build/app/quillfen
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# picture TEXT FILE X Y [X Y ...]: types TEXT in the search box, then taps each point in turn, in
# the recording's screen points (origin bottom-left) of the default 1280 x 720 view.
picture() {
  local text=$1 file=$2 frame=20
  shift 2
  {
    echo '{"frame": 1, "mouse": [640, 360], "dt": 0.0166667}'
    echo '{"frame": 5, "down": ["F11"], "any": true}'
    echo '{"frame": 6, "up": ["F11"]}'
    [ -n "$text" ] && echo "{\"frame\": 10, \"text\": \"$text\"}"
    while [ $# -ge 2 ]; do
      echo "{\"frame\": $frame, \"mouse\": [$1, $2], \"touches\": [{\"id\": 0, \"x\": $1, \"y\": $2, \"dx\": 0, \"dy\": 0, \"phase\": \"Began\"}]}"
      echo "{\"frame\": $((frame + 1)), \"touches\": [{\"id\": 0, \"x\": $1, \"y\": $2, \"dx\": 0, \"dy\": 0, \"phase\": \"Ended\"}]}"
      frame=$((frame + 10))
      shift 2
    done
    echo '{"frame": 90, "end": true}'
  } > "$tmp/take.jsonl"
  SDL_VIDEODRIVER=offscreen QUILLFEN_DATA_DIR="$tmp/data" "$program" --headless --scene Game --frames 90 \
    --dt 0.0166667 --replay "$tmp/take.jsonl" --screenshot "89:$file" 2> /dev/null
}

picture "" docs/inspector-mother.png 640 335
picture Farmer docs/inspector-farmer.png 900 535
# The assets' header, then the tree file itself (the last of its paths, its nodes first).
picture ai/Farmer.tree docs/inspector-tree.png 900 353 900 223
picture "" docs/inspector-sound.png 900 644
echo "wrote docs/inspector-mother.png docs/inspector-farmer.png docs/inspector-tree.png docs/inspector-sound.png"
