#!/usr/bin/env bash
# Synthesizes the game's sound effects and music loops with SoX and writes them to
# assets/sounds/ (or the folder given as the only argument) as mono 22050 Hz Ogg Vorbis.
#
# Everything is made from SoX's own generators (noise, tones, plucked strings) and
# filters, so the sounds come out the same on every run (`-R` fixes the noise seed).
# Sounds are built at 44100 Hz because the plucked-string generator needs it, then
# resampled once at the end. Music loops are cut on whole notes with sample-exact
# lengths so they repeat without a seam.
#
#   scripts/make-sounds.sh            # rewrites assets/sounds/*.ogg
#   scripts/make-sounds.sh /tmp/out   # somewhere else
set -euo pipefail

command -v sox >/dev/null || { echo "error: sox is not installed (scripts/install-deps.sh installs it)" >&2; exit 1; }
[ $# -le 1 ] || { echo "usage: $0 [output-folder]" >&2; exit 1; }

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="${1:-$root/assets/sounds}"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

readonly RATE=44100  # working rate; the files are written at half of it

# gen FILE EFFECT...: one generated sound at the working rate.
gen() { local f="$1"; shift; sox -R -r "$RATE" -c 1 -n "$work/$f" "$@"; }
# fx IN OUT EFFECT...: process a working file.
fx() { local in="$1" o="$2"; shift 2; sox -R "$work/$in" "$work/$o" "$@"; }
# mix OUT IN...: sum working files (the result is as long as the longest).
mix() { local o="$1"; shift; local args=(); for f in "$@"; do args+=("$work/$f"); done; sox -R -m "${args[@]}" "$work/$o"; }
# join OUT IN...: play working files one after another.
join() { local o="$1"; shift; local args=(); for f in "$@"; do args+=("$work/$f"); done; sox -R "${args[@]}" "$work/$o"; }
# silence FILE SECONDS
silence() { gen "$1" trim 0 "$2"; }
# ship NAME PEAK_DB: normalise, resample and encode a finished sound.
ship() { sox -R "$work/$1.wav" -r 22050 -c 1 -C 3 "$out/$1.ogg" gain -6 rate -h 22050 norm "$2"; }

# ---------------------------------------------------------------- footsteps
# The player's soft steps: short bursts of low noise with a quick knock at the start,
# each variant filtered and timed a little differently so a walk does not drum.
step() {  # name, length s, lowpass Hz, highpass Hz, knock Hz
  gen "$1_n.wav" synth "$2" brownnoise vol 0.5 lowpass "$3" highpass "$4" fade q 0.004 "$2" "$(awk "BEGIN { print $2 * 0.8 }")"
  gen "$1_k.wav" synth 0.05 sine "$5" fade q 0.001 0.05 0.045 vol 0.5
  mix "$1.wav" "$1_n.wav" "$1_k.wav"
  ship "$1" -6
}
step step1 0.13 900 120 110
step step2 0.15 750 100 95
step step3 0.12 1100 140 125
step step4 0.14 820 110 100

# Guards wear boots: longer, heavier heel and a scuff on top.
guard_step() {  # name, heel Hz, scuff lowpass Hz
  gen "$1_h.wav" synth 0.12 sine "$2" fade q 0.002 0.12 0.11
  gen "$1_n.wav" synth 0.22 brownnoise vol 0.5 lowpass "$3" highpass 60 fade q 0.006 0.22 0.18
  gen "$1_s.wav" synth 0.08 pinknoise vol 0.5 bandpass 2500 1500h fade q 0.002 0.08 0.07 vol 0.25 pad 0.06
  mix "$1.wav" "$1_h.wav" "$1_n.wav" "$1_s.wav"
  ship "$1" -3
}
guard_step guard_step1 70 600
guard_step guard_step2 62 520

# ---------------------------------------------------------------- doors and locks
# A door opening: a hinge creak (a slowly rising buzz through a narrow band, wobbling)
# and the soft knock of the latch leaving the frame.
gen door_latch.wav synth 0.06 pinknoise vol 0.5 bandpass 1800 800h fade q 0.002 0.06 0.05
gen door_creak.wav synth 0.7 sawtooth 190:270 vol 0.5 bandpass 900 400h tremolo 11 60 fade t 0.08 0.7 0.25 vol 0.7 pad 0.05
gen door_air.wav synth 0.8 brownnoise vol 0.5 lowpass 300 fade h 0.3 0.8 0.4 vol 0.3
mix door_open.wav door_latch.wav door_creak.wav door_air.wav
ship door_open -3

# A door closing: a short swing, then the thud of the leaf and the click of the latch.
gen door_swing.wav synth 0.25 brownnoise vol 0.5 lowpass 400 fade h 0.2 0.25 0.02 vol 0.3
gen door_thud_n.wav synth 0.3 brownnoise vol 0.5 lowpass 250 fade q 0.003 0.3 0.27
gen door_thud_t.wav synth 0.25 sine 58 fade q 0.002 0.25 0.22
mix door_thud.wav door_thud_n.wav door_thud_t.wav
gen door_click.wav synth 0.04 square 1400 vol 0.3 highpass 800 fade q 0.001 0.04 0.035 vol 0.4
fx door_click.wav door_click_d.wav pad 0.03
mix door_hit.wav door_thud.wav door_click_d.wav
join door_close.wav door_swing.wav door_hit.wav
ship door_close -3

# A lock opening: a key's two metallic clicks, the second (the bolt) lower and longer.
gen lock_c1.wav synth 0.05 square 2600 vol 0.3 highpass 1500 fade q 0.001 0.05 0.045
gen lock_c2a.wav synth 0.12 square 1700 vol 0.3 highpass 900 fade q 0.001 0.12 0.11
gen lock_c2b.wav synth 0.12 pinknoise vol 0.5 highpass 2000 fade q 0.001 0.12 0.11 vol 0.5
mix lock_c2.wav lock_c2a.wav lock_c2b.wav
silence lock_gap.wav 0.11
join lock_open.wav lock_c1.wav lock_gap.wav lock_c2.wav
ship lock_open -3

# ---------------------------------------------------------------- glass, throws, items
# Glass: a bright crash of noise, then shards ringing at unrelated high pitches and
# tinkling down a moment later.
gen glass_crash.wav synth 0.5 whitenoise vol 0.5 highpass 2500 fade q 0.001 0.5 0.48
gen glass_body.wav synth 0.25 pinknoise vol 0.5 bandpass 1200 900h fade q 0.001 0.25 0.23 vol 0.6
glass_parts=(glass_crash.wav glass_body.wav)
i=0
for partial in "4190 0.00 0.5" "5270 0.03 0.4" "6610 0.08 0.35" "3730 0.15 0.45" "7440 0.24 0.3" "4930 0.33 0.3" "5810 0.41 0.25"; do
  read -r hz at len <<<"$partial"
  gen "glass_s$i.wav" synth "$len" sine "$hz" fade q 0.001 "$len" "$len" vol 0.35 pad "$at"
  glass_parts+=("glass_s$i.wav"); i=$((i + 1))
done
mix glass_break.wav "${glass_parts[@]}"
ship glass_break -1

# A throw: air rushing past, rising and falling in loudness and brightness.
gen throw_a.wav synth 0.35 pinknoise vol 0.5 bandpass 700 600h fade h 0.18 0.35 0.17
gen throw_b.wav synth 0.35 pinknoise vol 0.5 bandpass 1600 900h fade h 0.22 0.35 0.1 vol 0.5
mix throw.wav throw_a.wav throw_b.wav
ship throw -4

# Picking something up: a short, friendly upward blip.
gen pick_a.wav synth 0.09 triangle 660:990 fade q 0.003 0.09 0.05
gen pick_b.wav synth 0.12 triangle 1320 fade q 0.003 0.12 0.1 vol 0.6 pad 0.06
mix pick_up.wav pick_a.wav pick_b.wav
ship pick_up -4

# Eating: three crunchy bites with a pause between.
bite() { gen "$1.wav" synth "$2" brownnoise vol 0.5 highpass 300 lowpass "$3" tremolo 38 80 fade q 0.003 "$2" "$(awk "BEGIN { print $2 * 0.7 }")"; }
bite bite1 0.14 2600
bite bite2 0.12 2200
bite bite3 0.16 2400
silence bite_gap1.wav 0.12
silence bite_gap2.wav 0.15
join eat.wav bite1.wav bite_gap1.wav bite2.wav bite_gap2.wav bite3.wav
ship eat -4

# A trap snapping shut: a hard crack and a spring's metallic ring.
gen trap_crack.wav synth 0.04 whitenoise fade q 0.0005 0.04 0.035
gen trap_ring1.wav synth 0.45 square 940 vol 0.5 lowpass 3000 fade q 0.001 0.45 0.44 vol 0.3
gen trap_ring2.wav synth 0.35 sine 2170 fade q 0.001 0.35 0.34 vol 0.3
gen trap_thud.wav synth 0.15 sine 90 fade q 0.001 0.15 0.14
mix trap_snap.wav trap_crack.wav trap_ring1.wav trap_ring2.wav trap_thud.wav
ship trap_snap -1

# ---------------------------------------------------------------- animals
# An animal's clips play one after another in a loop with only a short pause between
# rounds, so each call carries its own quiet after it and the round stays sparse.
# They are shipped well below the other sounds: nothing fades them with distance.

# A meow: a nasal rising "mi" sliding down into "ow", then quiet.
gen meow_a.wav synth 0.22 sawtooth 560:820 vol 0.5 bandpass 1400 1100h fade q 0.04 0.22 0.01
gen meow_b.wav synth 0.5 sawtooth 820:430 vol 0.5 bandpass 1100 900h tremolo 7 20 fade q 0.01 0.5 0.3
join meow.wav meow_a.wav meow_b.wav
fx meow.wav cat_meow.wav pad 0 5
ship cat_meow -14

# A purr: a low rumble pulsing 26 times a second, swelling with each breath.
gen purr_a.wav synth 1.6 brownnoise vol 0.5 lowpass 260 tremolo 26 90 fade t 0.5 1.6 0.7
join cat_purr.wav purr_a.wav purr_a.wav
ship cat_purr -20

# A bark: a rough falling tone over a breath of noise, twice, then quiet.
gen bark_t.wav synth 0.14 square 330:210 vol 0.5 lowpass 1600 fade q 0.005 0.14 0.09
gen bark_n.wav synth 0.14 pinknoise vol 0.5 bandpass 900 700h fade q 0.005 0.14 0.1 vol 0.6
mix bark.wav bark_t.wav bark_n.wav
silence bark_gap.wav 0.2
join dog_bark0.wav bark.wav bark_gap.wav bark.wav
fx dog_bark0.wav dog_bark.wav pad 0 6
ship dog_bark -12

# Panting: quick breaths of bright noise.
gen pant_a.wav synth 0.16 pinknoise vol 0.5 bandpass 1700 1200h fade h 0.06 0.16 0.08
silence pant_gap.wav 0.12
join dog_pant.wav pant_a.wav pant_gap.wav pant_a.wav pant_gap.wav pant_a.wav pant_gap.wav pant_a.wav pant_gap.wav pant_a.wav pant_gap.wav pant_a.wav
fx dog_pant.wav dog_pant_q.wav pad 0 1.5
mv "$work/dog_pant_q.wav" "$work/dog_pant.wav"
ship dog_pant -22

# A pigeon's "coo-roo-coo": low warbling sines, then quiet.
gen coo_a.wav synth 0.3 sine 330:300 tremolo 22 35 fade q 0.04 0.3 0.12
gen coo_b.wav synth 0.5 sine 300:345 tremolo 24 40 fade q 0.05 0.5 0.2
silence coo_gap.wav 0.08
join coo.wav coo_a.wav coo_gap.wav coo_b.wav coo_gap.wav coo_a.wav
fx coo.wav bird_coo.wav pad 0 4
ship bird_coo -14

# Pecking: three dry taps.
gen peck_a.wav synth 0.02 square 2100 vol 0.3 highpass 1200 fade q 0.001 0.02 0.018
silence peck_gap.wav 0.15
join bird_peck.wav peck_a.wav peck_gap.wav peck_a.wav peck_gap.wav peck_a.wav
ship bird_peck -16

# Lapping from a bowl: soft wet blips.
gen lap_a.wav synth 0.06 pinknoise vol 0.5 bandpass 1900 1400h fade q 0.005 0.06 0.04
silence lap_gap.wav 0.17
join animal_lap.wav lap_a.wav lap_gap.wav lap_a.wav lap_gap.wav lap_a.wav lap_gap.wav lap_a.wav lap_gap.wav lap_a.wav
ship animal_lap -16

# ---------------------------------------------------------------- the player's body
# Jump: a push off the floor and a short rise of cloth noise.
gen jump_push.wav synth 0.08 brownnoise vol 0.5 lowpass 500 fade q 0.002 0.08 0.07
gen jump_air.wav synth 0.2 pinknoise vol 0.5 bandpass 900 700h fade h 0.05 0.2 0.14 vol 0.4
gen jump_tone.wav synth 0.16 sine 180:320 fade q 0.01 0.16 0.12 vol 0.25
mix jump.wav jump_push.wav jump_air.wav jump_tone.wav
ship jump -6

# Land: both feet at once, a soft low thump.
gen land_n.wav synth 0.22 brownnoise vol 0.5 lowpass 350 fade q 0.002 0.22 0.2
gen land_t.wav synth 0.18 sine 75:50 fade q 0.002 0.18 0.16
mix land.wav land_n.wav land_t.wav
ship land -4

# ---------------------------------------------------------------- music and jingles
# note FILE MIDI SAMPLES VOICE: one note of a voice, exactly SAMPLES long at the working
# rate. MIDI "r" is a rest. Voices: pluck (bass), bell (soft triangle), lead (sawtooth),
# pad (a sine and its octave).
note() {
  local f="$1" m="$2" n="$3" voice="$4"
  if [ "$m" = r ]; then silence "$f" "${n}s"; return; fi
  local semi=$((m - 69)) d2=$((n / 2)) d4=$((n * 3 / 4))
  case "$voice" in
    pluck) gen "$f" synth "${n}s" pluck "%$semi" vol 0.5 lowpass 1800 fade q 20s "${n}s" "${d4}s" ;;
    bell)  gen "$f" synth "${n}s" triangle "%$semi" fade q 60s "${n}s" "${d4}s" vol 0.6 ;;
    lead)  gen "$f" synth "${n}s" sawtooth "%$semi" vol 0.5 lowpass 2400 fade q 40s "${n}s" "${d2}s" vol 0.45 ;;
    buzz)  gen "$f" synth "${n}s" square "%$semi" vol 0.5 lowpass 900 fade q 20s "${n}s" "${d2}s" vol 0.5 ;;
    pad)   gen "$f.lo.wav" synth "${n}s" sine "%$semi" fade t "$((n / 4))s" "${n}s" "$((n / 3))s" vol 0.5
           gen "$f.hi.wav" synth "${n}s" sine "%$((semi + 12))" fade t "$((n / 3))s" "${n}s" "$((n / 3))s" vol 0.15
           mix "$f" "$f.lo.wav" "$f.hi.wav" ;;
    *) echo "error: unknown voice $voice" >&2; exit 1 ;;
  esac
}

