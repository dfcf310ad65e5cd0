#!/usr/bin/env bash
# The 2D encounter pictures in docs/: the farmer's encounter fading in, a line
# being typed and a choice of three, in English and Danish, at 1280x720 and at
# a phone's landscape 2340x1080, from the real game headless in ./build. The
# English desktop walk is also kept as docs/encounter-farmer.jsonl, and its
# pictures are taken again by the program itself replaying that recording.
# picture: docs/encounter-fade-en-1280x720.png: the world fading for an encounter, English, desktop
# picture: docs/encounter-fade-en-2340x1080.png: the world fading for an encounter, English, phone in landscape
# picture: docs/encounter-fade-da-1280x720.png: the world fading for an encounter, Danish, desktop
# picture: docs/encounter-fade-da-2340x1080.png: the world fading for an encounter, Danish, phone in landscape
# picture: docs/encounter-typing-en-1280x720.png: a line being typed, English, desktop
# picture: docs/encounter-typing-en-2340x1080.png: a line being typed, English, phone in landscape
# picture: docs/encounter-typing-da-1280x720.png: a line being typed, Danish, desktop
# picture: docs/encounter-typing-da-2340x1080.png: a line being typed, Danish, phone in landscape
# picture: docs/encounter-choice-en-1280x720.png: a three-option choice, English, desktop
# picture: docs/encounter-choice-en-2340x1080.png: a three-option choice, English, phone in landscape
# picture: docs/encounter-choice-da-1280x720.png: a three-option choice, Danish, desktop
# picture: docs/encounter-choice-da-2340x1080.png: a three-option choice, Danish, phone in landscape
set -euo pipefail
cd "$(dirname "$0")/../.."
ninja -C build e2e_tests quillfen >/dev/null
out=$(QUILLFEN_PICTURES="$PWD/docs" ./build/tests/e2e/e2e_tests --gtest_filter='EncounterPictures.*')
echo "$out" | grep '^picture:'
read -r fade typing choice <<<"$(echo "$out" | sed -n 's/^recorded frames: //p')"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
./build/app/quillfen --content content --headless --data-dir "$data" --replay docs/encounter-farmer.jsonl \
    --screenshot "$fade:docs/encounter-fade-en-1280x720.png" \
    --screenshot "$typing:docs/encounter-typing-en-1280x720.png" \
    --screenshot "$choice:docs/encounter-choice-en-1280x720.png" >/dev/null
echo "replayed: docs/encounter-farmer.jsonl (frames $fade, $typing, $choice)"
