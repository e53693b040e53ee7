#!/usr/bin/env bash
# Fuzzes the readers of stored and foreign bytes (fuzz/): builds the fuzzing
# tree (clang, libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer) and
# runs one target, or all of them, for the given time each.
#
#   bash scripts/fuzz.sh [target|all] [seconds]   fuzz (default: all, 60 s each)
#   bash scripts/fuzz.sh --keep [target|all] [seconds]
#                                                 the same, then merge the new
#                                                 inputs that add coverage into
#                                                 fuzz/corpus/<target>/
#   bash scripts/fuzz.sh --replay [target|all]    run every seed input once,
#                                                 no mutation, on libFuzzer
#                                                 (CI replays them in the
#                                                 test build: the tests
#                                                 fuzz_replay.<target>)
#
# New corpus entries go to $ORVANE_FUZZ_BUILD_DIR/corpus/<target>/, crashes
# to $ORVANE_FUZZ_BUILD_DIR/artifacts/<target>/: the source tree changes only
# with --keep. A run fails on a crash, a leak, a time-out (10 s of processor
# time for one input, counted by the target itself: fuzz/ProcessorTimeLimit.h)
# or an allocation over 2 GiB.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

mode=fuzz
case "${1:-}" in
  --replay) mode=replay; shift ;;
  --keep) mode=keep; shift ;;
esac
target=${1:-all}
seconds=${2:-60}

all_targets=()
for source in fuzz/*.cpp; do
  name=$(basename "$source" .cpp)
  # The test build's replay driver, not a target.
  [ "$name" = ReplayMain ] && continue
  all_targets+=("$name")
done
if [ "$target" = all ]; then
  targets=("${all_targets[@]}")
elif [ -f "fuzz/$target.cpp" ]; then
  targets=("$target")
else
  echo "Unknown target '$target'; targets: ${all_targets[*]}" >&2
  exit 2
fi

bash scripts/install-deps.sh

build=${ORVANE_FUZZ_BUILD_DIR:-build-fuzz}
cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DORVANE_FUZZ=ON \
  -DORVANE_BUILD_TESTS=OFF >/dev/null
build_targets=()
for name in "${targets[@]}"; do build_targets+=("fuzz_$name"); done
cmake --build "$build" --target "${build_targets[@]}" ${ORVANE_FUZZ_JOBS:+-j "$ORVANE_FUZZ_JOBS"}

# Sanitizer reports fail the run; the Qt targets' start-up objects are not
# leaks of a reader. The allocator keeps the pages it has freed instead of
# handing them back to the system every few seconds: each hand-back flushed
# the page tables of every core, which cost the settings target more than a
# third of its time. A run's memory then stays at its peak (the same peaks
# were measured either way), far below the 2 GiB limit.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=0:allocator_release_to_os_interval_ms=-1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/tests/lsan.supp:print_suppressions=0}
export QT_QPA_PLATFORM=offscreen
# The targets' scratch files (settings files, dictionaries, resource lists)
# go to a memory file system where there is one: a disk's flushes and
# directory scans made those targets a hundred times slower than their
# readers.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
  export TMPDIR=/dev/shm
fi
# libFuzzer's -timeout counts the wall clock, which a loaded machine
# stretches: it only stops an input that waits without using the processor.
limits=(-rss_limit_mb=2048 -malloc_limit_mb=2048 -timeout=120)

# Where a reader's cost grows with its input and its paths hang on short
# stretches of it (plain text, RTF), inputs are kept short: the fuzzer then
# tries about twice as many. Seeds longer than this are read in part. The binary and XML formats keep the default (the largest seed), as
# a cut seed would be a broken file.
declare -A max_len=([rtf_import]=4096 [text_import]=4096)
length_limit() {
  if [ -n "${max_len[$1]:-}" ]; then echo "-max_len=${max_len[$1]}"; fi
}

# libFuzzer's entropic schedule keeps every feature seen by fewer inputs than
# this as rare, and looks each feature of every input up in that list: with
# the default (255) a target that builds whole documents, whose inputs each
# reach thousands of features, spent a fifth to a third of its run in those
# look-ups. At 32 the list stays short and the schedule still favours the
# rarest features; a minute of the script file and RTF targets reached the
# same coverage either way.
schedule=(-entropic_feature_frequency_threshold=32)

program() { echo "$build/fuzz/fuzz_$1"; }
dictionary() {
  if [ -f "fuzz/dict/$1.dict" ]; then echo "-dict=fuzz/dict/$1.dict"; fi
}

if [ "$mode" = replay ]; then
  for name in "${targets[@]}"; do
    mapfile -t inputs < <(find "fuzz/corpus/$name" -type f | sort)
    if [ ${#inputs[@]} -eq 0 ]; then
      echo "fuzz/corpus/$name holds no input" >&2
      exit 1
    fi
    log="$build/replay-$name.log"
    if ! "$(program "$name")" "${limits[@]}" "${inputs[@]}" >"$log" 2>&1; then
      cat "$log"
      echo "FAILED: $name on its corpus" >&2
      exit 1
    fi
    echo "$name: ${#inputs[@]} inputs replayed"
  done
  echo "replay: ${#targets[@]} passed, 0 failed"
  exit 0
fi

summary=()
failed=()
for name in "${targets[@]}"; do
  work="$build/corpus/$name"
  artifacts="$build/artifacts/$name"
  mkdir -p "$work" "$artifacts"
  log="$build/fuzz-$name.log"
  echo "== $name: $seconds s (log: $log)"
  status=0
  "$(program "$name")" "${limits[@]}" "${schedule[@]}" $(dictionary "$name") \
    $(length_limit "$name") -max_total_time="$seconds" \
    -print_final_stats=1 -artifact_prefix="$artifacts/" "$work" "fuzz/corpus/$name" \
    >"$log" 2>&1 || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  coverage=$(grep -Eo 'cov: [0-9]+ ft: [0-9]+' "$log" | tail -1)
  result="${runs:-?} executions   ${coverage:-?}"
  if [ "$status" -ne 0 ]; then
    tail -60 "$log"
    echo "FAILED: $name (exit $status); the input is in $artifacts/" >&2
    failed+=("$name")
    result="FAILED after $result"
  elif [ "$mode" = keep ]; then
    "$(program "$name")" "${limits[@]}" -merge=1 "fuzz/corpus/$name" "$work" >>"$log" 2>&1
  fi
  summary+=("$(printf '%-18s %s' "$name" "$result")")
done
echo
echo "target             executions, coverage (edges, features)"
printf '%s\n' "${summary[@]}"
[ ${#failed[@]} -eq 0 ]
