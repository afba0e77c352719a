#!/usr/bin/env bash
# The "guards in a house" benchmark on both engines, interleaved: for every repetition
# and every N it runs the reference engine (../shared/peer-bench/godot/run.sh) and then
# our bench_peer (variants "mover" and "agents"), and prints the medians and the ratio
# reference/ours per metric and N.
#
# Env: NS="20 50 100 200"  REPS=3  SEED=12345  VARIANTS="mover agents"  JOBS=6
#      PEER_DIR=<folder of run.sh>   (default: ../shared/peer-bench/godot beside the main checkout)
#      BUILD=<build dir>             (default: build/release, Release)
#      OUT=/tmp/peer-bench/run-<timestamp>  (logs, results.json, table.md)
#      SUMMARY_ONLY=1 OUT=<dir>      re-prints the tables of an earlier run
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
NS="${NS:-20 50 100 200}"
REPS="${REPS:-3}"
SEED="${SEED:-12345}"
VARIANTS="${VARIANTS:-mover agents}"
JOBS="${JOBS:-6}"
BUILD="${BUILD:-$ROOT/build/release}"
OUT="${OUT:-/tmp/peer-bench/run-$(date +%Y%m%d-%H%M%S)}"
SUMMARY_ONLY="${SUMMARY_ONLY:-0}"

find_peer_dir() {
  # The reference run sits beside the main checkout; a linked worktree finds the main
  # checkout through git's common directory.
  local common
  for d in "$ROOT/../shared/peer-bench/godot"; do
    [ -x "$d/run.sh" ] && { (cd "$d" && pwd); return; }
  done
  common="$(git -C "$ROOT" rev-parse --path-format=absolute --git-common-dir 2>/dev/null || true)"
  if [ -n "$common" ] && [ -x "$common/../../shared/peer-bench/godot/run.sh" ]; then
    (cd "$common/../../shared/peer-bench/godot" && pwd); return
  fi
  echo ""
}
PEER_DIR="${PEER_DIR:-$(find_peer_dir)}"
if [ -z "$PEER_DIR" ] || [ ! -x "$PEER_DIR/run.sh" ]; then
  echo "peer-bench: cannot find the reference benchmark (run.sh); set PEER_DIR" >&2; exit 1
fi

for n in $NS; do
  case "$n" in ''|*[!0-9]*) echo "peer-bench: NS: \"$n\" is not a whole number" >&2; exit 2;; esac
  if [ "$n" -lt 1 ] || [ "$n" -gt 200 ]; then echo "peer-bench: NS: $n is out of range (1 .. 200)" >&2; exit 2; fi
done
case "$REPS" in ''|*[!0-9]*|0) echo "peer-bench: REPS: \"$REPS\" is not a positive whole number" >&2; exit 2;; esac
for v in $VARIANTS; do
  case "$v" in mover|agents) ;; *) echo "peer-bench: VARIANTS: \"$v\" is not mover or agents" >&2; exit 2;; esac
done

