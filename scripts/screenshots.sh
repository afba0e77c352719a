#!/bin/sh
# Takes the README's screenshots again (docs/screenshots/*.png) with the game binary
# under Xvfb: the logo, the menu's windows and the loading screen, each shipped level at
# start, a guard that has seen the player (on a caught route), the cat on level 2's front lawn, the gameplay screen with every widget
# switched on at two window shapes, and a banner and an interstitial of the simulated ad
# networks over level 2.
# Usage: scripts/screenshots.sh [path/to/tiptoe]   (default build/test/apps/tiptoe/tiptoe)
set -eu
cd "$(dirname "$0")/.."
game=${1:-build/test/apps/tiptoe/tiptoe}
[ -x "$game" ] || { echo "screenshots: no game binary at $game; build first (./test --fast)" >&2; exit 1; }
command -v xvfb-run >/dev/null || { echo "screenshots: xvfb-run is missing (apt-get install xvfb)" >&2; exit 1; }
command -v python3 >/dev/null || { echo "screenshots: python3 is missing" >&2; exit 1; }
out=docs/screenshots
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

shot() {  # shot FILE AT SIZE ASSETS ARGS...
  file=$1 at=$2 size=$3 assets=$4
  shift 4
  rm -f "$work/prefs.json"
  # PREFS, when set, is the store the run starts with.
  [ -z "${PREFS:-}" ] || printf '%s' "$PREFS" >"$work/prefs.json"
  xvfb-run -a -s "-screen 0 1920x1080x24" "$game" --assets "$assets" --prefs "$work/prefs.json" \
    --size "$size" --screenshot "$file" --at "$at" "$@" 2>"$work/log" ||
    { cat "$work/log" >&2; echo "screenshots: $file failed" >&2; exit 1; }
  echo "$file"
}

# The start-up scenes: the logo, the menu's four windows (the main one with the keyboard's
# highlight, the level window with five levels won) and the loading screen.
shot "$out/logo.png" 1.5 640x360 assets --scene Logo
shot "$out/menu-main.png" 1 640x360 assets --scene MainMenu --input "$out/inputs/menu-main.txt"
shot "$out/menu-options.png" 1 640x360 assets --scene MainMenu --input "$out/inputs/menu-options.txt"
shot "$out/menu-help.png" 1 640x360 assets --scene MainMenu --input "$out/inputs/menu-help.txt"
PREFS='{"ints": {"1stTimeInGame": 1, "CompletedLevels": 5}, "floats": {"MusicVolume": 1}}'
shot "$out/menu-levels.png" 1 640x360 assets --scene MainMenu --input "$out/inputs/menu-levels.txt"
PREFS=
shot "$out/loading.png" 4 640x360 assets --scene Loading --seed 3

for n in 1 2 3 4 5 6 7 8 9 10 11 12 15; do shot "$out/$n-start.png" 1 640x360 assets --scene "$n"; done
shot "$out/13-start.png" 1 640x360 assets --scene 13
shot "$out/14-start.png" 1 640x360 assets --scene 14
# The map at the start of levels 2, 4 and 5, side by side: each map frame (208 x 208 at
# the top right of a 1280x720 window) cut out of a full screenshot.
for n in 2 4 5; do shot "$work/map-$n.png" 1 1280x720 assets --scene "$n" >/dev/null; done
python3 - "$work" "$out/maps-at-start.png" <<'PY'
import struct, sys, zlib
def read(path):
    data, pos, idat = open(path, "rb").read(), 8, b""
    while pos < len(data):
        n, kind = struct.unpack(">I", data[pos:pos + 4])[0], data[pos + 4:pos + 8]
        if kind == b"IHDR": w, h, _, colour = struct.unpack(">IIBB", data[pos + 8:pos + 18])
        if kind == b"IDAT": idat += data[pos + 8:pos + 8 + n]
        pos += 12 + n
    raw, bpp = zlib.decompress(idat), 3 if colour == 2 else 4
    rows, prev, i = [], bytearray(w * bpp), 0
    for _ in range(h):
        f, line = raw[i], bytearray(raw[i + 1:i + 1 + w * bpp]); i += 1 + w * bpp
        for x in range(len(line)):
            a, b, c = (line[x - bpp] if x >= bpp else 0), prev[x], (prev[x - bpp] if x >= bpp else 0)
            p = a + b - c
            pred = [0, a, b, (a + b) >> 1, a if abs(p - a) <= abs(p - b) and abs(p - a) <= abs(p - c) else (b if abs(p - b) <= abs(p - c) else c)][f]
            line[x] = (line[x] + pred) & 255
        rows.append(bytes(b for px in range(w) for b in line[px * bpp:px * bpp + 3])); prev = line
    return rows
