#!/usr/bin/env bash
# Sets everything up, builds the tests (with AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs all of them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

bash scripts/install-deps.sh

build=${ORVANE_TEST_BUILD_DIR:-build-tests}
# The unity batch sizes, when asked for (CI asks for larger ones); otherwise
# the build folder keeps its own.
batches=()
for size in ORVANE_UNITY_BATCH_MAX ORVANE_TEST_UNITY_BATCH_MAX ORVANE_PROBE_UNITY_BATCH_MAX; do
  if [ -n "${!size:-}" ]; then
    batches+=("-D$size=${!size}")
  fi
done
# ORVANE_HEADER_CHECK=ON (as CI sets it) also compiles every header alone;
# ORVANE_WERROR=ON fails each compile on a warning.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORVANE_SANITIZE=ON \
  -DORVANE_HEADER_CHECK="${ORVANE_HEADER_CHECK:-OFF}" \
  -DORVANE_WERROR="${ORVANE_WERROR:-OFF}" "${batches[@]}"
if [ "${ORVANE_FAIL_ON_WARNINGS:-OFF}" = ON ]; then
  # ORVANE_FAIL_ON_WARNINGS=ON (as CI sets it) fails the run when the build
  # printed a warning; ccache prints a cached compile's warnings again, so a
  # fresh build folder shows every one.
  log=$(mktemp)
  status=0
  cmake --build "$build" 2>&1 | tee "$log" || status=$?
  if [ "$status" -ne 0 ]; then rm -f "$log"; exit "$status"; fi
  if grep -q 'warning:' "$log"; then
    echo "The build printed compiler warnings:" >&2
    grep 'warning:' "$log" | sort -u >&2
    rm -f "$log"
    exit 1
  fi
  rm -f "$log"
else
  cmake --build "$build"
fi

# Sanitizer reports fail the run.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/tests/lsan.supp:print_suppressions=0}
export QT_QPA_PLATFORM=offscreen
# A test that hangs (a modal dialog nobody answers) fails instead of
# holding the run for ever.
ctest --test-dir "$build" --output-on-failure --timeout 600 -j "$(nproc)"
