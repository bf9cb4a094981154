#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz/, replays the kept
# crash inputs, then fuzzes each reader for a bounded time (FUZZ_SECONDS,
# default 60) starting from the seeds and the example files. Any crash, leak,
# hang or sanitizer report fails the script; the input that caused it is left
# in build-fuzz/ (copy it into fuzz/regressions/<reader>/ to keep it).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"
seconds="${FUZZ_SECONDS:-60}"
dir=build-fuzz
ci_args=()
[ -n "${CI:-}" ] && ci_args=(-DRAMA_WERROR=ON)  # CI: warnings are errors (see setup.sh)
if [ ! -f "$dir/build.ninja" ] || [ ${#ci_args[@]} -gt 0 ]; then
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
        -DRAMA_FUZZ=ON -DRAMA_WITH_SDL=OFF "${ci_args[@]}"
fi
cmake --build "$dir" -j "${RAMA_JOBS:-$(nproc)}" --target fuzz_rmt fuzz_nsc fuzz_analysis fuzz_formula fuzz_sga fuzz_dxf fuzz_geo fuzz_ugf
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
for name in rmt nsc analysis formula sga dxf geo ugf; do
  bin="$dir/fuzz/fuzz_$name"
  corpus="$dir/corpus-$name"
  mkdir -p "$corpus" "$dir/artifacts-$name"
  cp fuzz/seeds/$name/* "$corpus/" 2>/dev/null || true
  case "$name" in rmt|analysis) cp examples/*.RMT fuzz/seeds/rmt/* "$corpus/" 2>/dev/null || true ;; esac
  case "$name" in sga) cp examples/*.SGA "$corpus/" 2>/dev/null || true ;; esac
  kept=(fuzz/regressions/$name/*)
  if [ -e "${kept[0]}" ]; then
    echo "== fuzz_$name: replaying ${#kept[@]} kept inputs"
    "$bin" -runs=0 "${kept[@]}"
  fi
  echo "== fuzz_$name: fuzzing for $seconds s"
  "$bin" "$corpus" -max_total_time="$seconds" -timeout=60 -rss_limit_mb=2048 -max_len=65536 \
         -artifact_prefix="$here/$dir/artifacts-$name/" -print_final_stats=1 2>&1 | tail -n 15
  test "${PIPESTATUS[0]}" -eq 0
done
echo "== fuzzing: no crashes"