x0, y0, size, gap = 1052, 84, 208, 8
maps = [read(f"{sys.argv[1]}/map-{n}.png") for n in (2, 4, 5)]
white = b"\xff" * (3 * gap)
rows = [white.join(m[y][x0 * 3:(x0 + size) * 3] for m in maps) for y in range(y0, y0 + size)]
def chunk(kind, body): return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 3 * size + 2 * gap, size, 8, 2, 0, 0, 0))
png += chunk(b"IDAT", zlib.compress(b"".join(b"\x00" + r for r in rows), 9)) + chunk(b"IEND", b"")
open(sys.argv[2], "wb").write(png)
PY
echo "$out/maps-at-start.png"
shot "$out/3-hide.png" 55 640x360 assets --scene 3 --seed 30 --input tests/content/3-win.txt
shot "$out/14-trap.png" 77 640x360 assets --scene 14 --seed 7 --input tests/content/14-win.txt --view 3.25,2.4,-3.6,180,18
# Level 2's indoor guard stepping out beside the player in the hall on its caught route, seen
# from the player's eyes turned towards him.
shot "$out/2-guard.png" 7.1 640x360 assets --scene 2 --seed 7 --input tests/content/2-caught.txt --view 10.25,1.5,-8.27,-34,5
shot "$out/5-guard.png" 4.5 640x360 assets --scene 5 --seed 7 --input tests/content/5-caught.txt
# Level 2's cat on the front lawn, where it settles by 8 s, close up.
shot "$out/2-animals-close.png" 8.5 640x360 assets --scene 2 --seed 7 --view 3.5,1.0,-13.0,-113,20
# Level 15's finale seen from the front lawn: the fireworks the lantern sets off (a copy of the
# assets where they burn from the start).
cp -r assets "$work/finale"
python3 - "$work/finale/scenes/15.json" <<'PY'
import json, sys
scene = json.load(open(sys.argv[1]))
for o in scene["objects"]:
    if o.get("name") == "Fireworks":
        o["active"] = True
json.dump(scene, open(sys.argv[1], "w"))
PY
shot "$out/15-finale.png" 4 640x360 "$work/finale" --scene 15 --view 15,2,-23.5,0,-55

# The gameplay screen's windows as a player meets them: options and tasks opened by their
# buttons, caught on level 4's caught route and won at the end of level 5's win route.
printf '1 click Canvas/Controls/OptionsButton\n' > "$work/options.txt"
printf '1 click Canvas/Controls/OptionsButton/TasksButton\n' > "$work/tasks.txt"
shot "$out/window-options.png" 1.5 640x360 assets --scene 2 --input "$work/options.txt"
shot "$out/window-tasks.png" 1.5 640x360 assets --scene 4 --input "$work/tasks.txt"
shot "$out/window-gameover.png" 22.8 640x360 assets --scene 4 --seed 7 --input tests/content/4-caught.txt
shot "$out/window-win.png" 76 640x360 assets --scene 5 --seed 3 --input tests/content/5-win.txt
# The gameplay screen in play, on a desktop window and a phone-shaped one: level 4's win route
# carrying the green key, the battery and a trap.
shot "$out/hud-desktop.png" 93.5 640x360 assets --scene 4 --seed 7 --input tests/content/4-win.txt
shot "$out/hud-phone.png" 93.5 780x360 assets --scene 4 --seed 7 --input tests/content/4-win.txt

# A copy of the assets with a scene "Hud" holding only a camera, a crate and the gameplay
# screen with every widget but the windows switched on (no player to hide any), with sample
# counts and texts, so one picture shows where everything sits.
cp -r assets "$work/hud"
python3 - "$work/hud" <<'PY'
import json, os, sys
root = sys.argv[1]
path = os.path.join(root, "templates", "GameplayScreen.json")
screen = json.load(open(path))
windows = {"OptionsWindow", "TasksWindow", "WinWindow", "GameOverWindow", "RewardedWindow", "Caption2"}
texts = {"FoodCountText": "3", "TrapCountText": "1", "StartBanner": "Level 2: switch off the alarm",
         "Caption1": "The owners are asleep upstairs."}
