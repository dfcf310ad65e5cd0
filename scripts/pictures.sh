#!/usr/bin/env bash
# Every picture in docs/ that a script of scripts/pictures/ makes, from ./build.
set -euo pipefail
cd "$(dirname "$0")/.."
for script in scripts/pictures/*.sh; do
    echo "== $script"
    bash "$script"
done
