#!/bin/sh
# Measures the longest desktop frame while the loading screen loads a level in the
# background: the game runs under Xvfb from the logo, the menu's level window starts
# each level given, and --frame-times records every frame. Prints, per level, the
# longest of the loading screen's frames (update + drawing), the frame in which
# the level replaces it (its update activates the level) and the longest of the
# level's first 30 frames (the first of them that draws is the level's first picture),
# and how many draw states those 30 frames drew that no frame or warm-up had drawn
# before (each one a shader variant the driver compiles in that frame).
# A level given as A+B plays A, goes back to the menu through its options window and
# plays B: the lines then cover both levels and the menu's first 30 frames in between.
# Usage: scripts/loading-stalls.sh [path/to/tiptoe] [LEVEL|A+B...]   (default: build/release, levels 1 2 4 5)
set -eu
cd "$(dirname "$0")/.."
game=${1:-build/release/apps/tiptoe/tiptoe}
[ $# -gt 0 ] && shift
levels=${*:-1 2 4 5}
[ -x "$game" ] || { echo "loading-stalls: no game binary at $game" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The longest loading-screen frame, the swap frame and the level's first 30 frames of
# one level in a frames file.
report() {
  awk -v level="$1" '
    $1 == "#" { next }
    $2 == "Loading" { n++; t = $3 + $4; if (t > worst) { worst = t; at = $1; up = $3; dr = $4 } }
    $2 == level && !seen { seen = 1; first = $3 + $4; fup = $3; fdr = $4 }
    $2 == level && k < 30 { k++; cold += $5; t = $3 + $4; if (t > lworst) { lworst = t; lat = $1; lup = $3; ldr = $4 } }
    END {
      if (!seen) { printf "level %s: never came up\n", level; exit 1 }
      printf "level %s: %d loading-screen frames, longest %.1f ms (frame %d: update %.1f, drawing %.1f); ", level, n, worst, at, up, dr
      printf "the frame that swaps the level in %.1f ms (update %.1f, drawing %.1f); ", first, fup, fdr
      printf "the level'"'"'s first %d frames: longest %.1f ms (frame %d: update %.1f, drawing %.1f), %d new draw states\n", k, lworst, lat, lup, ldr, cold
    }' "$2"
}
for level in $levels; do
  first=${level%%+*}
  second=${level#*+}
  # Every level open, and no ads: the interstitial would wait for a click to close it.
  printf '{"ints": {"1stTimeInGame": 1, "CompletedLevels": 14, "AdsRemoved": 1}, "floats": {"MusicVolume": 1}}' \
    >"$work/prefs.json"
  # Late enough for the logo's 180 frames on a slow, busy machine.
  printf '8 click Canvas/MainWindow/PlayButton\n8.5 click Canvas/LevelSelectWindow/Buttons/Level%s\n' "$first" \
    >"$work/input.txt"
  run=45
  if [ "$second" != "$level" ]; then
    printf '22 click Canvas/Controls/OptionsButton\n23 click Canvas/OptionsWindow/MenuButton\n' >>"$work/input.txt"
    printf '28 click Canvas/MainWindow/PlayButton\n28.5 click Canvas/LevelSelectWindow/Buttons/Level%s\n' "$second" \
      >>"$work/input.txt"
    run=70
  fi
  rm -f "$work/frames.txt"
  # The run has no end of its own: it is stopped once the level has been up a while.
  timeout $run xvfb-run -a -s "-screen 0 1920x1080x24" "$game" --assets assets --prefs "$work/prefs.json" \
    --input "$work/input.txt" --frame-times "$work/frames.txt" 2>"$work/log" || true
  if [ "$second" = "$level" ]; then
    report "$level" "$work/frames.txt"
    continue
  fi
  # Split where the menu comes back after the first level.
  awk -v level="$first" '$2 == level { up = 1 } { print > (up && $2 == "MainMenu" || back ? "'"$work"'/after.txt" : "'"$work"'/before.txt") }
    up && $2 == "MainMenu" { back = 1 }' "$work/frames.txt"
  report "$first" "$work/before.txt"
  awk '$2 == "MainMenu" && k < 30 { k++; cold += $5; t = $3 + $4; if (t > worst) worst = t }
    END { if (!k) { print "back in the menu: never came back"; exit 1 }
          printf "back in the menu: its first %d frames: longest %.1f ms, %d new draw states\n", k, worst, cold }' "$work/after.txt"
  report "$second" "$work/after.txt"
done
