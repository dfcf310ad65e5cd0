#!/usr/bin/env bash
# Installs what the project needs, builds the game and the remote-settings
# server (build/tools/configserver/quillfen-configserver) and plays the game in
# a window. Extra arguments go to the game (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQF_TESTS=OFF -DQF_BENCH=OFF
ninja -C build quillfen quillfen-configserver
exec build/app/quillfen --content content "$@"
