#!/usr/bin/env bash
# Builds the libFuzzer targets (preset "fuzz": clang with AddressSanitizer and UndefinedBehaviorSanitizer)
# and runs each over its seed corpus for a while.
#   tools/fuzz.sh                 a few seconds each (./check runs this)
#   tools/fuzz.sh --seconds 600   the long run: ten minutes each
#   tools/fuzz.sh --seconds 600 --jobs 4 script plist   only these targets, four at a time
# Without clang and its libFuzzer runtime it says so and exits 0, so that ./check runs where they are absent.
# Targets run at low priority (nice 10): others build on the same machine.
# New inputs found are kept in build/fuzz/corpus/<target>; a crash leaves its input in build/fuzz/crashes.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=5
jobs=1
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds="$2"; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    *) targets+=("$1"); shift ;;
  esac
done
[ ${#targets[@]} -eq 0 ] && targets=(script plist settings_store scale_my_view png_header picture)

runtime=$(clang++ -print-file-name=libclang_rt.fuzzer-x86_64.a 2>/dev/null || true)
if ! command -v clang++ >/dev/null || [ ! -f "$runtime" ]; then
  echo "fuzz: clang++ or its libFuzzer runtime is missing (Debian: clang libclang-rt-14-dev); fuzzing skipped" >&2
  exit 0
fi

cmake --preset fuzz >/dev/null
mkdir -p build/fuzz
if ! cmake --build --preset fuzz -j "${PAVRELO_BUILD_JOBS:-6}" >build/fuzz/build.log 2>&1; then
  cat build/fuzz/build.log >&2
  exit 1
fi

mkdir -p build/fuzz/crashes
# The picture decoder starts from the pack's pictures too (the fuzz build generates the pack).
seed_dirs() {
  local t=$1
  echo "fuzz/corpus/$t"
  if [ "$t" = picture ] && [ -d build/fuzz/assets/pack ]; then
    rm -rf build/fuzz/seeds/picture && mkdir -p build/fuzz/seeds/picture
    find build/fuzz/assets/pack -maxdepth 1 -name '*.png' -exec cp -t build/fuzz/seeds/picture {} +
    echo build/fuzz/seeds/picture
  fi
}

run_one() {
  local t=$1
  local work=build/fuzz/corpus/$t
  mkdir -p "$work"
  local seeds
  seeds=$(seed_dirs "$t")
  # A leak found while fuzzing is a leak of one input's run; the unit tests look for leaks.
  if ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
     nice -n 10 "build/fuzz/fuzz/fuzz_$t" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
       -artifact_prefix="build/fuzz/crashes/$t-" -print_final_stats=1 "$work" $seeds \
       >"build/fuzz/$t.log" 2>&1; then
    echo "fuzz: $t: $(grep -o 'stat::number_of_executed_units: *[0-9]*' "build/fuzz/$t.log" | grep -o '[0-9]*$') runs in ${seconds} s, no failure"
  else
    echo "fuzz: $t FAILED; see build/fuzz/$t.log and build/fuzz/crashes/" >&2
    tail -30 "build/fuzz/$t.log" >&2
    return 1
  fi
}

status=0
pids=()
for t in "${targets[@]}"; do
  run_one "$t" &
  pids+=($!)
  if [ ${#pids[@]} -ge "$jobs" ]; then
    wait "${pids[0]}" || status=1
    pids=("${pids[@]:1}")
  fi
done
for p in "${pids[@]}"; do wait "$p" || status=1; done
exit $status
