#!/usr/bin/env bash
# The speech-bubble pictures in docs/: the tinker's line over his head, his
# bubble held at the screen's edge while the mother walks on, and the mother's
# choice beside the child's question, in English and Danish, at 1280x720 and at
# a phone's landscape 2340x1080, from the real game headless in ./build.
set -euo pipefail
cd "$(dirname "$0")/../.."
ninja -C build e2e_tests >/dev/null
QUILLFEN_PICTURES="$PWD/docs" ./build/tests/e2e/e2e_tests --gtest_filter='BubblePictures.*' | grep '^picture:'
