#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer (build/fuzz) and runs each for SECONDS
# (default 600) from its committed corpus in fuzz/corpus/NAME. Inputs that crash, leak or
# time out are written to BUILD/findings/NAME/ and the script fails.
#   scripts/fuzz.sh [SECONDS] [NAME...]
# TIPTOE_FUZZ_BUILD=DIR uses a build directory already configured with -DTIPTOE_FUZZ=ON (./test
# fuzzes in its sanitizer build, so the pass costs no second build).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-600}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(scene preferences input_script level_source animation_controller sound remote_switch)
case "$seconds" in ''|*[!0-9]*|0) echo "error: SECONDS must be a whole number above 0, got \"$seconds\"" >&2; exit 2 ;; esac

build=${TIPTOE_FUZZ_BUILD:-$here/build/fuzz}
if [ -z "${TIPTOE_FUZZ_BUILD:-}" ]; then
  # -O1 with line tables is what libFuzzer is meant to run with: quick to build, findings symbolized.
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE= "-DCMAKE_CXX_FLAGS=-O1 -gline-tables-only" \
    "-DCMAKE_C_FLAGS=-O1 -gline-tables-only" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DTIPTOE_FUZZ=ON -DTIPTOE_DESKTOP=OFF -DTIPTOE_TESTS=OFF -DTIPTOE_BENCH=OFF >/dev/null
elif ! grep -q '^TIPTOE_FUZZ:BOOL=ON' "$build/CMakeCache.txt" 2>/dev/null; then
  echo "error: TIPTOE_FUZZ_BUILD=$build is not a build configured with -DTIPTOE_FUZZ=ON" >&2
  exit 2
fi
cmake --build "$build" --target $(printf 'fuzz_%s ' "${targets[@]}")

failed=0
for t in "${targets[@]}"; do
  work="$build/corpus/$t" findings="$build/findings/$t"
  mkdir -p "$work" "$findings"
  # New inputs go to the scratch corpus; the committed seeds stay as they are.
  if "$build/fuzz/fuzz_$t" "$work" "$here/fuzz/corpus/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
       -max_len=65536 -artifact_prefix="$findings/" -print_final_stats=1 >"$build/$t.log" 2>&1; then
    echo "fuzz $t: ${seconds}s, $(grep -o 'stat::number_of_executed_units: [0-9]*' "$build/$t.log" | grep -o '[0-9]*$') runs, no finding"
  else
    echo "fuzz $t: FOUND A FAULT, see $build/$t.log and $findings/" >&2
    failed=1
  fi
done
exit $failed
