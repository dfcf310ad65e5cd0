#!/usr/bin/env bash
# docs/web/*.png: the browser build played by touch in headless Chromium as a
# phone (844 x 390, landscape), one picture per step, and the desktop-sized
# replay. Needs the desktop build in ./build (for the replay beside it).
set -euo pipefail
cd "$(dirname "$0")/../.."
bash scripts/web.sh test
