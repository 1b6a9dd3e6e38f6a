#!/usr/bin/env bash
# Installs what is missing, builds and plays. Extra arguments go to the game
# (./play.sh --level 3 --hero 2). Until the desktop window lands it runs the headless
# runner and prints what it did.
set -euo pipefail
cd "$(dirname "$0")"
tools/install_deps.sh
cmake --preset default >/dev/null
cmake --build --preset default >/dev/null
exec build/default/app/citybrawl --headless "$@"
