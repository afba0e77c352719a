#!/bin/sh
# Measures the longest desktop frame while the loading screen loads a level in the
# background: the game runs under Xvfb from the logo, the menu's level window starts
# each level given, and --frame-times records every frame. Prints, per level, the
# longest of the loading screen's frames (update + drawing), the frame in which
# the level replaces it (its update activates the level) and the longest of the
# level's first 30 frames (the first of them that draws is the level's first picture),
# and how many draw states those 30 frames drew that no frame or warm-up had drawn
# before (each one a shader variant the driver compiles in that frame).
# Usage: scripts/loading-stalls.sh [path/to/tiptoe] [LEVEL...]   (default: build/release, levels 1 2 4 5)
set -eu
cd "$(dirname "$0")/.."
game=${1:-build/release/apps/tiptoe/tiptoe}
[ $# -gt 0 ] && shift
levels=${*:-1 2 4 5}
[ -x "$game" ] || { echo "loading-stalls: no game binary at $game" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for level in $levels; do
  # Every level open, and no ads: the interstitial would wait for a click to close it.
  printf '{"ints": {"1stTimeInGame": 1, "CompletedLevels": 14, "AdsRemoved": 1}, "floats": {"MusicVolume": 1}}' \
    >"$work/prefs.json"
  # Late enough for the logo's 180 frames on a slow, busy machine.
  printf '8 click Canvas/MainWindow/PlayButton\n8.5 click Canvas/LevelSelectWindow/Buttons/Level%s\n' "$level" \
    >"$work/input.txt"
  rm -f "$work/frames.txt"
  # The run has no end of its own: it is stopped once the level has been up a while.
  timeout 45 xvfb-run -a -s "-screen 0 1920x1080x24" "$game" --assets assets --prefs "$work/prefs.json" \
    --input "$work/input.txt" --frame-times "$work/frames.txt" 2>"$work/log" || true
  awk -v level="$level" '
    $1 == "#" { next }
    $2 == "Loading" { n++; t = $3 + $4; if (t > worst) { worst = t; at = $1; up = $3; dr = $4 } }
    $2 == level && !seen { seen = 1; first = $3 + $4; fup = $3; fdr = $4 }
    $2 == level && k < 30 { k++; cold += $5; t = $3 + $4; if (t > lworst) { lworst = t; lat = $1; lup = $3; ldr = $4 } }
    END {
      if (!seen) { printf "level %s: never came up\n", level; exit 1 }
      printf "level %s: %d loading-screen frames, longest %.1f ms (frame %d: update %.1f, drawing %.1f); ", level, n, worst, at, up, dr
      printf "the frame that swaps the level in %.1f ms (update %.1f, drawing %.1f); ", first, fup, fdr
      printf "the level'"'"'s first %d frames: longest %.1f ms (frame %d: update %.1f, drawing %.1f), %d new draw states\n", k, lworst, lat, lup, ldr, cold
    }' "$work/frames.txt"
done
