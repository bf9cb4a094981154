#!/usr/bin/env bash
# Install what is missing, build the normal and the sanitizer configuration,
# and run every test of both through CTest.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cd "$here"
scripts/setup.sh all
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
echo "== tests (normal build) =="
ctest --test-dir build --output-on-failure -j "$(nproc)"
echo "== tests (AddressSanitizer + UndefinedBehaviorSanitizer) =="
ctest --test-dir build-asan --output-on-failure -j "$(nproc)"
echo "== fuzzing the file readers (clang, libFuzzer) =="
scripts/fuzz.sh
