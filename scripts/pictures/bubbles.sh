#!/usr/bin/env bash
# The speech-bubble pictures in docs/: the tinker's line over his head, his
# bubble held at the screen's edge while the mother walks on, and the mother's
# choice beside the child's question, in English and Danish, at 1280x720 and at
# a phone's landscape 2340x1080, from the real game headless in ./build.
# picture: docs/bubbles-talk-en-1280x720.png: a bubble conversation, English, desktop
# picture: docs/bubbles-talk-en-2340x1080.png: a bubble conversation, English, phone in landscape
# picture: docs/bubbles-talk-da-1280x720.png: a bubble conversation, Danish, desktop
# picture: docs/bubbles-talk-da-2340x1080.png: a bubble conversation, Danish, phone in landscape
# picture: docs/bubbles-edge-en-1280x720.png: a bubble kept on screen at the edge, English, desktop
# picture: docs/bubbles-edge-en-2340x1080.png: a bubble kept on screen at the edge, English, phone in landscape
# picture: docs/bubbles-edge-da-1280x720.png: a bubble kept on screen at the edge, Danish, desktop
# picture: docs/bubbles-edge-da-2340x1080.png: a bubble kept on screen at the edge, Danish, phone in landscape
# picture: docs/bubbles-choice-en-1280x720.png: the mother's choice bubble, English, desktop
# picture: docs/bubbles-choice-en-2340x1080.png: the mother's choice bubble, English, phone in landscape
# picture: docs/bubbles-choice-da-1280x720.png: the mother's choice bubble, Danish, desktop
# picture: docs/bubbles-choice-da-2340x1080.png: the mother's choice bubble, Danish, phone in landscape
set -euo pipefail
cd "$(dirname "$0")/../.."
ninja -C build e2e_tests >/dev/null
QUILLFEN_PICTURES="$PWD/docs" ./build/tests/e2e/e2e_tests --gtest_filter='BubblePictures.*' | grep '^picture:'
