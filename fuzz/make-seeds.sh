#!/usr/bin/env bash
# Regenerates the seeds of fuzz/corpus/ that the project's writers make
# ("valid-...") and the unit tests' damaged inputs ("corrupt-..."), with the
# fuzzing tree's fuzz_make_seeds. Regression inputs stay as they are.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

build=${ORVANE_FUZZ_BUILD_DIR:-build-fuzz}
cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DORVANE_FUZZ=ON \
  -DORVANE_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target fuzz_make_seeds ${ORVANE_FUZZ_JOBS:+-j "$ORVANE_FUZZ_JOBS"}
find fuzz/corpus -type f \( -name 'valid-*' -o -name 'corrupt-*' \) -delete 2>/dev/null || true
QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 "$build/fuzz/fuzz_make_seeds" fuzz/corpus "$root"
