#!/usr/bin/env bash
# The family's walk and the game's sound as a player meets them, from the real
# build, headless: the walk strip (the mother walking to a tap, the child
# following her) and the spectrogram of a minute of walking round the meadow
# (the program replaying six taps, its sound written with --audio-out).
# Runs from the repository root against ./build; needs python3 and sox.
# picture: docs/game-walk-strip.png: the mother and the child walking, a strip of frames
# picture: docs/game-sound.png: the spectrogram of a minute of the walk
set -euo pipefail

program=build/app/quillfen
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

python3 tools/characterpictures/walk_strip.py "$program" docs/game-walk-strip.png

# Six taps ten seconds apart, the screen points of the default 1280 x 720 view.
taps=("389 336" "192 145" "820 95" "774 311" "488 369" "640 238")
for k in "${!taps[@]}"; do
  read -r x y <<< "${taps[$k]}"
  for d in 0 1 2; do
    phase=$([ "$d" = 0 ] && echo Began || ([ "$d" = 1 ] && echo Stationary || echo Ended))
    echo "{\"frame\": $((10 + 600 * k + d)), \"touches\": [{\"id\": 0, \"x\": $x, \"y\": $y, \"dx\": 0, \"dy\": 0, \"phase\": \"$phase\"}]}"
  done
done > "$tmp/walk.jsonl"
SDL_VIDEODRIVER=offscreen QUILLFEN_DATA_DIR="$tmp/data" "$program" --headless --scene Game --frames 3600 \
  --dt 0.0166667 --replay "$tmp/walk.jsonl" --audio-out "$tmp/minute.wav"
sox "$tmp/minute.wav" -n spectrogram -x 1200 -y 400 -z 90 -t "A minute of the walk: countryside, score and steps" \
  -o docs/game-sound.png
echo "wrote docs/game-walk-strip.png docs/game-sound.png"
