#!/usr/bin/env bash
# Installs what the project needs, builds everything and runs every test.
# The engine core's and the dialogue runtime's tests run a second time under
# AddressSanitizer, since routines (coroutines) are where dangling frames hide.
# Last, the fuzzing harnesses are built (clang, with only what they link) and
# replay their seed corpora, the regression inputs of every parser of outside input.
# Then the browser build is made (its libraries from Debian's sources, cached in
# build-web/) and played by touch in headless Chromium (scripts/web.sh test).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
ninja -C build -j"$jobs"
(cd build && ctest --output-on-failure -j"$jobs" --timeout 600)

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQF_SANITIZE=ON -DQF_BENCH=OFF
ninja -C build-asan -j"$jobs" test_engine_core test_engine_dialogue
(cd build-asan && ctest --output-on-failure -j"$jobs" --timeout 600 -R '^(EngineCore|EngineDialogue)')

BUILD_JOBS="$jobs" bash scripts/fuzz.sh replay

bash scripts/web.sh test