# voice OUT VOICE TICK "MIDI:TICKS ...": a melody line; a TICK is a note length in samples.
voice() {
  local o="$1" v="$2" tick="$3" parts=() k=0
  for tok in $4; do
    local m="${tok%%:*}" t="${tok#*:}"
    [ "$tok" = "$m" ] && t=1
    note "${o}_$k.wav" "$m" $((t * tick)) "$v"
    parts+=("${o}_$k.wav"); k=$((k + 1))
  done
  join "$o" "${parts[@]}"
}

# chord OUT SAMPLES MIDI...: a sustained chord of soft sines.
chord() {
  local o="$1" n="$2" parts=(); shift 2
  for m in "$@"; do note "${o}_$m.wav" "$m" "$n" pad; parts+=("${o}_$m.wav"); done
  mix "$o" "${parts[@]}"
}

# drums OUT TICK "k s h r ...": kick, snare, closed hat or rest, one per tick.
drums() {
  local o="$1" tick="$2" parts=() k=0 len=$(( $2 ))
  gen "${o}_k.wav" synth "${len}s" sine 110:45 fade q 10s "${len}s" "$((len * 9 / 10))s"
  gen "${o}_s.wav" synth "${len}s" whitenoise vol 0.5 bandpass 1800 1600h fade q 10s "${len}s" "$((len * 9 / 10))s" vol 0.5
  gen "${o}_h.wav" synth "${len}s" whitenoise vol 0.5 highpass 7000 fade q 10s "${len}s" "$((len * 6 / 10))s" vol 0.15
  silence "${o}_r.wav" "${len}s"
  for d in $3; do parts+=("${o}_$d.wav"); done
  join "$o" "${parts[@]}"
}

