#!/usr/bin/env bash
# Installs what is missing, builds the release game and starts it. Options go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target railtop
exec ./build/release/railtop "$@"
