#!/usr/bin/env bash
# Makes every picture in docs/ again from the real build: each script in
# scripts/pictures/ runs from the repository root against ./build, headless.
set -euo pipefail
cd "$(dirname "$0")/.."
for script in scripts/pictures/*.sh; do
    echo "== pictures: $script"
    bash "$script"
done
