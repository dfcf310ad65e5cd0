#!/usr/bin/env bash
# docs/portraits.png: every encounter portrait (a speaker a row: the mother, the
# child, the farmer, the carter; neutral, worried, glad, angry), drawn by
# tools/portraits from ./build, which also rewrites content/assets/ui/portraits/.
# picture: docs/portraits.png: every encounter portrait in its four expressions
set -euo pipefail
cd "$(dirname "$0")/../.."
ninja -C build portraits >/dev/null
./build/tools/portraits/portraits --out content/assets/ui/portraits --sheet docs/portraits.png >/dev/null
echo "picture: docs/portraits.png"
