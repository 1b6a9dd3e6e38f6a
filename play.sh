#!/usr/bin/env bash
# Installs what is missing, builds and plays. Extra arguments go to the game
# (./play.sh --level 3 --hero 2). With a display it opens the game's window; without one
# the game says so and the autopilot plays the level headless, printing how it went.
set -euo pipefail
cd "$(dirname "$0")"
tools/install_deps.sh
tools/build_step.sh play.sh default
exec build/default/app/citybrawl "$@"
