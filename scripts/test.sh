#!/usr/bin/env bash
# Installs what is missing, builds the dev preset (sanitizers on) and runs every test.
# Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset dev
cmake --build --preset dev
jobs=$(nproc 2>/dev/null || echo 2)
# The window tests need a display; a virtual one serves on machines without a screen.
xvfb-run -a -s "-screen 0 1280x720x24" ctest --preset dev -j "$jobs"
