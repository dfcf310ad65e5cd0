#!/usr/bin/env bash
# Builds the libFuzzer harnesses (fuzz/, clang with the address and
# undefined-behaviour sanitizers) into build-fuzz/ and runs them.
#
#   scripts/fuzz.sh SECONDS [HARNESS...]
#                             fuzz every harness (or those named) for SECONDS, at most $FUZZ_JOBS (4) at once;
#                             new inputs go to build-fuzz/corpus/<harness>/, findings to
#                             build-fuzz/findings/<harness>/ (crash-*, leak-*, timeout-*, oom-*)
#   scripts/fuzz.sh replay [HARNESS...]
#                             run every harness (or those named) once over its seed corpus
#                             fuzz/corpus/<harness>/ (what CI does); fails when any input fails
#
# A harness whose input crashes, leaks, runs out of memory (2 GB) or takes longer than
# 10 s fails the run. Add a finding to fuzz/corpus/<harness>/ once it is fixed.
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:?usage: scripts/fuzz.sh SECONDS | replay [HARNESS...]}
shift
jobs=${FUZZ_JOBS:-4}
build_jobs=${BUILD_JOBS:-$(nproc)}

launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DQF_FUZZ=ON -DQF_TESTS=OFF -DQF_BENCH=OFF "${launcher[@]}" >/dev/null
if [ $# -gt 0 ]; then ninja -C build-fuzz -j"$build_jobs" "$@"; else ninja -C build-fuzz -j"$build_jobs" fuzz; fi

harnesses=("$@")
if [ ${#harnesses[@]} -eq 0 ]; then
  for seeds in fuzz/corpus/*/; do harnesses+=("$(basename "$seeds")"); done
fi
export ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/fuzz/lsan.supp  # leaks of system decoders, each explained there

if [ "$mode" = replay ]; then
  failed=0
  passed=0
  for h in "${harnesses[@]}"; do
    if build-fuzz/fuzz/"$h" -rss_limit_mb=2048 -timeout=10 fuzz/corpus/"$h"/* >build-fuzz/"$h".replay.log 2>&1; then
      passed=$((passed + 1))
      echo "fuzz replay $h: $(ls fuzz/corpus/"$h" | wc -l) seeds passed"
    else
      failed=$((failed + 1))
      echo "fuzz replay $h: FAILED"
      tail -40 build-fuzz/"$h".replay.log
    fi
  done
  echo "fuzzing: $passed passed, $failed failed"
  [ "$failed" -eq 0 ]
  exit
fi

[[ "$mode" =~ ^[0-9]+$ ]] || { echo "usage: scripts/fuzz.sh SECONDS | replay [HARNESS...]" >&2; exit 2; }
run_one() {
  local h=$1 seconds=$2
  mkdir -p build-fuzz/corpus/"$h" build-fuzz/findings/"$h"
  build-fuzz/fuzz/"$h" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 -print_final_stats=1 \
    -dict=fuzz/json.dict -artifact_prefix=build-fuzz/findings/"$h"/ \
    build-fuzz/corpus/"$h" fuzz/corpus/"$h" >build-fuzz/"$h".log 2>&1
  local status=$?
  local runs
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' build-fuzz/"$h".log | grep -o '[0-9]*$' || echo "?")
  echo "$h: $runs inputs, exit $status, findings: $(ls build-fuzz/findings/"$h" | wc -l)"
}
export -f run_one
printf '%s\n' "${harnesses[@]}" | xargs -P "$jobs" -I{} bash -c "run_one {} $mode"
