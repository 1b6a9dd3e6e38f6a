#!/usr/bin/env bash
# Configures and builds one preset, saying first what it is about to do: a first build takes
# minutes and should not look like a hang. Ninja shows its progress ([12/217] ...) as it goes,
# on one line in a terminal and one line a step in a log. Usage: tools/build_step.sh NAME PRESET
set -euo pipefail
who="$1"
preset="$2"
if [ ! -f "build/$preset/build.ninja" ]; then
  echo "$who: configuring the $preset build (first run)..."
fi
cmake --preset "$preset" >/dev/null
# A dry run lists what is out of date without building it.
steps=$(cmake --build --preset "$preset" -- -n | grep -c '^\[' || true)
if [ "$steps" -gt 0 ]; then
  echo "$who: building the $preset preset ($steps steps; a first build takes a few minutes)..."
  cmake --build --preset "$preset"
  echo "$who: build done"
fi