def walk(o):
    if o.get("name") in windows:
        return
    o["active"] = True
    for c in o.get("components", []):
        if c.get("type") == "Label" and o.get("name") in texts:
            c.setdefault("fields", {})["text"] = texts[o["name"]]
    for child in o.get("children", []):
        walk(child)
walk(screen)
# The screen's own logic wants the level's player; this picture only shows where things
# sit, so the logic and the window buttons bound to it stay out.
screen["components"] = [c for c in screen["components"] if c["type"] != "UIGameplayScript"]
# The reward window's camera follows the player from above, so it stays out as well.
def drop_followers(o):
    o["children"] = [c for c in o.get("children", []) if c.get("name") != "RewardCamera"]
    for child in o["children"]:
        drop_followers(child)
drop_followers(screen)
def unbind(o):
    for c in o.get("components", []):
        c.get("fields", {}).pop("onClick", None) if c.get("type") == "Button" else None
    for child in o.get("children", []):
        unbind(child)
unbind(screen)
json.dump(screen, open(path, "w"), indent=1)
scene = {"objects": [
    {"name": "Eye", "tag": "MainCamera", "position": [0, 1.6, -4],
     "components": [{"type": "Camera", "fields": {"backgroundColor": [0.36, 0.45, 0.6, 1]}}]},
    {"name": "Sun", "rotation": [50, -30, 0], "components": [{"type": "DirectionalLight"}]},
    {"name": "Crate", "position": [0, 0.5, 0],
     "components": [{"type": "MeshRenderer", "fields": {"shape": "Box", "size": [1.4, 1, 1], "color": [0.45, 0.3, 0.18, 1]}}]},
    {"name": "MapCamera", "position": [0, 20, 0], "rotation": [90, 0, 0],
     "components": [{"type": "Camera", "fields": {"fieldOfView": 30, "depth": -1, "renderTarget": "Map", "targetWidth": 256,
                                                   "targetHeight": 256, "backgroundColor": [0.2, 0.3, 0.2, 1]}}]},
    {"name": "Canvas", "template": "templates/GameplayScreen.json"}]}
json.dump(scene, open(os.path.join(root, "scenes", "Hud.json"), "w"), indent=1)
lst_path = os.path.join(root, "scenes.json")
lst = json.load(open(lst_path))
lst["scenes"].append("Hud")
json.dump(lst, open(lst_path, "w"), indent=1)
PY
shot "$out/hud-widgets-desktop.png" 1 1280x720 "$work/hud" --scene Hud
shot "$out/hud-widgets-phone.png" 1 1170x540 "$work/hud" --scene Hud

# The same screen with its options window open, in five of its ten languages: the
# language is the stored "Language" (0 English, 1 Russian, 5 Chinese, 6 Japanese, 7 Arabic).
cp -r "$work/hud" "$work/texts"
python3 - "$work/texts" <<'PY'
import json, os, sys
path = os.path.join(sys.argv[1], "templates", "GameplayScreen.json")
screen = json.load(open(path))
def walk(o):
    # The leave button stands where hide is, and the sample banner and caption are English only.
    if o.get("name") in {"OptionsWindow", "LeaveBedButton"}:
        o["active"] = o["name"] == "OptionsWindow"
    for c in o.get("components", []):
        if c.get("type") == "Label" and o.get("name") in {"StartBanner", "Caption1"}:
            c["fields"]["text"] = ""
    for child in o.get("children", []):
        walk(child)
walk(screen)
json.dump(screen, open(path, "w"), indent=1)
PY
for lang in en:0 ru:1 zh:5 ja:6 ar:7; do
  printf '{"ints": {"Language": %s}}\n' "${lang#*:}" > "$work/language.json"
  xvfb-run -a -s "-screen 0 1920x1080x24" "$game" --assets "$work/texts" --prefs "$work/language.json" --size 1280x720 \
    --screenshot "$out/texts-${lang%:*}.png" --at 1 --scene Hud 2>"$work/log" ||
    { cat "$work/log" >&2; echo "screenshots: texts-${lang%:*}.png failed" >&2; exit 1; }
  echo "$out/texts-${lang%:*}.png"
