#!/usr/bin/env bash
# The 2D encounter pictures in docs/: the farmer's encounter fading in, a line
# being typed and a choice of three, in English and Danish, at 1280x720 and at
# a phone's landscape 2340x1080, from the real game headless in ./build. The
# English desktop walk is also kept as docs/encounter-farmer.jsonl, and its
# pictures are taken again by the program itself replaying that recording.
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
