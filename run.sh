#!/usr/bin/env bash
# Builds the game (release) and runs it; extra arguments go to the game, e.g. --headless.
# Without a display the game says so and lets its bot play headless instead.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh run
cmake --preset release >/dev/null
cmake --build --preset release --target milliner
exec build/release/program/milliner "$@"