# Level music: 100 beats a minute, four bars in D minor. A plucked bass creeps on the
# off-beats' rests ("tiptoe"), a soft bell answers high above; 9.6 s.
eighth=$((RATE * 30 / 100))
voice lvl_bass.wav pluck "$eighth" "38 r 45 r 38 r 41 40  38 r 45 r 48 r 45 r  34 r 41 r 34 r 38 36  33 r 40 r 33 r 37 40"
voice lvl_bell.wav bell "$eighth" "r:4 74:2 77:2  76:4 r:4  r:4 74:2 70:2  69:6 r:2"
drums lvl_hat.wav "$eighth" "r h r h r h r h  r h r h r h r h  r h r h r h r h  r h r h r h h h"
mix music_level.wav lvl_bass.wav lvl_bell.wav lvl_hat.wav
ship music_level -4

# Chase music: 150 beats a minute in sixteenths, a buzzing bass ostinato in E that keeps
# rubbing against the semitone above, a shrill lead and a driving beat; 6.4 s.
sixteenth=$((RATE * 15 / 150))
voice chs_bass.wav buzz "$sixteenth" "\
40 40 52 40 40 41 40 52 40 40 52 40 40 41 40 52 \
40 40 52 40 40 41 40 52 40 40 52 40 40 41 43 41 \
43 43 55 43 43 44 43 55 43 43 55 43 43 44 43 55 \
41 41 53 41 41 42 41 53 40 40 52 40 41 40 47 46"
voice chs_lead.wav lead "$sixteenth" "76:2 r:2 77:2 r:2 76:4 r:4  76:2 r:2 77:2 r:2 79:2 77:2 76:4 \
79:2 r:2 80:2 r:2 79:4 r:4  77:2 r:2 76:2 r:2 75:4 71:4"
drums chs_drums.wav "$sixteenth" "\
k r h r s r h k k r h r s r h h \
k r h r s r h k k r h r s r s s \
k r h r s r h k k r h r s r h h \
k r h r s r h k k r s r s s s s"
mix music_chase.wav chs_bass.wav chs_lead.wav chs_drums.wav
ship music_chase -3

