#!/usr/bin/env bash
# The 2D encounter pictures in docs/: the farmer's encounter fading in, a line
# being typed and a choice of three, in English and Danish, at 1280x720 and at
# a phone's landscape 2340x1080. Runs the real game headless from ./build.
set -euo pipefail
cd "$(dirname "$0")/../.."
ninja -C build e2e_tests >/dev/null
QUILLFEN_PICTURES="$PWD/docs" ./build/tests/e2e/e2e_tests --gtest_filter='EncounterPictures.*' | grep '^picture:'