done

# Level 2 with two extra buttons that ask the ad manager for the banner and for an
# interstitial, pressed by a timed script: the banner at the bottom left, then the
# full-window interstitial counting down (time behind an ad counts for --at).
cp -r assets "$work/ads"
python3 - "$work/ads" <<'PY'
import json, os, sys
path = os.path.join(sys.argv[1], "scenes", "2.json")
scene = json.load(open(path))
def button(name, op):
    return {"name": name, "layer": "UI", "components": [
        {"type": "RectLayout", "fields": {"size": [10, 10]}},
        {"type": "Button", "fields": {"onClick": [{"target": "ADManager", "component": "ADManage", "operation": op}]}}]}
scene["objects"] += [{"name": "ADManager", "components": [{"type": "ADManage"}]},
                     button("ShowBannerButton", "ShowBanner"), button("ShowAdButton", "ShowSimpleAd")]
json.dump(scene, open(path, "w"))
PY
printf '2.0 click ShowBannerButton\n2.6 click ShowAdButton\n' > "$work/ads.txt"
shot "$out/ads-banner.png" 2.5 640x360 "$work/ads" --scene 2 --seed 1 --input "$work/ads.txt"
shot "$out/ads-interstitial.png" 4.2 640x360 "$work/ads" --scene 2 --seed 1 --input "$work/ads.txt"

# The reward window over level 2, asked for from the options window: a player with
# "AdsRemoved" gets the view from above at once (with ads, a rewarded video would come
# first and wait for its close button).
printf '1.2 click Canvas/Controls/OptionsButton\n1.5 click Canvas/OptionsWindow/Offers/RewardOffer\n' > "$work/reward.txt"
printf '{"ints": {"1stTimeInGame": 1, "AdsRemoved": 1}, "floats": {"Sensitivity": 4.9, "Volume": 1, "MusicVolume": 1}}' \
  > "$work/reward-prefs.json"
xvfb-run -a -s "-screen 0 1920x1080x24" "$game" --prefs "$work/reward-prefs.json" --size 640x360 \
  --screenshot "$out/reward-window.png" --at 2.5 --scene 2 --seed 7 --input "$work/reward.txt" 2>"$work/log" ||
  { cat "$work/log" >&2; echo "screenshots: $out/reward-window.png failed" >&2; exit 1; }
echo "$out/reward-window.png"

# Level 2's models, materials and light close up, each from a point given to --view
# (X,Y,Z,YAW,PITCH): a guard walking out through a doorway, the bedroom, the kitchen, the
# study's gold lock from the kitchen and from the study, and the study window before and
# after a crate drops into it (a copy of the level with a loose crate set just inside the
# window's volume, so the game's own window logic breaks it).
shot "$out/2-guard-close.png" 1 640x360 assets --scene 2 --seed 7 --view 11.6,1.5,-9.3,-52,15
shot "$out/2-bedroom.png" 1 640x360 assets --scene 2 --seed 7 --view 13.3,1.6,-10.7,176,20
shot "$out/2-kitchen.png" 1 640x360 assets --scene 2 --seed 7 --view 15.5,1.6,-7.5,-25,15
shot "$out/2-lock-hall.png" 1 640x360 assets --scene 2 --seed 7 --view 17.75,1.5,-8.0,180,15
shot "$out/2-lock-study.png" 1 640x360 assets --scene 2 --seed 7 --view 17.75,1.5,-11.6,0,15
shot "$out/2-window.png" 1 640x360 assets --scene 2 --seed 7 --view 17.75,1.5,-13.6,180,2
cp -r assets "$work/window"
python3 - "$work/window" <<'PY'
import json, os, sys
path = os.path.join(sys.argv[1], "scenes", "2.json")
scene = json.load(open(path))
scene["objects"].append({"name": "DroppedCrate", "template": "templates/PickItem.json", "position": [17.75, 1.5, -15.75]})
json.dump(scene, open(path, "w"))
PY
shot "$out/2-window-broken.png" 1 640x360 "$work/window" --scene 2 --seed 7 --view 17.75,1.5,-13.6,180,2