# Menu music: 90 beats a minute, four slow bars of soft chords (Dm, Bb, F, C/E) under a
# plucked arpeggio; 10.7 s.
eighth=$((RATE * 30 / 90))
bar=$((eighth * 8))
chord menu_c1.wav "$bar" 50 53 57
chord menu_c2.wav "$bar" 46 50 53
chord menu_c3.wav "$bar" 45 48 53
chord menu_c4.wav "$bar" 43 48 52
join menu_pad.wav menu_c1.wav menu_c2.wav menu_c3.wav menu_c4.wav
voice menu_arp.wav pluck "$eighth" "62 65 69 74 69 65 62 65  58 62 65 70 65 62 58 62  57 60 65 69 65 60 57 60  55 60 64 67 72 67 64 60"
mix music_menu.wav menu_pad.wav menu_arp.wav
ship music_menu -5

# Loading music: 80 beats a minute, two bars of held chords (Am, F) that wait under a
# soft clock tick on every beat, a bell picking two notes a bar; 6 s.
quarter=$((RATE * 60 / 80))
chord load_c1.wav $((quarter * 4)) 45 52 57
chord load_c2.wav $((quarter * 4)) 41 48 53
join load_pad.wav load_c1.wav load_c2.wav
voice load_bell.wav bell "$quarter" "r:2 69 72  r:2 71 67"
drums load_tick.wav "$quarter" "h h h h h h h h"
mix music_loading.wav load_pad.wav load_bell.wav load_tick.wav
ship music_loading -7