install_missing() {
  local pkgs=()
  command -v godot3-server >/dev/null || pkgs+=(godot3-server)
  [ -x /usr/bin/time ] || pkgs+=(time)
  command -v python3 >/dev/null || pkgs+=(python3)
  [ ${#pkgs[@]} -eq 0 ] && return
  echo "# installing ${pkgs[*]} from Debian"
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "peer-bench: need root or sudo to install ${pkgs[*]}" >&2; exit 1; }
    sudo=(sudo)
  fi
  "${sudo[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${pkgs[@]}"
}

if [ "$SUMMARY_ONLY" != "1" ]; then
  install_missing
  echo "# building bench_peer (Release) in $BUILD"
  cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTIPTOE_TESTS=OFF >/dev/null
  cmake --build "$BUILD" -j "$JOBS" --target bench_peer >/dev/null
  BENCH="$BUILD/bench/peer/bench_peer"
  mkdir -p "$OUT/godot" "$OUT/tiptoe"
  echo "# output in $OUT; nproc=$(nproc); $(date -u +%Y-%m-%dT%H:%M:%SZ)"
  for r in $(seq 1 "$REPS"); do
    for n in $NS; do
      # The reference's headless-editor bake now and then fails to load its level script on
      # a busy machine and then waits for its own 300 s timeout: cut it short and try again.
      g="$OUT/godot/r${r}_n${n}"
      ok=0
      for attempt in 1 2 3; do
        rm -rf "$g"
        if NS="$n" REPS=1 SEED="$SEED" OUT="$g" timeout 100 "$PEER_DIR/run.sh" >"$g.log" 2>&1; then ok=1; break; fi
        echo "# reference run N=$n rep=$r attempt $attempt failed ($(tail -n 1 "$g.log")); retrying" >&2
      done
      if [ "$ok" != 1 ]; then echo "peer-bench: reference run N=$n rep=$r failed, see $g.log" >&2; exit 1; fi
      for v in $VARIANTS; do
        t="$OUT/tiptoe/${v}_r${r}_n${n}"
        if ! /usr/bin/time -v -o "$t.time" "$BENCH" --guards "$n" --seed "$SEED" --variant "$v" \
             --layout "$PEER_DIR/layout.json" >"$t.log" 2>&1; then
          echo "peer-bench: bench_peer N=$n variant=$v rep=$r failed:" >&2; tail -n 5 "$t.log" >&2; exit 1
        fi
      done
      echo "# done N=$n rep=$r"
    done
  done
fi

OUT="$OUT" NS="$NS" REPS="$REPS" VARIANTS="$VARIANTS" python3 - <<'PY'
import json, os, re, statistics

out, ns, reps, variants = os.environ["OUT"], os.environ["NS"].split(), int(os.environ["REPS"]), os.environ["VARIANTS"].split()
med = statistics.median

def time_file(path):
    t = open(path).read()
    rss = int(re.search(r"Maximum resident set size \(kbytes\): (\d+)", t).group(1))
    m = re.search(r"Elapsed \(wall clock\) time \(h:mm:ss or m:ss\): (?:(\d+):)?(\d+):([\d.]+)", t)
    return rss, int(m.group(1) or 0) * 3600 + int(m.group(2)) * 60 + float(m.group(3))

def godot(r, n):
    d = json.load(open(f"{out}/godot/r{r}_n{n}/results.json"))
    x = dict(d["runs"][n][0])
    x["navmesh_build_us"] = d["bakes"][0]["bake_us"]
    return x

def tiptoe(v, r, n):
    res = None
    for line in open(f"{out}/tiptoe/{v}_r{r}_n{n}.log"):
        if line.startswith("BENCH_RESULT "):
            res = json.loads(line.split(" ", 1)[1])
    if res is None:
        raise SystemExit(f"no BENCH_RESULT in {out}/tiptoe/{v}_r{r}_n{n}.log")
    res["rss_kb"], res["process_wall_s"] = time_file(f"{out}/tiptoe/{v}_r{r}_n{n}.time")
    return res

runs = {"godot": {n: [godot(r, n) for r in range(1, reps + 1)] for n in ns}}
for v in variants:
    runs[v] = {n: [tiptoe(v, r, n) for r in range(1, reps + 1)] for n in ns}

# (label, key, scale, format); times in ms, RSS in MiB
timed = [("frame mean ms", "frame_mean_us", 1e-3, "%.3f"), ("frame p99 ms", "frame_p99_us", 1e-3, "%.3f"),
         ("frames with a tick, mean ms", "physframe_mean_us", 1e-3, "%.3f"),
         ("tick mean ms", "tick_mean_us", 1e-3, "%.3f"), ("tick p99 ms", "tick_p99_us", 1e-3, "%.3f"),
         ("navmesh build ms", "navmesh_build_us", 1e-3, "%.1f"), ("peak RSS MiB", "rss_kb", 1 / 1024, "%.1f"),
         ("process wall s", "process_wall_s", 1, "%.2f")]
counts = [("guard ray hits on player", "guard_ray_hits"), ("player ray hits", "player_ray_hits"),
          ("path queries", "path_queries"), ("stuck repaths", "stuck_repaths")]

def m(engine, n, key, scale=1):
    return med(x[key] for x in runs[engine][n]) * scale

lines = []
g0 = runs["godot"][ns[0]][0]
lines.append(f"nproc={os.cpu_count()}; reference: Godot {g0.get('godot', '?')} ({g0.get('physics_server', '?')}); "
             f"medians of {reps} interleaved runs, {g0['frames']} frames / {g0['ticks']} ticks measured")
for v in variants:
    lines.append("")
    lines.append(f"Tiptoe variant \"{v}\" against the reference (ratio = reference / Tiptoe, > 1 means Tiptoe is faster or smaller)")
    lines.append("")
    lines.append("| N | metric | reference | Tiptoe | ratio |")
    lines.append("|---|---|---|---|---|")
    for n in ns:
        for label, key, scale, fmt in timed:
            a, b = m("godot", n, key, scale), m(v, n, key, scale)
            ratio = "%.1fx" % (a / b) if b > 0 else "-"
            lines.append(f"| {n} | {label} | {fmt % a} | {fmt % b} | {ratio} |")
        for label, key in counts:
            lines.append(f"| {n} | {label} | {m('godot', n, key):.0f} | {m(v, n, key):.0f} | |")
lines.append("")
lines.append("Frame-mean ratio reference / Tiptoe per N (the goal is at least 5x), and cost per guard (frame mean / N, us):")
lines.append("")
lines.append("| N | " + " | ".join(f"{v} frame mean | {v} frame p99" for v in variants) + " | reference us/guard | "
             + " | ".join(f"{v} us/guard" for v in variants) + " |")
lines.append("|---|" + "---|---|" * len(variants) + "---|" + "---|" * len(variants))
for n in ns:
    cells = []
    for v in variants:
        cells.append("%.1fx" % (m("godot", n, "frame_mean_us") / m(v, n, "frame_mean_us")))
        cells.append("%.1fx" % (m("godot", n, "frame_p99_us") / m(v, n, "frame_p99_us")))
    per = ["%.1f" % (m(e, n, "frame_mean_us") / int(n)) for e in ["godot"] + variants]
    lines.append(f"| {n} | " + " | ".join(cells) + f" | {per[0]} | " + " | ".join(per[1:]) + " |")
if len(ns) > 1:
    a, b = ns[0], ns[-1]
    growth = ", ".join("%s %.2fx" % (e, (m(e, b, "frame_mean_us") / int(b)) / (m(e, a, "frame_mean_us") / int(a)))
                       for e in ["godot"] + variants)
    lines.append("")
    lines.append(f"cost per guard, N={b} over N={a}: {growth}")
lines.append("")
lines.append("run-to-run range of the frame mean (ms): " + "; ".join(
    "%s N=%s %.3f-%.3f" % (e, n, min(x["frame_mean_us"] for x in runs[e][n]) / 1000,
                           max(x["frame_mean_us"] for x in runs[e][n]) / 1000)
    for e in ["godot"] + variants for n in ns))
text = "\n".join(lines)
print(text)
open(f"{out}/table.md", "w").write(text + "\n")
json.dump(runs, open(f"{out}/results.json", "w"), indent=1)
PY
