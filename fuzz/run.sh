#!/usr/bin/env bash
# Builds the libFuzzer targets with the `fuzz` preset (clang; only the targets and what they
# link) and runs each one from its committed seed corpus. Prints one line per target; the
# build's and the fuzzers' own output go to <build>/fuzz.log.
#
#   fuzz/run.sh                 the short pass ./test.sh runs: a bounded number of small inputs
#   fuzz/run.sh --long          a million inputs per target, each as large as its file may be
#   fuzz/run.sh [--long] NAME.. only the named targets (save_reader, remote_settings, ...)
#
# A target passes when it ran all its inputs without a crash, a leak, a timeout or running
# out of memory; in the long pass one that stops at its time bound first fails too.
# FUZZ_RUNS overrides the number of inputs, FUZZ_SECONDS the time bound per target,
# FUZZ_BUILD the build folder (build/fuzz), MILLINER_JOBS the parallel build jobs.
set -uo pipefail
cd "$(dirname "$0")/.."

mode=short
if [[ "${1:-}" == --long ]]; then
  mode=long
  shift
fi
# name and the largest input: saves and remote settings may be large files, the tuning files
# and scripts are small ones (their readers' limits lie below these), content lies between.
declare -A long_max_len=([save_reader]=1048576 [number_format]=4096 [remote_settings]=1048576
  [input_script]=262144 [ad_tuning]=131072 [scene_reader]=262144 [resource_reader]=262144
  [mesh_params]=16384)
all_targets=(save_reader number_format remote_settings input_script ad_tuning scene_reader resource_reader
  mesh_params)
targets=("${@:-${all_targets[@]}}")
for target in "${targets[@]}"; do
  if [[ -z "${long_max_len[$target]:-}" ]]; then
    echo "fuzz: no target '$target' (targets: ${all_targets[*]})"
    exit 2
  fi
done

if [[ $mode == long ]]; then
  runs="${FUZZ_RUNS:-1000000}"
  seconds="${FUZZ_SECONDS:-10800}"
else
  runs="${FUZZ_RUNS:-10000}"
  seconds="${FUZZ_SECONDS:-60}"
fi
jobs="${MILLINER_JOBS:-$(nproc)}"
build="${FUZZ_BUILD:-build/fuzz}"
log="$build/fuzz.log"

mkdir -p "$build"
: >"$log"
if ! { cmake --preset fuzz -B "$build" && cmake --build "$build" --target milliner_fuzzers -j "$jobs"; } >>"$log" 2>&1; then
  echo "fuzz: FAILED to build the fuzz targets (see $log)"
  exit 1
fi

# New inputs the fuzzers find, and the files the targets read through, go to a scratch folder
# inside the build tree, removed at the end; the committed seeds stay as they are.
scratch="$(mktemp -d "$build/scratch.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
export MILLINER_FUZZ_SCRATCH="$scratch/files"

status=0
for target in "${targets[@]}"; do
  out="$scratch/$target.log"
  mkdir -p "$scratch/$target"
  if [[ $mode == long ]]; then max_len=${long_max_len[$target]}; else max_len=4096; fi
  "$build/fuzz/fuzz_${target}" -runs="$runs" -seed=1 -max_len="$max_len" -max_total_time="$seconds" \
    -timeout=25 -artifact_prefix="$build/${target}-" "$scratch/$target" "fuzz/corpus/$target" >"$out" 2>&1
  result=$?
  { echo "== fuzz_$target (exit $result)"; cat "$out"; } >>"$log"
  done_line=$(grep -Eo 'Done [0-9]+ runs in [0-9]+ second' "$out" | tail -n 1)
  done_runs=$(grep -Eo '^Done [0-9]+' <<<"$done_line" | grep -Eo '[0-9]+')
  if [[ $result -eq 0 && $mode == long && "${done_runs:-0}" -lt $runs ]]; then
    echo "fuzz_$target: FAILED (stopped at the ${seconds}s bound after ${done_runs:-0} of $runs inputs)"
    status=1
  elif [[ $result -eq 0 ]]; then
    echo "fuzz_$target: passed, ${done_line#Done }s"
  else
    artifact=$(grep -Eo 'Test unit written to [^ ]+' "$out" | tail -n 1)
    echo "fuzz_$target: FAILED (exit $result${artifact:+; ${artifact#Test unit written to }})"
    status=1
  fi
done
exit $status