# The win jingle: a bright rising arpeggio to a held major chord.
win_tick=$((RATE / 10))
voice win_line.wav bell "$win_tick" "72:1 76:1 79:1 84:1 r:1 79:1 84:6"
voice win_bass.wav pluck "$win_tick" "48:4 r:1 55:1 48:6"
chord win_end.wav $((win_tick * 6)) 60 64 67
silence win_lead_in.wav "$((win_tick * 6))s"
join win_chord.wav win_lead_in.wav win_end.wav
mix win.wav win_line.wav win_bass.wav win_chord.wav
ship win -2

# Game over: a slow chromatic fall in a dull sawtooth over a low drone, ending flat.
lose_tick=$((RATE / 4))
voice lose_line.wav lead "$lose_tick" "67:2 66:2 65:2 64:5"
voice lose_drone.wav pad "$lose_tick" "40:11"
mix game_over.wav lose_line.wav lose_drone.wav
ship game_over -3

# A button click: a tiny dry tick.
gen click_a.wav synth 0.025 square 1800 vol 0.3 highpass 900 fade q 0.0005 0.025 0.022
gen click_b.wav synth 0.06 sine 600 fade q 0.0005 0.06 0.058 vol 0.5
mix click.wav click_a.wav click_b.wav
ship click -6

echo "wrote $(ls "$out"/*.ogg | wc -l) sounds to $out"
