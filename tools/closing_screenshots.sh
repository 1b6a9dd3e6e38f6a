#!/usr/bin/env bash
# Pictures of the game as a player sees it, for a look over after a change of look: the
# main menu, a level's start, a fight by day and by night, the won and the lost screens,
# each in a landscape window, a portrait phone and a tall phone. Drawn offscreen (no X
# server needed) by the default build, each on a fresh data folder of its own, seeded so every run
# draws the same.
# Usage: tools/closing_screenshots.sh [OUT_DIR]   (default: build/default/screenshots)
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-build/default/screenshots}"
game=build/default/app/citybrawl
if [ ! -x "$game" ]; then
  cmake --preset default >/dev/null
  cmake --build --preset default --target citybrawl
fi
mkdir -p "$out"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT

# name | what to play before the picture
shots=(
  "menu|--scene MenuScene --warmup 2.5"
  "level_start|--level 5 --warmup 8"
  "fight_day|--level 2 --autopilot --warmup 16"
  "fight_night|--level 36 --autopilot --warmup 22"
  "level_won|--level 3 --autopilot --warmup 45"
  "level_lost|--level 10 --warmup 80"
)
status=0
for shape in 1280x720 720x1280 1080x2400; do
  for shot in "${shots[@]}"; do
    name="${shot%%|*}"
    args="${shot#*|}"
    file="$out/${name}_${shape}.png"
    # shellcheck disable=SC2086  # the arguments are words on purpose
    if SDL_VIDEODRIVER=offscreen "$game" $args --seed 1 --mute --data-dir "$data/${name}_$shape" --window "$shape" \
        --screenshot "$file" --frames 3 >/dev/null 2>"$out/${name}_${shape}.log"; then
      echo "wrote $file"
      rm -f "$out/${name}_${shape}.log"
    else
      echo "closing_screenshots: $name at $shape could not be drawn; see $out/${name}_${shape}.log" >&2
      status=1
    fi
  done
done
exit "$status"
