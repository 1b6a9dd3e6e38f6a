#!/usr/bin/env bash
# Draws the kept pictures of the game's screens anew (tests/goldens/*.png) after a change of
# look, from the default build: look at them, then commit them with the change.
# Usage: tools/update_goldens.sh [NAME...]   (names as in tests/goldens, default: all)
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install_deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target engine_render_tests
filter="Screens/GoldenScreens.*"
if [ $# -gt 0 ]; then
  filter=""
  for name in "$@"; do filter="${filter:+$filter:}Screens/GoldenScreens.LookAsKept/$name"; done
fi
log=build/default/update_goldens.log
status=0
CITYBRAWL_UPDATE_GOLDENS=1 SDL_VIDEODRIVER=offscreen \
  build/default/tests/engine/render/engine_render_tests --gtest_filter="$filter" >"$log" 2>&1 || status=$?
grep -E '^kept|FAILED|SKIPPED|Failure' "$log" || true
if [ "$status" -ne 0 ] || ! grep -q '^kept' "$log"; then
  echo "update_goldens: the pictures could not all be drawn; see $log" >&2
  exit 1
fi
git status --short tests/goldens
